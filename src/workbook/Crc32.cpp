/*
 * Hands the whole view to zlib's crc32_z in one call.
 */
#include "workbook/Crc32.h"

#include <zlib.h>

quint32 Crc32::of(QByteArrayView bytes)
{
    return quint32(crc32_z(0, reinterpret_cast<const Bytef *>(bytes.data()), size_t(bytes.size())));
}

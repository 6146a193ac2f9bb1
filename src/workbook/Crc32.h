#pragma once

#include <QByteArrayView>

namespace Crc32 {

// The checksum of ZIP archives: reflected, polynomial 0xEDB88320, starting and ending with all bits inverted.
quint32 of(QByteArrayView bytes);

} // namespace Crc32

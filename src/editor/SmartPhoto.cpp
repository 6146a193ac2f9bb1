/*
 * Scales a photo down, paints it on a white canvas and compresses that to JPEG in memory, and
 * recognises HEIC and HEIF pictures by file name alone.
 */
#include "editor/SmartPhoto.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <cmath>

using namespace Qt::StringLiterals;

QSize SmartPhoto::scaledSize(QSize size)
{
    // A picture of 4000 by 3000 gets 0.45 and becomes 1800 by 1350; the 1 in the list keeps an
    // empty size from dividing by zero.
    const double scale = std::min(1.0, double(LongestSide) / std::max({size.width(), size.height(), 1}));
    return {std::max(1, int(std::lround(size.width() * scale))), std::max(1, int(std::lround(size.height() * scale)))};
}

QByteArray SmartPhoto::encode(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QImage canvas(scaledSize(picture.size()), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, which would show through the transparent parts of the
    // picture.
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), canvas.size()), picture);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!canvas.save(&buffer, "JPEG", Quality))
        return {};
    return bytes;
}

bool SmartPhoto::isUnsupportedFormat(const QString &path)
{
    const QString name = QFileInfo(path).fileName().toLower();
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"heic" || suffix == u"heif" || name.contains(u".heic") || name.contains(u".heif");
}

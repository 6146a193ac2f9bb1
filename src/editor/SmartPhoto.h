#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// How a photo of a written list goes to the service: no longer than 1800 pixels on its longer side, on white, as a
// JPEG of quality 85.
namespace SmartPhoto {

constexpr int LongestSide = 1800;
constexpr int Quality = 85;
constexpr qsizetype MaxBytes = 4 * 1024 * 1024;

// Never enlarged; each side rounded and at least 1.
QSize scaledSize(QSize size);
// Empty for a null picture.
QByteArray encode(const QImage &picture);
// HEIC and HEIF pictures, which the service cannot read.
bool isUnsupportedFormat(const QString &path);

} // namespace SmartPhoto

#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The illustrated slides that explain the settings cards, and where a slide's parts stand in the hint sheet.
class SettingsHints : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Each slide: title, text, picture, minTextHeight and pictureWidth (0 for as wide as may be). An unknown item
    // gives the sheet-cutting set.
    Q_INVOKABLE static QVariantList slides(const QString &item);
    // Where the parts of a slide stand in a window of that size: pictureX, pictureY, pictureWidth, pictureHeight,
    // sheetHeight and navigationHeight. The picture keeps its aspect ratio, so a short window shrinks it.
    Q_INVOKABLE static QVariantMap layout(double windowWidth, double windowHeight, int slideCount, double minTextHeight,
                                          double textHeight, double pictureWidth, double pictureAspect);
};

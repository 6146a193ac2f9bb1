#pragma once

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The zebra colour of grid rows: the first row is tinted, and a row without a place is white.
class GridAppearance : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor tintedRow READ tintedRow CONSTANT)
    Q_PROPERTY(QColor whiteRow READ whiteRow CONSTANT)

public:
    using QObject::QObject;

    static QColor tintedRow() { return QColor(0xF8, 0xFA, 0xFC); }
    static QColor whiteRow() { return Qt::white; }
    Q_INVOKABLE static QColor rowColor(int index);
};

// Where the footer under a grid puts its button and its three summary blocks (rows, count, metric).
class GridSummaryLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Gives buttonX, scale, metricWidth, countWidth, rowsWidth, metricX, countX, rowsX, firstDivider, secondDivider,
    // and squeezed: whether the texts must fit their blocks.
    Q_INVOKABLE static QVariantMap calculate(double width, double buttonWidth, bool rtl);
};

/*
 * Draws a named SVG from the resources in one colour: svg() fills in the colour as text and
 * paint() renders the result over the whole item, while the setters ask for a repaint only on a
 * real change.
 */
#include "ui/theme/Icon.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

Icon::Icon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setImplicitSize(24, 24);
    setAntialiasing(true);
}

void Icon::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    update();
    Q_EMIT nameChanged();
}

void Icon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

QByteArray Icon::svg(const QString &name, const QColor &color)
{
    static QHash<QString, QByteArray> drawings;
    auto found = drawings.find(name);
    if (found == drawings.end()) {
        QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
        // A file that cannot be opened is kept as an empty drawing, so it is not tried again.
        found = drawings.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    QByteArray drawing = *found;
    return drawing.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
}

void Icon::paint(QPainter *painter)
{
    const QByteArray drawing = svg(m_name, m_color);
    if (drawing.isEmpty())
        return;
    QSvgRenderer renderer(drawing);
    // HexRgb leaves the alpha out of the SVG, so it is applied here: an alpha of 128 draws at
    // about half opacity.
    painter->setOpacity(m_color.alphaF());
    renderer.render(painter, QRectF(0, 0, width(), height()));
}

#include "LayoutCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

LayoutCanvas::LayoutCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &LayoutCanvas::fontsChanged, this, [this] { update(); });
}

void LayoutCanvas::setDrawing(const QVariant &drawing)
{
    setDrawing(drawing.value<LayoutDrawing>());
}

void LayoutCanvas::setDrawing(const LayoutDrawing &drawing)
{
    m_drawing = drawing;
    Q_EMIT drawingChanged();
    update();
}

void LayoutCanvas::setZoom(qreal zoom)
{
    if (!(zoom > 0) || qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    updateTexture();
    Q_EMIT zoomChanged();
}

void LayoutCanvas::setOriginX(qreal x)
{
    if (qFuzzyCompare(x + 1, m_originX + 1))
        return;
    m_originX = x;
    update();
    Q_EMIT originXChanged();
}

void LayoutCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    updateTexture();
}

void LayoutCanvas::updateTexture()
{
    // Painted at the zoomed size, so the texture is never stretched; very large zooms stop at the texture limit.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    const auto side
        = [&](qreal length) { return std::clamp(int(std::ceil(length * m_zoom * ratio)), 1, MaxTextureSide); };
    setTextureSize(QSize(side(width()), side(height())));
    update();
}

void LayoutCanvas::paint(QPainter *painter)
{
    paintDrawing(painter, QRectF(0, 0, width(), height()));
}

void LayoutCanvas::paintDrawing(QPainter *painter, const QRectF &area) const
{
    painter->save();
    painter->setClipRect(area);
    painter->translate(-m_originX, 0);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF seen = area.translated(m_originX, 0).adjusted(-2, -2, 2, 2);
    painter->setPen(Qt::NoPen);
    for (const DrawnShape &s : m_drawing.shapes) {
        QColor color = QColor::fromRgb(s.color);
        color.setAlphaF(float(std::clamp(s.alpha, 0.0, 1.0)));
        if (s.line) {
            if (!seen.intersects(QRectF(QPointF(s.x, s.y), QPointF(s.x2, s.y2)).normalized().adjusted(-1, -1, 1, 1)))
                continue;
            painter->setPen(QPen(color, s.thickness, Qt::SolidLine, Qt::FlatCap));
            painter->drawLine(QPointF(s.x, s.y), QPointF(s.x2, s.y2));
            painter->setPen(Qt::NoPen);
        } else {
            const QRectF r(s.x, s.y, s.width, s.height);
            if (seen.intersects(r))
                painter->fillRect(r, color);
        }
    }
    for (const DrawnLabel &label : m_drawing.labels) {
        if (label.text.isEmpty() || !seen.intersects(label.box))
            continue;
        QFont font(label.bold ? m_boldFamily : m_regularFamily);
        font.setPixelSize(label.size);
        painter->setFont(font);
        painter->save();
        QRectF box = label.box;
        if (label.upright) {
            painter->translate(box.center());
            painter->rotate(-90);
            box = QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width());
        }
        const QRectF text = QFontMetricsF(font).boundingRect(box, int(label.align) | Qt::TextSingleLine, label.text);
        if (label.backing)
            painter->fillRect(text.adjusted(-3, -3, 3, 3), QColor(255, 255, 255, 230));
        painter->setPen(QColor::fromRgb(label.color));
        painter->drawText(box, int(label.align) | Qt::TextSingleLine | Qt::TextDontClip, label.text);
        painter->restore();
    }
    painter->restore();
}

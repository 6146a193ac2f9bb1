/*
 * Paints a LayoutDrawing in three layers: the shapes, the growing cuts while a simulation runs,
 * and the labels. setDrawing() derives the timeline and the label places from the drawing, and
 * painting only reads them, so both must be renewed with the drawing, and the labels with the
 * fonts too. m_time sets the opacity of shapes and labels, with -1 for the whole drawing. The zoom
 * changes the texture's size, while originX shifts what is painted into it.
 */
#include "LayoutCanvas.h"

#include "optimization/MapLabels.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <cmath>

LayoutCanvas::LayoutCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The font families are MEMBER properties without setters, so their signal is the place to
    // measure the labels again.
    connect(this, &LayoutCanvas::fontsChanged, this, [this] {
        placeLabels();
        update();
    });
}

void LayoutCanvas::setDrawing(const QVariant &drawing)
{
    // A variant that holds no LayoutDrawing gives a default one, which replaces the drawing on
    // show.
    setDrawing(drawing.value<LayoutDrawing>());
}

void LayoutCanvas::setDrawing(const LayoutDrawing &drawing)
{
    m_drawing = drawing;
    m_simulation = CutSimulation::plan(m_drawing);
    placeLabels();
    // A new drawing ends a running simulation.
    setSimulationTime(-1);
    Q_EMIT drawingChanged();
    // Needed besides setSimulationTime(), which returns early when no simulation was running.
    update();
}

QFont LayoutCanvas::labelFont(const DrawnLabel &label) const
{
    QFont font(label.bold ? m_boldFamily : m_regularFamily);
    font.setPixelSize(label.size);
    return font;
}

void LayoutCanvas::placeLabels()
{
    // With each label's measured size, so that one is painted wherever any part of it is in view.
    m_labels = ::placeLabels(
        m_drawing.labels, QRectF(0, 0, m_drawing.width, m_drawing.height), m_drawing.pieceBoxes,
        [this](const DrawnLabel &label) {
            return QFontMetricsF(labelFont(label)).boundingRect(QRectF(), Qt::TextSingleLine, label.text).size();
        },
        &m_labelSizes);
}

void LayoutCanvas::setSimulationTime(qreal seconds)
{
    // Any time outside the timeline, NaN included, becomes -1, so reaching the total ends the
    // simulation and shows the drawing whole.
    const qreal time = seconds >= 0 && seconds < m_simulation.total ? seconds : -1;
    if (time == m_time)
        return;
    m_time = time;
    update();
    Q_EMIT simulationTimeChanged();
}

double LayoutCanvas::shapeAlpha(const DrawnShape &shape, bool &white) const
{
    white = false;
    if (m_time < 0)
        return shape.alpha;
    // For a start at 2.0 and a fade of 0.2 s, the time 2.1 gives 0.5.
    const auto fade = [&](double start, double duration) { return std::clamp((m_time - start) / duration, 0.0, 1.0); };
    switch (shape.role) {
    case DrawnShape::Plain:
    case DrawnShape::Outline:
        return shape.alpha;
    // While the simulation runs, paintGrowingCuts() draws the cuts in place of these fixed lines.
    case DrawnShape::AreaBorder:
    case DrawnShape::Cut:
        return 0;
    case DrawnShape::AreaFill:
        return shape.owner >= 0 && shape.owner < m_simulation.areas.size()
            ? shape.alpha * fade(m_simulation.areas[shape.owner], CutSimulation::AreaFade)
            : 0;
    case DrawnShape::Piece:
    case DrawnShape::Band: {
        // A piece or band whose owner has no start time stays hidden until the simulation ends.
        if (shape.owner < 0 || shape.owner >= m_simulation.pieces.size())
            return 0;
        const double start = m_simulation.pieces[shape.owner];
        // A piece fades in as white and takes its own colour when the fade is over; a band has its
        // colour from the start.
        white = shape.role == DrawnShape::Piece && m_time < start + CutSimulation::PieceFade;
        return shape.alpha * fade(start, CutSimulation::PieceFade);
    }
    }
    return shape.alpha;
}

double LayoutCanvas::labelAlpha(const DrawnLabel &label) const
{
    if (m_time < 0 || label.role == DrawnLabel::Plain)
        return 1;
    if (label.owner < 0)
        return 0;
    if (label.role == DrawnLabel::PieceSize && label.owner < m_simulation.pieces.size())
        return std::clamp((m_time - m_simulation.pieces[label.owner]) / CutSimulation::PieceFade, 0.0, 1.0);
    // An area's size doesn't fade: it appears at once 0.2 s after the area starts, when the fill's
    // 0.18 s are over.
    if (label.role == DrawnLabel::AreaSize && label.owner < m_simulation.areas.size())
        return m_time >= m_simulation.areas[label.owner] + CutSimulation::AreaLabel ? 1 : 0;
    // The codes come back at the end.
    return 0;
}

void LayoutCanvas::paintGrowingCuts(QPainter *painter) const
{
    for (qsizetype i = 0; i < m_drawing.cuts.size() && i < m_simulation.cuts.size(); ++i) {
        const CutSimulation::Span &span = m_simulation.cuts[i];
        // Cuts too short to see have no duration; passing over them also avoids a division by
        // zero.
        if (m_time < span.start || span.duration <= 0)
            continue;
        const DrawnCut &cut = m_drawing.cuts[i];
        const double grown = CutSimulation::grown((m_time - span.start) / span.duration);
        // Only the start is rounded. The direction and length come from the exact ends, so
        // rounding doesn't change how long the cut grows.
        const QPointF from(std::round(cut.fromX), std::round(cut.fromY));
        const QPointF to = from + (QPointF(cut.toX, cut.toY) - QPointF(cut.fromX, cut.fromY)) * grown;
        painter->setPen(QPen(Qt::black, cut.thickness, Qt::SolidLine, Qt::FlatCap));
        painter->drawLine(from, to);
    }
    painter->setPen(Qt::NoPen);
}

void LayoutCanvas::setZoom(qreal zoom)
{
    // Written as a negation so that NaN is refused along with zero and negative zooms.
    if (!(zoom > 0) || qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    updateTexture();
    Q_EMIT zoomChanged();
}

void LayoutCanvas::setOriginX(qreal x)
{
    // qFuzzyCompare() is of no use against 0, the usual origin, so both sides are moved up by 1.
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
    // A width of 500 at zoom 2 and ratio 1.5 asks for 1500 pixels; one of 2000 would need 6000 and
    // stops at 4096. An item without a size still gets 1 pixel.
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
    // Set before the translation, because area is in the painter's coordinates and not in the
    // drawing's.
    painter->setClipRect(area);
    painter->translate(-m_originX, 0);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF seen = area.translated(m_originX, 0).adjusted(-2, -2, 2, 2);
    painter->setPen(Qt::NoPen);
    for (const DrawnShape &s : m_drawing.shapes) {
        bool white = false;
        const double alpha = shapeAlpha(s, white);
        if (alpha <= 0)
            continue;
        QColor color = QColor::fromRgb(white ? 0xFFFFFF : s.color);
        color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
        if (s.line) {
            // A level or upright line spans a rectangle without area, which intersects nothing, so
            // it is widened by 1 on each side; normalized() turns round lines drawn backwards.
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
    if (m_time >= 0)
        paintGrowingCuts(painter);
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        const DrawnLabel &label = m_labels[i];
        const double alpha = labelAlpha(label);
        if (alpha <= 0 || !seen.intersects(label.extent(m_labelSizes.value(i))))
            continue;
        const QFont font = labelFont(label);
        painter->setFont(font);
        painter->save();
        painter->setOpacity(alpha);
        QRectF box = label.box;
        // The origin moves to the box's centre and the sides swap: a box 20 wide and 80 high
        // becomes 80 by 20 around 0, and the text runs from bottom to top in the same place.
        if (label.upright) {
            painter->translate(box.center());
            painter->rotate(-90);
            box = QRectF(-box.height() / 2, -box.width() / 2, box.height(), box.width());
        }
        if (label.backing > 0)
            painter->fillRect(QFontMetricsF(font)
                                  .boundingRect(box, int(label.align) | Qt::TextSingleLine, label.text)
                                  .adjusted(-label.backing, -label.backing, label.backing, label.backing),
                              QColor(255, 255, 255, 230));
        painter->setPen(QColor::fromRgb(label.color));
        painter->drawText(box, int(label.align) | Qt::TextSingleLine | Qt::TextDontClip, label.text);
        painter->restore();
    }
    painter->restore();
}

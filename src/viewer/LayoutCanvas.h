#pragma once

#include "CutSimulation.h"
#include "optimization/LayoutDrawing.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Paints one layout drawing. Its texture follows the zoom, so lines and texts stay sharp however far one zooms in;
// a wide strip paints only the part of it that is in view.
class LayoutCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant drawing READ drawing WRITE setDrawing NOTIFY drawingChanged)
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(qreal originX READ originX WRITE setOriginX NOTIFY originXChanged)
    Q_PROPERTY(QString regularFamily MEMBER m_regularFamily NOTIFY fontsChanged)
    Q_PROPERTY(QString boldFamily MEMBER m_boldFamily NOTIFY fontsChanged)
    Q_PROPERTY(qreal drawingWidth READ drawingWidth NOTIFY drawingChanged)
    Q_PROPERTY(qreal drawingHeight READ drawingHeight NOTIFY drawingChanged)
    Q_PROPERTY(int shapeCount READ shapeCount NOTIFY drawingChanged)
    Q_PROPERTY(int labelCount READ labelCount NOTIFY drawingChanged)
    // Seconds into the cut simulation; below 0 the drawing is shown whole.
    Q_PROPERTY(qreal simulationTime READ simulationTime WRITE setSimulationTime NOTIFY simulationTimeChanged)
    Q_PROPERTY(qreal simulationDuration READ simulationDuration NOTIFY drawingChanged)

public:
    explicit LayoutCanvas(QQuickItem *parent = nullptr);

    QVariant drawing() const { return QVariant::fromValue(m_drawing); }
    void setDrawing(const QVariant &drawing);
    void setDrawing(const LayoutDrawing &drawing);
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    qreal originX() const { return m_originX; }
    void setOriginX(qreal x);
    qreal drawingWidth() const { return m_drawing.width; }
    qreal drawingHeight() const { return m_drawing.height; }
    int shapeCount() const { return int(m_drawing.shapes.size()); }
    int labelCount() const { return int(m_drawing.labels.size()); }
    qreal simulationTime() const { return m_time; }
    void setSimulationTime(qreal seconds);
    qreal simulationDuration() const { return m_simulation.total; }

    // The labels as they are painted with this font, and what each covers.
    const QList<DrawnLabel> &placedLabels() const { return m_labels; }
    QRectF placedExtent(qsizetype i) const { return m_labels.value(i).extent(m_labelSizes.value(i)); }

    void paint(QPainter *painter) override;
    // Paints the drawing's part from originX, at the painter's scale.
    void paintDrawing(QPainter *painter, const QRectF &area) const;

    static constexpr int MaxTextureSide = 4096;

Q_SIGNALS:
    void drawingChanged();
    void zoomChanged();
    void originXChanged();
    void fontsChanged();
    void simulationTimeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void updateTexture();

    // The opacity of a shape or label at the simulation's time, and whether it shows white.
    double shapeAlpha(const DrawnShape &shape, bool &white) const;
    double labelAlpha(const DrawnLabel &label) const;
    void paintGrowingCuts(QPainter *painter) const;
    QFont labelFont(const DrawnLabel &label) const;
    void placeLabels();

    LayoutDrawing m_drawing;
    // The drawing's labels where they go with this font.
    QList<DrawnLabel> m_labels;
    QList<QSizeF> m_labelSizes;
    CutSimulation m_simulation;
    qreal m_time = -1;
    qreal m_zoom = 1;
    qreal m_originX = 0;
    QString m_regularFamily = QStringLiteral("Verdana");
    QString m_boldFamily = QStringLiteral("Verdana");
};

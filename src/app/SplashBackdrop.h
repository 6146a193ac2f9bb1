#pragma once

#include "SplashLayout.h"

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The splash artwork over the whole window: fitted between the insets, the rest filled from its edges and corners.
class SplashBackdrop : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY layoutChanged)
    Q_PROPERTY(double topInset READ topInset WRITE setTopInset NOTIFY layoutChanged)
    Q_PROPERTY(double bottomInset READ bottomInset WRITE setBottomInset NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF artworkSize READ artworkSize NOTIFY layoutChanged)
    Q_PROPERTY(QRectF artworkRect READ artworkRect NOTIFY layoutChanged)
    // Where the animation's design square lies on the artwork, in artwork pixels.
    Q_PROPERTY(double designScale READ designScale NOTIFY layoutChanged)
    Q_PROPERTY(QPointF designOrigin READ designOrigin NOTIFY layoutChanged)
    Q_PROPERTY(QRectF startBounds READ startBounds NOTIFY layoutChanged)

public:
    explicit SplashBackdrop(QQuickItem *parent = nullptr);

    QString source() const { return m_source; }
    // An SVG file, drawn once at its own size.
    void setSource(const QString &source);
    double topInset() const { return m_topInset; }
    void setTopInset(double inset);
    double bottomInset() const { return m_bottomInset; }
    void setBottomInset(double inset);
    QSizeF artworkSize() const { return m_artwork.size(); }
    QRectF artworkRect() const { return m_layout ? m_layout->artwork : QRectF(); }
    double designScale() const { return m_placement.scale; }
    QPointF designOrigin() const { return {m_placement.x, m_placement.y}; }
    QRectF startBounds() const { return m_placement.startBounds; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void layoutChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();

    QString m_source;
    QImage m_artwork;
    double m_topInset = 0;
    double m_bottomInset = 0;
    std::optional<SplashLayout> m_layout;
    SplashPlacement m_placement;
};

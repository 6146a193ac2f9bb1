/*
 * Draws an SVG once into an image and paints that image over the item, stretching its borders to
 * fill what the fitted artwork leaves free. A new source, inset or size goes through relayout(),
 * which refits and asks for a repaint; paint() only reads the stored layout and image.
 */
#include "SplashBackdrop.h"

#include <QPainter>
#include <QSvgRenderer>

SplashBackdrop::SplashBackdrop(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
}

void SplashBackdrop::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    QSvgRenderer renderer(source);
    // The format has no alpha and starts with undefined pixels, so white stands behind any
    // transparent part of the drawing.
    m_artwork = QImage(renderer.defaultSize(), QImage::Format_RGB32);
    m_artwork.fill(Qt::white);
    QPainter painter(&m_artwork);
    renderer.render(&painter);
    // Depends on the artwork's size alone, so insets and resizes leave it as it is.
    m_placement = SplashPlacement::onArtwork(m_artwork.size());
    relayout();
}

void SplashBackdrop::setTopInset(double inset)
{
    m_topInset = inset;
    relayout();
}

void SplashBackdrop::setBottomInset(double inset)
{
    m_bottomInset = inset;
    relayout();
}

void SplashBackdrop::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        relayout();
}

void SplashBackdrop::relayout()
{
    // A window without area keeps the layout that it had.
    if (auto layout = SplashLayout::fit(size(), m_artwork.size(), m_topInset, m_bottomInset))
        m_layout = layout;
    update();
    Q_EMIT layoutChanged();
}

void SplashBackdrop::paint(QPainter *painter)
{
    if (!m_layout || m_artwork.isNull())
        return;
    const int w = m_artwork.width();
    const int h = m_artwork.height();
    // Same order as SplashLayout::Corner, since one index picks both the rectangle and its colour.
    const QPoint cornerPixels[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    for (int corner = 0; corner < 4; ++corner)
        if (!m_layout->corners[corner].isEmpty())
            painter->fillRect(m_layout->corners[corner], m_artwork.pixelColor(cornerPixels[corner]));

    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Each source is a line one pixel thick, stretched outwards so the edge colours run on to the
    // window's border.
    const std::pair<QRectF, QRect> strips[] = {
        {m_layout->left, {0, 0, 1, h}},
        {m_layout->right, {w - 1, 0, 1, h}},
        {m_layout->top, {0, 0, w, 1}},
        {m_layout->bottom, {0, h - 1, w, 1}},
    };
    for (const auto &[target, line] : strips)
        if (!target.isEmpty())
            painter->drawImage(target, m_artwork, line);
    painter->drawImage(m_layout->artwork, m_artwork);
}

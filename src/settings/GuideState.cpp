/*
 * Picks the first screen, steps through the guide's pages and paints their background. A page
 * change runs in three steps: begin() records the target and announces it, applyChange() swaps the
 * page, and endChange() frees the buttons. On the last page next() announces the end instead, and
 * showCompletionError() takes that back.
 */
#include "GuideState.h"

#include "localization/I18n.h"
#include "state/PubValue.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace GuideState {

QString initialScreen(const std::optional<QString> &completed, const std::optional<QString> &verifiedLogin)
{
    if (verifiedLogin && *verifiedLogin != u"False")
        return u"mainMenu"_s;
    return completed == u"true"_s ? u"login"_s : u"guide"_s;
}

void complete()
{
    PubValue::setSecureValue(STORAGE_KEY, u"true"_s);
}

} // namespace GuideState

QString GuidePage::title() const
{
    return I18n::t(u"guide.step%1.title"_s.arg(m_index + 1));
}

QString GuidePage::description() const
{
    return I18n::t(m_completionError ? u"guide.saveError"_s : u"guide.step%1.description"_s.arg(m_index + 1));
}

QString GuidePage::picture() const
{
    return u"qrc:/pictures/guide%1.svg"_s.arg(m_index + 1);
}

void GuidePage::begin(int target)
{
    // Set before the signals go out, so that their receivers already see the buttons disabled.
    m_pending = target;
    m_completionError = false;
    Q_EMIT changed();
    Q_EMIT changeStarted();
}

void GuidePage::next()
{
    if (!enabled())
        return;
    if (m_index + 1 < Pages) {
        begin(m_index + 1);
        return;
    }
    m_completed = true;
    Q_EMIT changed();
    Q_EMIT finished();
}

void GuidePage::previous()
{
    if (enabled() && m_index > 0)
        begin(m_index - 1);
}

void GuidePage::applyChange()
{
    if (m_pending < 0)
        return;
    // The target stays pending here, which keeps the buttons disabled for the rest of the fade.
    m_index = m_pending;
    Q_EMIT changed();
}

void GuidePage::endChange()
{
    if (m_pending < 0)
        return;
    // Set again, so the page is right even if applyChange() was never called.
    m_index = m_pending;
    m_pending = -1;
    Q_EMIT changed();
}

void GuidePage::showCompletionError()
{
    // Makes the buttons usable again, so a further next() on the last page emits finished() once
    // more. The error replaces the description until a page change begins.
    m_completed = false;
    m_completionError = true;
    Q_EMIT changed();
}

double GuidePage::scaleFor(double width)
{
    // A width of 402 gives 1.0; below 301.5 the scale stays at 0.75, and a width of zero or less
    // gives 1.0.
    return width > 0 ? std::clamp(width / 402.0, 0.75, 1.1) : 1.0;
}

bool GuidePage::landscape(double width, double height)
{
    return width > 1.15 * height;
}

GuideBackground::GuideBackground(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setOpaquePainting(true);
}

void GuideBackground::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(boundingRect(), image());
}

const QImage &GuideBackground::image()
{
    static const QImage picture = [] {
        QImage out(128, 256, QImage::Format_RGB32);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 128; ++x) {
                const double u = x / 127.0;
                const double v = y / 255.0;
                // Two bell-shaped glows are summed and capped at 0.92. There the colour is (159,
                // 198, 245); where the sum nears 0 it is almost white.
                const double g
                    = std::min(0.92,
                               0.84 * std::exp(-(std::pow(u - 0.31, 2) / 0.22 + std::pow(v - 0.07, 2) / 0.055))
                                   + 0.78 * std::exp(-(std::pow(u - 1.02, 2) / 0.16 + std::pow(v - 0.59, 2) / 0.04)));
                int c[3] = {int(255 - 104 * g), int(255 - 61 * g), int(255 - 10 * g)};
                if (v < 0.56 && (x % 11 == 0 || y % 11 == 0)) {
                    // The grid's weight is at most 0.055 and falls to nothing at both sides and at
                    // 0.56 of the height, so the lines end without an edge.
                    const double k = 0.055 * (1 - v / 0.56) * std::sin(std::numbers::pi * u);
                    const int target[3] = {91, 116, 144};
                    for (int i = 0; i < 3; ++i)
                        c[i] += int((target[i] - c[i]) * k);
                }
                out.setPixel(x, y, qRgb(c[0], c[1], c[2]));
            }
        }
        return out;
    }();
    return picture;
}

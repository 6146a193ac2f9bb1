/*
 * Turns one progress value into the whole splash picture. Progress is scaled to 240 steps, and
 * piece(), scanY(), scanOpacity(), loaderScale() and tickOpacity() work from the current step with
 * no memory of earlier ones, so progress may jump or run backwards. The fixed piece table gives
 * targets and timing, while m_starts, indexed like that table, holds the start points that
 * fitPlacementBounds() may move.
 */
#include "SplashAnimation.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// Smoothstep, slow at both ends: 0.25 gives 0.0625 * 2.5, about 0.156.
double ease(double value)
{
    const double c = clamp01(value);
    return c * c * (3 - 2 * c);
}

// Steps that a flight lasts: the first piece leaves at 12 and lands at 55, the last leaves at 108
// and lands at 151.
constexpr double TravelSteps = 43;

} // namespace

const QList<SplashAnimation::Piece> &SplashAnimation::design()
{
    static const QColor green(0x92EBAB), yellow(0xEBDD92), pink(0xE492EB);
    // Four columns and three rows on the board, the last cell but one split in two.
    static const QList<Piece> pieces{
        {{49, 30}, {145.5, 130}, {74, 345}, -12, 12, green}, {{68, 30}, {208, 130}, {150, 395}, 9, 20, yellow},
        {{54, 30}, {273, 130}, {244, 413}, -6, 28, pink},    {{87, 30}, {347.5, 130}, {360, 368}, 10, 36, green},
        {{49, 48}, {145.5, 173}, {436, 345}, -8, 44, pink},  {{68, 48}, {208, 173}, {447, 412}, 13, 52, green},
        {{54, 48}, {273, 173}, {100, 430}, -10, 60, yellow}, {{87, 48}, {347.5, 173}, {310, 403}, 7, 68, pink},
        {{49, 64}, {145.5, 233}, {37, 370}, -9, 76, yellow}, {{68, 64}, {208, 233}, {438, 303}, 11, 84, pink},
        {{54, 29}, {273, 215.5}, {70, 300}, -7, 92, green},  {{54, 31}, {273, 249.5}, {255, 421}, 8, 100, yellow},
        {{87, 64}, {347.5, 233}, {433, 450}, 12, 108, pink},
    };
    return pieces;
}

SplashAnimation::SplashAnimation(QObject *parent)
    : QObject(parent)
{
    for (const Piece &piece : design())
        m_starts.append(piece.wantedStart);
}

void SplashAnimation::setProgress(double progress)
{
    // NaN would pass through the clamp and never equal the old value.
    progress = std::isnan(progress) ? 0 : clamp01(progress);
    if (progress == m_progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void SplashAnimation::fitPlacementBounds(const QRectF &bounds)
{
    m_bounds = bounds;
    for (qsizetype i = 0; i < design().size(); ++i) {
        const Piece &piece = design()[i];
        const double turn = std::abs(piece.turn) * M_PI / 180;
        const double w = piece.size.width();
        const double h = piece.size.height();
        // Half the box around the turned piece, plus one unit: 49 by 30 at 12 degrees gives about
        // 28.1 across and 20.8 down.
        const double hx = (w * std::cos(turn) + h * std::sin(turn)) / 2 + 1;
        const double hy = (h * std::cos(turn) + w * std::sin(turn)) / 2 + 1;
        // Fitted from wantedStart, not from the last result, so repeated calls do not drift.
        m_starts[i] = {std::max(bounds.left() + hx, std::min(bounds.right() - hx, piece.wantedStart.x())),
                       std::max(bounds.top() + hy, std::min(bounds.bottom() - hy, piece.wantedStart.y()))};
    }
    Q_EMIT progressChanged();
}

SplashAnimation::PieceState SplashAnimation::piece(int index) const
{
    const Piece &piece = design().at(index);
    const double t = step();
    const double e = ease((t - piece.on) / TravelSteps);
    const QPointF start = m_starts.at(index);
    // The fade runs from 7 steps before departure to 3 after it. The first piece is halfway at
    // step 33.5: centre (109.75, 237.5), turned by -6 degrees.
    return {start + (piece.target - start) * e, piece.turn * (1 - e), clamp01((t - piece.on + 7) / 10)};
}

QVariantList SplashAnimation::pieces() const
{
    QVariantList list;
    for (int i = 0; i < design().size(); ++i) {
        const PieceState state = piece(i);
        const Piece &shape = design()[i];
        list.append(QVariantMap{
            {"x", state.centre.x()},
            {"y", state.centre.y()},
            {"rotation", state.rotation},
            {"opacity", state.opacity},
            {"width", shape.size.width()},
            {"height", shape.size.height()},
            {"radius", std::min(8.0, shape.size.height() / 4)},
            {"color", shape.color},
        });
    }
    return list;
}

double SplashAnimation::scanY() const
{
    return 114 + 147 * clamp01((step() - 28) / 137);
}

double SplashAnimation::scanOpacity() const
{
    return step() > 28 && step() < 170 ? 0.47 : 0;
}

double SplashAnimation::loaderScale() const
{
    return clamp01((step() - 22) / 168);
}

double SplashAnimation::tickOpacity() const
{
    // Full at step 190, like the loader, so the last 50 steps hold the finished picture.
    return ease((step() - 175) / 15);
}

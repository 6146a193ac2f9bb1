#include "optimization/MapLabels.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double Gap = 1;
// A size beside its strip keeps this far from the strip's edges, so that no border line, stroke and all, runs
// through it.
constexpr double BesideGap = 2;
// Below this a text is no longer read at a glance.
constexpr int SmallestSize = 6;

int rank(DrawnLabel::Role role)
{
    switch (role) {
    // Plain labels stay where they are, so the others are placed round them.
    case DrawnLabel::Plain:
        return 0;
    case DrawnLabel::PieceSize:
        return 1;
    case DrawnLabel::PieceCode:
        return 2;
    case DrawnLabel::AreaSize:
        break;
    }
    return 3;
}

// A slide along one axis of the frame.
struct Axis
{
    bool y = false;
    double low(const QRectF &r) const { return y ? r.top() : r.left(); }
    double high(const QRectF &r) const { return y ? r.bottom() : r.right(); }
    QRectF moved(const QRectF &r, double d) const { return y ? r.translated(0, d) : r.translated(d, 0); }
};

bool overlaps(const QRectF &a, const QRectF &b)
{
    // Edges that only touch leave both readable.
    return a.adjusted(0.01, 0.01, -0.01, -0.01).intersects(b);
}

// The nearest shift along the axis at which the label is free, within the bounds and still belongs to its own
// piece or area (a piece's size within its piece, or, not within, level with it); none when there is no such place.
std::optional<double> freeShift(const DrawnLabel &label, const QRectF &start, const QRectF &bounds,
                                const QList<QRectF> &taken, Axis axis, bool within)
{
    const QRectF &own = label.own;
    // Only what lies in the label's lane, as far as it may slide, can be in its way.
    const double reach = axis.high(start) - axis.low(start);
    const QRectF lane = axis.y ? QRectF(start.left(), own.top() - reach, start.width(), own.height() + 2 * reach)
                               : QRectF(own.left() - reach, start.top(), own.width() + 2 * reach, start.height());
    QList<QRectF> near;
    for (const QRectF &t : taken)
        if (t.intersects(lane))
            near.append(t);
    const auto belongs = [&](const QRectF &r) {
        switch (label.role) {
        case DrawnLabel::PieceCode:
            return own.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r);
        case DrawnLabel::PieceSize: {
            // Within its piece a size keeps clear of the piece's edges, so that none runs through it.
            if (within)
                return own.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r);
            const double middle = (axis.low(r) + axis.high(r)) / 2;
            return middle >= axis.low(own) - 1e-6 && middle <= axis.high(own) + 1e-6;
        }
        default: {
            // An area's size lies on it, its middle level with it or spanning it whole; what it covers beyond lies
            // on nothing else, since the pieces and the other areas are in its way.
            const double middle = (axis.low(r) + axis.high(r)) / 2;
            const bool spans = axis.low(r) <= std::max(axis.low(own), axis.low(bounds)) + 1e-6
                && axis.high(r) >= std::min(axis.high(own), axis.high(bounds)) - 1e-6;
            return r.intersects(own) && (spans || (middle >= axis.low(own) - 1e-6 && middle <= axis.high(own) + 1e-6));
        }
        }
    };
    const auto fits = [&](double d) {
        const QRectF r = axis.moved(start, d);
        return axis.low(r) >= axis.low(bounds) - 1e-6 && axis.high(r) <= axis.high(bounds) + 1e-6 && belongs(r)
            && std::none_of(near.begin(), near.end(), [&](const QRectF &t) { return overlaps(r, t); });
    };
    QList<double> shifts{0, axis.low(bounds) - axis.low(start), axis.high(bounds) - axis.high(start),
                         axis.low(own) - axis.low(start), axis.high(own) - axis.high(start)};
    // Beside its piece, a size may go as far as to stand centred on its piece's end.
    const double middle = (axis.low(start) + axis.high(start)) / 2;
    if (label.role == DrawnLabel::PieceSize && !within)
        shifts << axis.low(own) - middle << axis.high(own) - middle;
    for (const QRectF &t : near)
        shifts << axis.high(t) + Gap - axis.low(start) << axis.low(t) - Gap - axis.high(start);
    std::sort(shifts.begin(), shifts.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
    const auto found = std::find_if(shifts.begin(), shifts.end(), fits);
    if (found == shifts.end())
        return std::nullopt;
    return *found;
}

// Where a piece's size stands beside its piece, clear of its edges: above or below it, sliding along its width, or
// before or after it, sliding along its height; the nearest free place of the four, as a shift of the label, and
// none where there is none.
std::optional<QPointF> besideShift(const DrawnLabel &label, const QRectF &start, const QRectF &bounds,
                                   const QList<QRectF> &taken)
{
    const QRectF &own = label.own;
    std::optional<QPointF> best;
    double nearest = 0;
    for (const bool y : {true, false}) {
        const Axis across{y}, along{!y};
        const double depth = across.high(start) - across.low(start);
        for (const double to : {across.low(own) - BesideGap - depth, across.high(own) + BesideGap}) {
            const double d = to - across.low(start);
            const QRectF side = across.moved(start, d);
            if (across.low(side) < across.low(bounds) - 1e-6 || across.high(side) > across.high(bounds) + 1e-6)
                continue;
            const std::optional<double> shift = freeShift(label, side, bounds, taken, along, false);
            if (!shift || (best && std::abs(d) + std::abs(*shift) >= nearest))
                continue;
            nearest = std::abs(d) + std::abs(*shift);
            best = y ? QPointF(*shift, d) : QPointF(d, *shift);
        }
    }
    return best;
}

// An area's size wider than its area across stands over the area and out at one side, onto nothing else; the
// nearest such place as a shift of the label, none where there is none.
std::optional<QPointF> besideArea(const DrawnLabel &label, const QRectF &start, const QRectF &bounds,
                                  const QList<QRectF> &taken, Axis axis)
{
    const Axis across{!axis.y};
    std::optional<QPointF> best;
    for (const double d : {across.low(label.own) - across.low(start), across.high(label.own) - across.high(start)}) {
        const QRectF side = across.moved(start, d);
        if (across.low(side) < across.low(bounds) - 1e-6 || across.high(side) > across.high(bounds) + 1e-6)
            continue;
        const std::optional<double> along = freeShift(label, side, bounds, taken, axis, true);
        const QPointF shift = axis.y ? QPointF(d, along.value_or(0)) : QPointF(along.value_or(0), d);
        if (along && (!best || shift.manhattanLength() < best->manhattanLength()))
            best = shift;
    }
    return best;
}

// Where a piece's label stands unfitted, as its text is set when nothing is fitted: a width's baseline a little
// under the piece's top edge, a height's a little right of its left edge, a code's baseline on the piece's middle;
// across a piece thinner than the text, the text's middle on the piece's, so that it reads as the strip's own and
// not as its neighbour's.
QRectF unfitted(const DrawnLabel &label, QSizeF text)
{
    const QRectF &own = label.own;
    const QSizeF box = label.upright ? text.transposed() : text;
    const double lift = 0.35 * label.size;
    QPointF centre(own.center().x(), own.center().y() - lift);
    if (label.role == DrawnLabel::PieceSize && label.upright)
        centre = {own.left() + std::min<double>(label.size, 0.25 * own.width()) - lift, own.center().y()};
    else if (label.role == DrawnLabel::PieceSize)
        centre.setY(own.top() + std::min<double>(label.size, 0.25 * own.height()) - lift);
    if (own.width() < box.width() && label.upright)
        centre.setX(own.center().x());
    if (own.height() < box.height() && !label.upright)
        centre.setY(own.center().y());
    return QRectF(centre - QPointF(box.width() / 2, box.height() / 2), box);
}

// A plain label with room grows to its text and that room, at most as wide as the bounds, centred on what it names
// and kept within the bounds; an optional one is left out where what it names is narrower than that.
std::optional<DrawnLabel> fitToRoom(const DrawnLabel &label, QSizeF text, const QRectF &bounds)
{
    if (!(label.room > 0))
        return label;
    const double needed = text.width() + label.room;
    if (label.optional && label.own.width() < needed)
        return std::nullopt;
    DrawnLabel fitted = label;
    const double width = std::min(bounds.width(), std::max(label.own.width(), needed));
    const double left = std::clamp(label.own.center().x() - width / 2, bounds.left(),
                                   std::max(bounds.left(), bounds.right() - width));
    fitted.box = QRectF(left, label.box.top(), width, label.box.height());
    return fitted;
}

} // namespace

QList<DrawnLabel> placeLabels(const QList<DrawnLabel> &labels, const QRectF &bounds, const QList<QRectF> &pieces,
                              const std::function<QSizeF(const DrawnLabel &)> &measure, QList<QSizeF> *sizes,
                              bool spill)
{
    // Every area that has a size, which no other area's size may stand on.
    QList<std::pair<int, QRectF>> areas;
    for (const DrawnLabel &label : labels)
        if (label.role == DrawnLabel::AreaSize)
            areas.append({label.owner, label.own});

    QList<QRectF> taken;
    QList<DrawnLabel::Role> takenRoles;
    // What a label of that size must keep clear of among those placed: labels side by side along their text keep a
    // letter's room apart, so that two numbers never read as one, and a code keeps a word's room from any other
    // label, so that a size and a code never read as one name ("90 rail90").
    const auto apart = [&](const DrawnLabel &label, int size) {
        QList<QRectF> blocked;
        for (qsizetype t = 0; t < taken.size(); ++t) {
            const bool code = label.role == DrawnLabel::PieceCode || takenRoles[t] == DrawnLabel::PieceCode;
            const double space = (code ? 1.2 : 0.3) * size;
            blocked.append(label.upright ? taken[t].adjusted(0, -space, 0, space)
                                         : taken[t].adjusted(-space, 0, space, 0));
        }
        return blocked;
    };
    QList<qsizetype> order;
    for (qsizetype i = 0; i < labels.size(); ++i)
        if (!labels[i].text.isEmpty())
            order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return rank(labels[a].role) < rank(labels[b].role); });

    QList<std::optional<DrawnLabel>> placed(labels.size());
    QList<QSizeF> measured(labels.size());
    for (const qsizetype i : order) {
        const DrawnLabel &label = labels[i];
        if (label.role == DrawnLabel::Plain) {
            const QSizeF text = measure(label);
            std::optional<DrawnLabel> fitted = fitToRoom(label, text, bounds);
            if (!fitted)
                continue;
            QRectF e = fitted->extent(text);
            // The words and measures of neighbouring narrow areas would print over each other: the later one
            // slides along its line to the nearest free place that still covers its area or stands level with
            // it, and is left out where there is none.
            if (std::any_of(taken.begin(), taken.end(), [&](const QRectF &t) { return overlaps(e, t); })) {
                const std::optional<double> along = freeShift(*fitted, e, bounds, apart(label, label.size), {}, true);
                if (!along)
                    continue;
                fitted->box.translate(*along, 0);
                e.translate(*along, 0);
            }
            placed[i] = fitted;
            measured[i] = text;
            taken.append(e);
            takenRoles.append(label.role);
            continue;
        }
        const bool piece = label.role != DrawnLabel::AreaSize;
        // A code runs along its piece's longer side; the others slide along the side they name.
        const Axis axis{label.role == DrawnLabel::PieceCode ? label.own.height() > label.own.width() : label.upright};
        const int smallest = piece ? std::min(label.size, SmallestSize)
            : label.smallest > 0   ? std::min(label.size, label.smallest)
                                   : label.size;
        // A piece's size keeps within its piece across its side while any size fits there; on a piece too thin
        // even for the smallest it stands beside it, clear of its edges, but only where no other piece lies.
        const int last = label.role == DrawnLabel::PieceSize ? smallest - 1 : smallest;
        for (int step = label.size; step >= last && !placed[i]; --step) {
            const bool within = step >= smallest;
            const int size = std::max(step, smallest);
            DrawnLabel candidate = label;
            candidate.size = size;
            if (!within)
                candidate.backing = label.besideBacking;
            const QSizeF text = measure(candidate);
            QList<QRectF> blocked = apart(label, size);
            // No label stands on a piece other than its own: a number there reads as that piece's.
            for (qsizetype p = 0; p < pieces.size(); ++p)
                if (!piece || p != label.owner)
                    blocked.append(pieces[p]);
            for (const auto &[owner, area] : areas)
                if (!piece && owner != label.owner)
                    blocked.append(area);
            candidate.fitInto(bounds, text);
            const QRectF start = candidate.extent(text);
            std::optional<QPointF> shift;
            if (!within)
                shift = besideShift(candidate, start, bounds, blocked);
            else if (const std::optional<double> along = freeShift(candidate, start, bounds, blocked, axis, true))
                shift = axis.y ? QPointF(0, *along) : QPointF(*along, 0);
            else if (!piece)
                shift = besideArea(candidate, start, bounds, blocked, axis);
            if (!shift)
                continue;
            candidate.box.translate(*shift);
            taken.append(start.translated(*shift));
            takenRoles.append(label.role);
            placed[i] = candidate;
            measured[i] = text;
        }
    }
    // After all the others, so that a spilled label takes only the room that nothing else could use.
    for (const qsizetype i : order) {
        const DrawnLabel &label = labels[i];
        if (!spill || placed[i] || (label.role != DrawnLabel::PieceSize && label.role != DrawnLabel::PieceCode))
            continue;
        DrawnLabel candidate = label;
        candidate.backing = label.besideBacking;
        candidate.align = Qt::AlignCenter;
        const QSizeF text = measure(candidate);
        candidate.box = unfitted(candidate, text);
        candidate.fitInto(bounds, text);
        const QRectF start = candidate.extent(text);
        // It may slide along its piece's longer side, its middle level with the piece.
        DrawnLabel along = candidate;
        along.role = DrawnLabel::PieceSize;
        const Axis axis{label.own.height() > label.own.width()};
        const std::optional<double> shift = freeShift(along, start, bounds, apart(label, label.size), axis, false);
        if (!shift)
            continue;
        const QPointF by = axis.y ? QPointF(0, *shift) : QPointF(*shift, 0);
        candidate.box.translate(by);
        taken.append(start.translated(by));
        takenRoles.append(label.role);
        placed[i] = candidate;
        measured[i] = text;
    }
    QList<DrawnLabel> out;
    if (sizes)
        sizes->clear();
    for (qsizetype i = 0; i < placed.size(); ++i) {
        if (!placed[i])
            continue;
        out.append(*placed[i]);
        if (sizes)
            sizes->append(measured[i]);
    }
    return out;
}

/*
 * Packs rectangular pieces onto stock sheets with cuts that run edge to edge through the region
 * they divide. Decoder turns an order of pieces and a set of rules into a plan, a Decoded,
 * greedily and repeatably. Search, made by packSheets for one job, runs the Decoder over many
 * orders and rules, keeps the best by Decoded::betterThan, then improves that plan sheet by sheet.
 * Its phases, start, reorder, repack and shrink, go in that order and share one budget and one
 * seeded random source. layoutOf turns a sheet's tree of regions into cuts, pieces and leftovers.
 */
#include "planner/SheetPacker.h"

#include "planner/Planner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <random>

namespace planner {
namespace {

// A region of a sheet. The root is the usable area; each cut parts a node into the side that holds the piece and the
// rest, so walking the tree depth first gives an order that a saw can follow.
struct Node
{
    // Children are indexes into the nodes of the same sheet, and `placement` one into
    // Decoded::placements, with -1 for none. Indexes outlast the growth of those vectors, where
    // pointers would not. A cut node has no `second` when the blade takes the whole rest.
    Rect rect;
    int first = -1;
    int second = -1;
    int placement = -1;
    bool cut = false;
    Cut line;
};

struct Sheet
{
    // `free` holds indexes into `nodes` in no fixed order, as a removed entry is replaced by the
    // last one. `used` is the area of the pieces alone.
    int kind = 0;
    std::vector<Node> nodes;
    std::vector<int> free; // leaves that may still take a piece
    double used = 0;
};

// How a piece measures the regions that could take it; lower is better. Choices and Splits are
// counts that end the loops in Search's constructor, so new values go before them, and need a case
// of their own in consider or place.
enum Choice { AreaFit, ShortSideFit, LongSideFit, Choices };
// Which of the two possible first cuts is made around a piece, and so which part of the rest stays
// whole.
enum Split { KeepLargest, ShorterAxis, LongerAxis, KeepSmallest, Splits };

struct Rules
{
    int choice = AreaFit;
    int split = KeepLargest;
    bool oneSheet = false; // fill each sheet from all pieces left before the next is taken
};

struct Decoded
{
    // The current plan is the first sheetCount entries. A Decoded is reused from run to run, and
    // sheets past that count are stale, waiting to be overwritten by openSheet.
    std::vector<Sheet> sheets;
    int sheetCount = 0;
    std::vector<Placement> placements;
    std::vector<int> sheetOf; // per placement
    std::vector<int> unplaced;
    double unplacedArea = 0;
    double stockArea = 0;
    double fill = 0; // sum of the squared shares that pieces fill: higher when one sheet is nearly empty

    bool betterThan(const Decoded &other) const
    {
        // Unplaced pieces weigh most, then their area, then the stock used, then the fill. The
        // tolerance grows with the area, so that rounding in large sums does not pass for a gain;
        // a near draw is left to the next measure.
        if (unplaced.size() != other.unplaced.size())
            return unplaced.size() < other.unplaced.size();
        if (std::abs(unplacedArea - other.unplacedArea) > Tolerance * (1 + unplacedArea))
            return unplacedArea < other.unplacedArea;
        if (std::abs(stockArea - other.stockArea) > Tolerance * (1 + stockArea))
            return stockArea < other.stockArea;
        // Two equal sheets filled 0.9 and 0.3 score 0.81 + 0.09 = 0.90, against 0.72 for two
        // filled 0.6, so the plan closer to freeing a sheet wins.
        return fill > other.fill + 1e-12;
    }
};

// Places the pieces one by one and never goes back on a placement. The same arguments give the
// same plan, which Search relies on when it decodes a choice again. Items, kinds and pulse are
// held by reference and must outlive it.
class Decoder
{
public:
    Decoder(const std::vector<Item> &items, const std::vector<StockKind> &kinds, double blade, Pulse &pulse)
        : items_(items)
        , kinds_(kinds)
        , blade_(blade)
        , pulse_(pulse)
    {
    }

    // Packs the items of `order`, each where it fits best, opening sheets in `stockOrder`, from `available` sheets of
    // each kind when given.
    void run(const std::vector<int> &order, Rules rules, const std::vector<int> &stockOrder, Decoded &out,
             const std::vector<int> *available = nullptr)
    {
        out.sheetCount = 0;
        out.placements.clear();
        out.sheetOf.clear();
        out.unplaced.clear();
        out.unplacedArea = 0;
        remaining_.assign(kinds_.size(), 0);
        for (size_t k = 0; k < kinds_.size(); ++k)
            remaining_[k] = available ? (*available)[k] : kinds_[k].count;
        open_.clear();

        // The smallest sides still to come: a free region narrower than these is dead for good.
        size_t n = order.size();
        // Filled from the back, entry i is the smallest side among the pieces from position i on:
        // fixed widths of 50, 30 and 40 give 30, 30, 40, then infinity. A rotatable piece counts
        // its shorter side for both, as it may lie either way.
        minWidth_.assign(n + 1, INFINITY);
        minHeight_.assign(n + 1, INFINITY);
        for (size_t i = n; i-- > 0;) {
            const Item &item = items_[order[i]];
            const double w = item.rotatable ? std::min(item.width, item.height) : item.width;
            const double h = item.rotatable ? std::min(item.width, item.height) : item.height;
            minWidth_[i] = std::min(minWidth_[i + 1], w);
            minHeight_[i] = std::min(minHeight_[i + 1], h);
        }

        if (rules.oneSheet) {
            sheetAtATime(order, rules, stockOrder, out);
            // All pieces are dealt with by now, so the loop below is skipped; the totals at the
            // end serve both ways of filling.
            n = 0;
        }
        for (size_t position = 0; position < n; ++position) {
            const int index = order[position];
            const Item &item = items_[index];
            told();
            Candidate best;
            // Neither index advances after a removal, since another entry has taken that place.
            for (size_t o = 0; o < open_.size();) {
                Sheet &sheet = out.sheets[open_[o]];
                for (size_t f = 0; f < sheet.free.size();) {
                    const Rect &r = sheet.nodes[sheet.free[f]].rect;
                    if (r.width + Tolerance < minWidth_[position] || r.height + Tolerance < minHeight_[position]) {
                        // The last entry fills the gap, so entries before f keep their positions
                        // and a candidate found earlier on this sheet stays valid.
                        sheet.free[f] = sheet.free.back();
                        sheet.free.pop_back();
                        continue;
                    }
                    consider(best, r, item, rules.choice, open_[o], static_cast<int>(f));
                    ++f;
                }
                if (sheet.free.empty()) {
                    open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(o));
                    continue;
                }
                ++o;
            }
            // Stock is opened only when no open sheet takes the piece. nextKind tests the fit with
            // the same tolerance as consider, so the piece is sure to fit the new root, and `best`
            // is set before place uses it.
            if (best.sheet < 0) {
                const int kind = nextKind(item, stockOrder);
                if (kind < 0) {
                    out.unplaced.push_back(index);
                    out.unplacedArea += item.width * item.height;
                    continue;
                }
                --remaining_[kind];
                const int s = openSheet(out, kind);
                consider(best, out.sheets[s].nodes[0].rect, item, rules.choice, s, 0);
            }
            place(out, best, index, rules.split);
        }

        out.stockArea = 0;
        out.fill = 0;
        for (int s = 0; s < out.sheetCount; ++s) {
            const StockKind &kind = kinds_[out.sheets[s].kind];
            const double area = kind.width * kind.height;
            out.stockArea += area;
            const double share = out.sheets[s].used / area;
            out.fill += share * share;
        }
    }

    // Regions tried so far: the measure of the search's effort, the same on any machine.
    long long work() const { return work_; }

private:
    // Once per piece rather than per region, which would slow the search.
    void told()
    {
        // Passes on the growth since the last call, so that the steps add up to work_.
        pulse_.step(work_ - told_);
        told_ = work_;
    }

    // Fills one sheet from all the pieces left, then takes the next. The front piece chooses the
    // kind and is the first tried on the empty sheet, so it is placed there; each round therefore
    // shortens `left`, and the loop ends.
    void sheetAtATime(const std::vector<int> &order, Rules rules, const std::vector<int> &stockOrder, Decoded &out)
    {
        std::vector<int> left = order, rest;
        while (!left.empty()) {
            const int kind = nextKind(items_[left.front()], stockOrder);
            if (kind < 0) {
                out.unplaced.push_back(left.front());
                out.unplacedArea += items_[left.front()].width * items_[left.front()].height;
                left.erase(left.begin());
                continue;
            }
            --remaining_[kind];
            const int s = openSheet(out, kind);
            // Taken after openSheet, which may grow out.sheets and leave an earlier reference
            // dangling.
            Sheet &sheet = out.sheets[s];
            rest.clear();
            for (const int index : left) {
                told();
                Candidate best;
                for (size_t f = 0; f < sheet.free.size();) {
                    const Rect &r = sheet.nodes[sheet.free[f]].rect;
                    // The minimum over the whole order is used, because positions in `left` no
                    // longer match those in `order`.
                    if (r.width + Tolerance < minWidth_[0] || r.height + Tolerance < minHeight_[0]) {
                        sheet.free[f] = sheet.free.back();
                        sheet.free.pop_back();
                        continue;
                    }
                    consider(best, r, items_[index], rules.choice, s, static_cast<int>(f));
                    ++f;
                }
                if (best.sheet < 0)
                    rest.push_back(index);
                else
                    place(out, best, index, rules.split);
            }
            left.swap(rest);
        }
    }

    struct Candidate
    {
        // `free` is a position in the sheet's free list, not a node index, and is spent once place
        // has taken that region out. A `sheet` of -1 means that nothing fits yet.
        int sheet = -1;
        int free = -1;
        bool rotated = false;
        double score = INFINITY;
        double tie = INFINITY;
    };

    void consider(Candidate &best, const Rect &r, const Item &item, int choice, int sheet, int free)
    {
        // Counted once per region, even when the piece is tried both ways.
        ++work_;
        for (int turn = 0; turn < (item.rotatable ? 2 : 1); ++turn) {
            const double w = turn ? item.height : item.width;
            const double h = turn ? item.width : item.height;
            if (w > r.width + Tolerance || h > r.height + Tolerance)
                continue;
            const double dw = r.width - w;
            const double dh = r.height - h;
            double score = 0;
            double tie = 0;
            // A 40 by 50 piece in a 100 by 60 region leaves dw = 60 and dh = 10. AreaFit scores
            // 6000 - 2000 = 4000 with a tie of 10, ShortSideFit 10 with a tie of 60, and
            // LongSideFit 60 with a tie of 10.
            switch (choice) {
            case AreaFit:
                score = r.width * r.height - w * h;
                tie = std::min(dw, dh);
                break;
            case ShortSideFit:
                score = std::min(dw, dh);
                tie = std::max(dw, dh);
                break;
            default:
                score = std::max(dw, dh);
                tie = std::min(dw, dh);
                break;
            }
            // Scores within the tolerance are a draw, which the tie value settles. On a full draw
            // the earlier candidate stays, so an unturned piece is preferred to an equally good
            // turned one.
            if (score < best.score - Tolerance || (score <= best.score + Tolerance && tie < best.tie - Tolerance)) {
                best = {sheet, free, turn == 1, score, tie};
            }
        }
    }

    // Takes the first kind in stock order with sheets left that holds the piece, not the one that
    // fits it best. Returns -1 when there is none.
    int nextKind(const Item &item, const std::vector<int> &stockOrder) const
    {
        for (const int k : stockOrder) {
            const StockKind &kind = kinds_[k];
            if (remaining_[k] <= 0)
                continue;
            const bool upright = item.width <= kind.width + Tolerance && item.height <= kind.height + Tolerance;
            const bool turned
                = item.rotatable && item.height <= kind.width + Tolerance && item.width <= kind.height + Tolerance;
            if (upright || turned)
                return k;
        }
        return -1;
    }

    int openSheet(Decoded &out, int kind)
    {
        // A slot left by an earlier run is used again when there is one. It must be wiped
        // completely here; clear() keeps the memory of its vectors, which spares allocations over
        // the many plans decoded.
        if (out.sheetCount == static_cast<int>(out.sheets.size()))
            out.sheets.emplace_back();
        const int s = out.sheetCount++;
        Sheet &sheet = out.sheets[s];
        sheet.kind = kind;
        sheet.used = 0;
        sheet.nodes.clear();
        sheet.free.clear();
        Node root;
        root.rect = {0, 0, kinds_[kind].width, kinds_[kind].height};
        sheet.nodes.push_back(root);
        // The root has to be node 0 and free entry 0: layoutOf starts its walk there, and run
        // offers it to the piece that opened the sheet.
        sheet.free.push_back(0);
        // In a large job the oldest sheets are left with what they hold, so that a piece is not tried on hundreds.
        if (open_.size() >= (items_.size() > 3000 ? 64 : items_.size()))
            open_.erase(open_.begin());
        // Up to 3000 items no sheet is dropped above, as the limit is then the number of items and
        // each sheet opened takes at least one.
        open_.push_back(s);
        return s;
    }

    static int addNode(Sheet &sheet, Rect rect)
    {
        Node node;
        node.rect = rect;
        sheet.nodes.push_back(node);
        return static_cast<int>(sheet.nodes.size()) - 1;
    }

    // Parts node `at` with a cut at `position` (across x when `across`), leaving the piece side first.
    int part(Sheet &sheet, int at, bool across, double position, double keep)
    {
        const Rect r = sheet.nodes[at].rect;
        // With a region 100 high, 60 kept and a blade of 4, the gap is 40, the line runs along the
        // middle of the blade's path at 62, and the rest starts at 64 with a height of 36. A gap
        // of 3 is narrower than the blade: the line sits at 61.5 and there is no rest.
        const double gap = (across ? r.height : r.width) - keep;
        const double offset = std::min(blade_, gap) / 2;
        Node &node = sheet.nodes[at];
        node.cut = true;
        node.line = across ? Cut{r.x, position + offset, r.x + r.width, position + offset}
                           : Cut{position + offset, r.y, position + offset, r.y + r.height};
        const Rect kept = across ? Rect{r.x, r.y, r.width, keep} : Rect{r.x, r.y, keep, r.height};
        // addNode may move the nodes in memory, so `node` must not be used from here on, and the
        // links below go through the index again.
        const int first = addNode(sheet, kept);
        int second = -1;
        if (gap - blade_ > Tolerance) {
            const Rect rest = across ? Rect{r.x, position + blade_, r.width, gap - blade_}
                                     : Rect{position + blade_, r.y, gap - blade_, r.height};
            second = addNode(sheet, rest);
            // Just the rest becomes free; the piece side is returned for place to cut again or
            // fill.
            sheet.free.push_back(second);
        }
        sheet.nodes[at].first = first;
        sheet.nodes[at].second = second;
        return first;
    }

    void place(Decoded &out, const Candidate &where, int index, int split)
    {
        Sheet &sheet = out.sheets[where.sheet];
        const int at = sheet.free[where.free];
        // The region leaves the free list, and what remains of it comes back through part.
        sheet.free[where.free] = sheet.free.back();
        sheet.free.pop_back();
        const Item &item = items_[index];
        const double w = where.rotated ? item.height : item.width;
        const double h = where.rotated ? item.width : item.height;
        // A copy, since part grows the vector that it comes from.
        const Rect r = sheet.nodes[at].rect;
        const double dw = r.width - w;
        const double dh = r.height - h;
        bool acrossFirst = false; // the first cut runs the full width, under the piece
        // Cutting across first leaves a strip of full width and height dh; cutting down first
        // leaves one of width dw and full height. For a 40 by 50 piece in a 100 by 60 region these
        // are 100 x 10 = 1000 and 60 x 60 = 3600, so KeepLargest cuts down first and KeepSmallest
        // across. With dw = 60 and dh = 10, ShorterAxis cuts down first and LongerAxis across.
        switch (split) {
        case KeepLargest:
            acrossFirst = r.width * dh >= dw * r.height;
            break;
        case ShorterAxis:
            acrossFirst = dw < dh;
            break;
        case LongerAxis:
            acrossFirst = dw >= dh;
            break;
        default:
            acrossFirst = r.width * dh < dw * r.height;
            break;
        }
        // part returns the side with the piece, so the second cut divides that side alone. A side
        // that already matches within the tolerance needs no cut, and an exact fit fills the
        // region itself.
        int node = at;
        if (acrossFirst) {
            if (dh > Tolerance)
                node = part(sheet, node, true, r.y + h, h);
            if (dw > Tolerance)
                node = part(sheet, node, false, r.x + w, w);
        } else {
            if (dw > Tolerance)
                node = part(sheet, node, false, r.x + w, w);
            if (dh > Tolerance)
                node = part(sheet, node, true, r.y + h, h);
        }
        // Read before the push_back, so it is the index that the new placement gets. sheetOf grows
        // together with placements.
        sheet.nodes[node].placement = static_cast<int>(out.placements.size());
        out.placements.push_back({index, {r.x, r.y, w, h}, where.rotated});
        out.sheetOf.push_back(where.sheet);
        sheet.used += w * h;
    }

    const std::vector<Item> &items_;
    const std::vector<StockKind> &kinds_;
    double blade_;
    Pulse &pulse_;
    std::vector<int> remaining_;
    std::vector<int> open_;
    std::vector<double> minWidth_;
    std::vector<double> minHeight_;
    // Not reset by run: it adds up over the whole search, as Search::spent needs.
    long long work_ = 0;
    long long told_ = 0;
};

std::vector<std::vector<int>> startingOrders(const std::vector<Item> &items)
{
    using Key = std::function<bool(const Item &, const Item &)>;
    // Area and longer side must stay in front, as a large job keeps just the first two orders. The
    // comparisons are exact, because equality within a tolerance is not transitive and would break
    // the ordering that the sort requires.
    const std::vector<Key> keys{
        [](const Item &a, const Item &b) { return a.width * a.height > b.width * b.height; },
        [](const Item &a, const Item &b) {
            const double sa = std::max(a.width, a.height), sb = std::max(b.width, b.height);
            return sa != sb ? sa > sb : std::min(a.width, a.height) > std::min(b.width, b.height);
        },
        [](const Item &a, const Item &b) { return a.height != b.height ? a.height > b.height : a.width > b.width; },
        [](const Item &a, const Item &b) { return a.width != b.width ? a.width > b.width : a.height > b.height; },
        [](const Item &a, const Item &b) { return a.width + a.height > b.width + b.height; },
    };
    std::vector<std::vector<int>> orders;
    for (const Key &key : keys) {
        std::vector<int> order(items.size());
        std::iota(order.begin(), order.end(), 0);
        // Stable, so that equal pieces keep their given order and the plan is repeatable.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(items[a], items[b]); });
        orders.push_back(std::move(order));
    }
    return orders;
}

// Stock orders worth trying when the least waste decides: largest first, smallest first, and among a few kinds each
// kind first.
std::vector<std::vector<int>> stockOrders(const Supply &supply)
{
    // An order that comes with the supply is binding, so no other is tried.
    if (!supply.order.empty())
        return {supply.order};
    std::vector<int> byArea(supply.kinds.size());
    std::iota(byArea.begin(), byArea.end(), 0);
    std::stable_sort(byArea.begin(), byArea.end(), [&](int a, int b) {
        return supply.kinds[a].width * supply.kinds[a].height > supply.kinds[b].width * supply.kinds[b].height;
    });
    std::vector<std::vector<int>> orders{byArea, {byArea.rbegin(), byArea.rend()}};
    // The largest and the smallest kind already lead the first two orders, so the kinds between
    // them get their turn here. Areas A > B > C > D give ABCD, DCBA, BACD and CABD.
    if (byArea.size() > 2 && byArea.size() <= 8) {
        for (size_t i = 1; i + 1 < byArea.size(); ++i) {
            std::vector<int> order{byArea[i]};
            for (const int k : byArea)
                if (k != byArea[i])
                    order.push_back(k);
            orders.push_back(order);
        }
    }
    return orders;
}

// `decoded` must be the plan that the sheet was packed in, since the nodes refer to its placements
// by index. Strips lost to the blade are listed neither as pieces nor as leftovers.
Layout layoutOf(const Decoded &decoded, int s)
{
    const Sheet &sheet = decoded.sheets[s];
    Layout layout;
    layout.stock = sheet.kind;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node &node = sheet.nodes[stack.back()];
        stack.pop_back();
        if (node.cut) {
            layout.cuts.push_back(node.line);
            // `second` is pushed before `first`, so the piece side is finished before the rest,
            // and a cut is listed after those that free its region.
            if (node.second >= 0)
                stack.push_back(node.second);
            stack.push_back(node.first);
        } else if (node.placement >= 0) {
            layout.pieces.push_back(decoded.placements[node.placement]);
        } else {
            // Leftovers come from the tree, not from the free list, so regions dropped there as
            // too narrow are included.
            layout.leftovers.push_back(node.rect);
        }
    }
    return layout;
}

// The search for one material: the best of several sort orders and rules, then a local search over the order of
// the pieces, then sheets taken apart and packed again.
class Search
{
public:
    Search(const std::vector<Item> &items, const Supply &supply, double blade, const Tick &tick, Budget budget)
        : items_(items)
        , supply_(supply)
        , pulse_(tick)
        , budget_(budget)
        , started_(std::chrono::steady_clock::now())
        , decoder_(items, supply.kinds, blade, pulse_)
    {
        // Up to 3000 pieces, 3 choices, 4 splits and 2 ways of filling make 24 rules. Above that
        // two are kept, and a single piece gets one.
        const size_t n = items.size();
        for (const bool oneSheet : {false, true})
            for (int c = 0; c < Choices; ++c)
                for (int s = 0; s < Splits; ++s)
                    if (!oneSheet || n <= 3000)
                        rules_.push_back({c, s, oneSheet});
        if (n > 3000)
            rules_ = {{AreaFit, KeepLargest}, {ShortSideFit, ShorterAxis}};
        if (n == 1)
            rules_.resize(1);
        for (const Item &item : items)
            itemArea_ += item.width * item.height;
    }

    // Can be called once: it appends to sheets_, and result moves the layouts out.
    Packing run()
    {
        start();
        reorder();
        // From here on the plan is improved as finished layouts and no longer as an order of
        // pieces. sheets_ and used_ go in step, index by index.
        decoder_.run(choice_.order, choice_.rules, choice_.stock, best_);
        for (int s = 0; s < best_.sheetCount; ++s) {
            sheets_.push_back(layoutOf(best_, s));
            used_.push_back(best_.sheets[s].used);
        }
        // Repacking moves placed pieces between sheets and adds none, so it is left out when some
        // found no place.
        if (best_.unplaced.empty())
            repack();
        // Where the supply sets the order of the stock, sheets are not exchanged to save area.
        if (supply_.order.empty() && supply_.kinds.size() > 1)
            shrink();
        return result();
    }

private:
    struct Choice
    {
        std::vector<int> order;
        Rules rules;
        std::vector<int> stock;
    };

    // Whether the search has used up this share of its effort, or, on a far too slow machine, of its time.
    bool spent(double share) const
    {
        // Work and time both count from the start of the search, so the shares are cumulative:
        // start stops at 1/3, reorder at 2/3, repack at 1 and shrink at 1.5. What one phase leaves
        // is there for the next.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
        return static_cast<double>(decoder_.work()) > static_cast<double>(budget_.effort) * share
            || seconds > budget_.seconds * share;
    }

    void report(double done) { pulse_.report(done); }

    // `bound` must not be 0. The plain remainder is used because the standard distributions may
    // give different numbers in different libraries, while the generator's own sequence is fixed
    // by its seed.
    size_t below(size_t bound) { return static_cast<size_t>(random_() % bound); }

    double areaOf(int kind) const { return supply_.kinds[kind].width * supply_.kinds[kind].height; }

    double fillOf(size_t s) const { return used_[s] / areaOf(sheets_[s].stock); }

    // No plan can use fewer sheets of one kind than the pieces' area needs.
    int fewestSheets() const
    {
        // The blade is not counted, so the true minimum may be higher. Taking off 1e-9 keeps a
        // quotient of 3 that rounding made 3.0000000001 from becoming 4.
        return supply_.kinds.size() == 1 ? static_cast<int>(std::ceil(itemArea_ / areaOf(0) - 1e-9)) : 1;
    }

    std::vector<int> largestFirst(std::vector<int> pool) const
    {
        std::stable_sort(pool.begin(), pool.end(), [&](int a, int b) {
            return items_[a].width * items_[a].height > items_[b].width * items_[b].height;
        });
        return pool;
    }

    void start()
    {
        std::vector<std::vector<int>> orders = startingOrders(items_);
        if (items_.size() > 3000 || items_.size() == 1)
            orders.resize(items_.size() == 1 ? 1 : 2);
        bool any = false;
        for (const std::vector<int> &stock : stockOrders(supply_)) {
            for (const std::vector<int> &order : orders) {
                for (const Rules &rule : rules_) {
                    // `any` makes sure that one plan is decoded however little budget there is,
                    // since the later phases need a choice_.
                    if (any && spent(1.0 / 3))
                        break;
                    decoder_.run(order, rule, stock, trial_);
                    if (!any || trial_.betterThan(best_)) {
                        // Swapping hands the old buffers to trial_, where the next run overwrites
                        // them.
                        std::swap(best_, trial_);
                        choice_ = {order, rule, stock};
                        any = true;
                    }
                }
            }
            report(0.1);
            if (spent(1.0 / 3))
                break;
        }
    }

    // Swaps, moves, pieces of the emptiest sheet taken forward, and now and then other rules.
    void reorder()
    {
        const size_t n = items_.size();
        // 50 pieces give 8000, cut to 3000 steps; 1000 pieces give 400; 100,000 give 4, raised to
        // 10.
        const long iterations = static_cast<long>(std::clamp<size_t>(400'000 / n, 10, 3000));
        Decoded current;
        decoder_.run(choice_.order, choice_.rules, choice_.stock, current);
        Choice currentChoice = choice_;
        // Nothing is left to gain once every piece is placed on one sheet, or on as few as the
        // area allows.
        const auto done
            = [&] { return best_.unplaced.empty() && (best_.sheetCount <= 1 || best_.sheetCount <= fewestSheets()); };
        for (long it = 0; it < iterations && !done() && n > 1; ++it) {
            if (it % (n > 1000 ? 1 : 32) == 0) {
                report(0.1 + 0.6 * static_cast<double>(it) / static_cast<double>(iterations));
                if (spent(2.0 / 3))
                    break;
            }
            Choice next = currentChoice;
            // Of ten draws four swap two pieces, four bring forward a piece of the emptiest sheet,
            // one moves a piece anywhere and one changes the rules. With a single sheet the
            // bring-forward draws become plain moves.
            const size_t move = below(10);
            if (move < 4) {
                std::swap(next.order[below(n)], next.order[below(n)]);
            } else if (move < 8 && current.sheetCount > 1) {
                const auto fill = [&](int s) { return current.sheets[s].used / areaOf(current.sheets[s].kind); };
                int emptiest = 0;
                for (int s = 1; s < current.sheetCount; ++s)
                    if (fill(s) < fill(emptiest))
                        emptiest = s;
                std::vector<int> onIt;
                for (size_t p = 0; p < current.placements.size(); ++p)
                    if (current.sheetOf[p] == emptiest)
                        onIt.push_back(current.placements[p].item);
                const auto from = std::find(next.order.begin(), next.order.end(), onIt[below(onIt.size())]);
                // `to` lies at or before `from`, so the piece moves forward and those between
                // shift back by one: taking C to the front turns ABCD into CABD.
                const auto to = next.order.begin() + static_cast<std::ptrdiff_t>(below(from - next.order.begin() + 1));
                std::rotate(to, from, from + 1);
            } else if (move < 9) {
                const size_t from = below(n), to = below(n);
                const int item = next.order[from];
                next.order.erase(next.order.begin() + static_cast<std::ptrdiff_t>(from));
                // After the erase n - 1 pieces remain, so a `to` of n - 1 is the end and still
                // valid.
                next.order.insert(next.order.begin() + static_cast<std::ptrdiff_t>(to), item);
            } else {
                next.rules = rules_[below(rules_.size())];
            }
            decoder_.run(next.order, next.rules, next.stock, trial_);
            // A trial that is merely as good is accepted too, which lets the search wander across
            // equal plans; best_ changes for a strict gain alone.
            if (current.betterThan(trial_))
                continue;
            std::swap(current, trial_);
            currentChoice = std::move(next);
            if (current.betterThan(best_)) {
                // `current` is still needed as the base of the next step, so best_ is decoded anew
                // from the same choice.
                decoder_.run(currentChoice.order, currentChoice.rules, currentChoice.stock, best_);
                choice_ = currentChoice;
            }
        }
    }

    // The emptiest sheet and a few others are packed again: kept when that needs less stock, or the same stock with
    // the pieces gathered onto fuller sheets, which leads to freeing one later.
    void repack()
    {
        const long rounds = static_cast<long>(std::clamp<size_t>(150'000 / items_.size(), 300, 1500));
        for (long round = 0; round<rounds &&static_cast<int>(sheets_.size())> fewestSheets(); ++round) {
            if (round % 16 == 0) {
                report(0.7 + 0.3 * static_cast<double>(round) / static_cast<double>(rounds));
                if (spent(1))
                    break;
            }
            // The emptiest sheet, with others taken mostly from among the emptiest few, where a sheet is likeliest
            // to be freed.
            std::vector<size_t> byFill(sheets_.size());
            std::iota(byFill.begin(), byFill.end(), 0);
            std::stable_sort(byFill.begin(), byFill.end(), [&](size_t a, size_t b) { return fillOf(a) < fillOf(b); });
            std::vector<size_t> picked{byFill.front()};
            // Two to four sheets, or all of them if there are fewer, so the loop below can always
            // find enough different ones.
            const size_t wanted = std::min(sheets_.size(), 2 + below(3));
            while (picked.size() < wanted) {
                const size_t s = below(2) ? byFill[below(std::min<size_t>(byFill.size(), 8))] : below(sheets_.size());
                if (std::find(picked.begin(), picked.end(), s) == picked.end())
                    picked.push_back(s);
            }
            std::vector<int> available(supply_.kinds.size());
            for (size_t k = 0; k < available.size(); ++k)
                available[k] = supply_.kinds[k].count;
            // Sheets that are not picked keep their stock; that of the picked ones is free again
            // for the new packing.
            for (size_t s = 0; s < sheets_.size(); ++s)
                if (std::find(picked.begin(), picked.end(), s) == picked.end())
                    --available[sheets_[s].stock];
            std::vector<int> pool;
            double oldArea = 0, oldFill = 0;
            for (const size_t s : picked) {
                for (const Placement &placement : sheets_[s].pieces)
                    pool.push_back(placement.item);
                oldArea += areaOf(sheets_[s].stock);
                oldFill += fillOf(s) * fillOf(s);
            }
            pool = largestFirst(std::move(pool));
            bool found = false;
            Decoded chosen;
            for (int attempt = 0; attempt < 3; ++attempt) {
                std::vector<int> order = pool;
                // The first attempt keeps the largest pieces first; the other two disturb that
                // with one or more random swaps.
                for (size_t swaps = attempt == 0 ? 0 : 1 + below(order.size()); swaps > 0; --swaps)
                    std::swap(order[below(order.size())], order[below(order.size())]);
                decoder_.run(order, rules_[below(rules_.size())], choice_.stock, trial_, &available);
                if (trial_.unplaced.empty() && (!found || trial_.betterThan(chosen))) {
                    std::swap(chosen, trial_);
                    found = true;
                }
            }
            const double slack = Tolerance * (1 + oldArea);
            // Less stock is always taken. With equal stock the squared fills decide: sheets at 0.5
            // and 0.7 give 0.74, so 0.9 and 0.3 with 0.90 replace them, while 0.6 and 0.6 with
            // 0.72 do not.
            if (!found || chosen.stockArea > oldArea + slack
                || (chosen.stockArea >= oldArea - slack && chosen.fill < oldFill - 1e-12))
                continue;
            // Erasing from the highest index down keeps the indexes still to come valid.
            std::sort(picked.rbegin(), picked.rend());
            for (const size_t s : picked) {
                sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(s));
                used_.erase(used_.begin() + static_cast<std::ptrdiff_t>(s));
            }
            for (int s = 0; s < chosen.sheetCount; ++s) {
                sheets_.push_back(layoutOf(chosen, s));
                used_.push_back(chosen.sheets[s].used);
            }
        }
    }

    // When the least waste decides, each sheet moves to a smaller kind that takes all of its pieces.
    void shrink()
    {
        std::vector<int> available(supply_.kinds.size());
        for (size_t k = 0; k < available.size(); ++k)
            available[k] = supply_.kinds[k].count;
        for (const Layout &sheet : sheets_)
            --available[sheet.stock];
        std::vector<int> smallest(supply_.kinds.size());
        std::iota(smallest.begin(), smallest.end(), 0);
        std::stable_sort(smallest.begin(), smallest.end(), [&](int a, int b) { return areaOf(a) < areaOf(b); });
        for (Layout &sheet : sheets_) {
            if (spent(1.5))
                break;
            std::vector<int> pool;
            for (const Placement &placement : sheet.pieces)
                pool.push_back(placement.item);
            pool = largestFirst(std::move(pool));
            bool moved = false;
            for (const int kind : smallest) {
                // Kinds run from small to large, so the first that takes all the pieces is the
                // smallest that will; once the sheet has moved, the others are passed over.
                if (moved || areaOf(kind) >= areaOf(sheet.stock) - Tolerance || available[kind] <= 0)
                    continue;
                // With one sheet of one kind on offer, an empty unplaced list means that all the
                // pieces went onto that sheet.
                std::vector<int> only(supply_.kinds.size(), 0);
                only[kind] = 1;
                for (const Rules &rule : rules_) {
                    decoder_.run(pool, rule, {kind}, trial_, &only);
                    if (trial_.unplaced.empty()) {
                        // The larger sheet goes back to stock, where a later sheet in this loop
                        // may take it. used_ needs no change, as the pieces are the same.
                        ++available[sheet.stock];
                        --available[kind];
                        sheet = layoutOf(trial_, 0);
                        moved = true;
                        break;
                    }
                }
            }
        }
    }

    // Fullest sheets first, in the order that the stock is taken.
    Packing result()
    {
        std::vector<size_t> byFill(sheets_.size());
        std::iota(byFill.begin(), byFill.end(), 0);
        const auto rank = [&](int kind) {
            return std::find(choice_.stock.begin(), choice_.stock.end(), kind) - choice_.stock.begin();
        };
        std::stable_sort(byFill.begin(), byFill.end(), [&](size_t a, size_t b) {
            if (rank(sheets_[a].stock) != rank(sheets_[b].stock))
                return rank(sheets_[a].stock) < rank(sheets_[b].stock);
            // Sheets compared here are of one kind and so equal in size: more used area means
            // fuller.
            return used_[a] > used_[b];
        });
        Packing packing;
        for (const size_t s : byFill)
            packing.layouts.push_back(std::move(sheets_[s]));
        packing.unplaced = best_.unplaced;
        return packing;
    }

    const std::vector<Item> &items_;
    const Supply &supply_;
    // Has to stay above decoder_, which is built with a reference to it; members are initialized
    // in the order they are declared.
    Pulse pulse_;
    Budget budget_;
    std::chrono::steady_clock::time_point started_;
    Decoder decoder_;
    std::vector<Rules> rules_;
    std::mt19937_64 random_{0x5eed};
    double itemArea_ = 0;
    Decoded best_, trial_;
    Choice choice_;
    std::vector<Layout> sheets_; // the plan being improved, once the order is settled
    std::vector<double> used_; // the pieces' area on each of them
};

} // namespace

Packing packSheets(const std::vector<Item> &items, const Supply &supply, double blade, const Tick &tick, Budget budget)
{
    // Search must not see an empty list: it divides by the number of pieces and draws random
    // positions among them.
    if (items.empty())
        return {};
    return Search(items, supply, blade, tick, budget).run();
}

} // namespace planner

/*
 * Packs pieces onto bars by building a greedy plan and then improving it with a seeded random
 * search. For each stock order, packBars fills one Bars object by best fit, tries a second one
 * filled bar by bar when there are few enough pieces, and keeps the shorter. It then repeatedly
 * empties or repacks bars until the attempts, the budget or a lower bound stop it, and turns the
 * best result into layouts. Inside Bars, the open bars, the remaining stock and the unplaced
 * pieces must change together, since each opened bar takes one from stock. Pulse counts the work
 * and can end it by throwing.
 */
#include "planner/BarPacker.h"

#include "planner/Planner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>

namespace planner {
namespace {

// Each piece takes its length and one blade; a bar holds its usable length and one blade more, since its last piece
// needs no cut behind it.
struct Bin
{
    // Index into the supply's kinds.
    int kind = 0;
    // Sum of the pieces' sizes, one blade per piece included. With a blade of 3, two pieces of 500
    // load 1006, which exactly fills a bar of 1003, whose capacity is 1006.
    double load = 0;
    std::vector<int> items;
};

class Bars
{
public:
    Bars(const std::vector<Item> &items, const Supply &supply, double blade, double shortestRest, Pulse &pulse)
        : items_(&items)
        , supply_(&supply)
        , blade_(blade)
        , shortestRest_(shortestRest)
        , pulse_(&pulse)
    {
        remaining_.resize(supply.kinds.size());
        for (size_t k = 0; k < supply.kinds.size(); ++k)
            remaining_[k] = supply.kinds[k].count;
    }

    double size(int item) const { return (*items_)[item].width + blade_; }
    double capacity(int kind) const { return supply_->kinds[kind].width + blade_; }

    // Tells whether a bar may carry this load: not over capacity, and either used up or with a
    // rest long enough to keep. With a bar of 1000, a blade of 4 and a shortest rest of 100, the
    // capacity is 1004. A load of 904 leaves 96 behind the cut and is refused, 900 leaves exactly
    // 100 and passes, and 1000 passes because the blade consumes the last 4.
    bool holds(int kind, double load) const
    {
        const double left = capacity(kind) - load;
        if (left < -Tolerance)
            return false;
        if (shortestRest_ <= 0 || left <= blade_ + Tolerance)
            return true;
        return left - blade_ >= shortestRest_ - Tolerance;
    }

    // A piece that no bar of its kind can hold within the rule of the rest is cut alone.
    bool fitsAlone(int kind, int item) const { return size(item) <= capacity(kind) + Tolerance; }

    // Positions shift whenever a bar is erased, so an index is good only until the next erasure.
    std::vector<Bin> bins;
    // Bars of each kind still in stock. Opening a bar takes one away; dissolving a bar has to give
    // it back.
    std::vector<int> remaining_;
    std::vector<int> unplaced;

    // Places pieces longest first into the open bar they fill best, and opens a new bar only when
    // no open one takes the piece.
    void bestFitDecreasing(const std::vector<int> &stockOrder)
    {
        std::vector<int> order(items_->size());
        std::iota(order.begin(), order.end(), 0);
        // A stable sort keeps equal pieces in input order, which keeps the plan repeatable.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size(a) > size(b); });
        for (const int item : order) {
            if (!insert(item))
                open(item, stockOrder);
        }
    }

    // Fills one bar at a time with the set of pieces that leaves the least rest, the longest piece always in.
    void leastRestFirst(const std::vector<int> &stockOrder, std::vector<int> left)
    {
        // The descending order puts the longest piece in front and equal sizes side by side, which
        // the search's skipping of duplicates relies on.
        std::stable_sort(left.begin(), left.end(), [&](int a, int b) { return size(a) > size(b); });
        while (!left.empty()) {
            const int first = left.front();
            const size_t before = bins.size();
            open(first, stockOrder);
            // No bar was added, so open() has listed the piece as unplaced. It must leave the list
            // here, or the loop would never end.
            if (bins.size() == before) {
                left.erase(left.begin());
                continue;
            }
            // The reference stays valid because nothing is added to the bars until the next round.
            Bin &bin = bins.back();
            std::vector<size_t> chosen, best;
            double bestLoad = bin.load;
            long nodes = 0;
            // Depth-first search over subsets of the remaining pieces. A load that breaks the rule
            // of the rest is not recorded but is still extended, since a further piece may close
            // the gap.
            const std::function<void(size_t, double)> search = [&](size_t from, double load) {
                if (load > bestLoad + Tolerance && holds(bin.kind, load)) {
                    bestLoad = load;
                    best = chosen;
                }
                // Stops at a full bar or after 20000 calls for this bar, because the number of
                // subsets grows exponentially. The best set found so far is then used.
                if (capacity(bin.kind) - bestLoad <= Tolerance || ++nodes > 20000)
                    return;
                pulse_->step(static_cast<long long>(left.size() - std::min(from, left.size())));
                for (size_t j = from; j < left.size(); ++j) {
                    // A sibling of equal size would only repeat the same loads. With 300, 300 and
                    // 200, the second 300 is skipped at this depth, yet the pair 300 + 300 is
                    // still reached one level deeper.
                    if (j > from && size(left[j]) == size(left[j - 1]))
                        continue;
                    if (load + size(left[j]) > capacity(bin.kind) + Tolerance)
                        continue;
                    chosen.push_back(j);
                    search(j + 1, load + size(left[j]));
                    chosen.pop_back();
                }
            };
            // Starts at 1 because the piece at 0 is already in the bar.
            search(1, bin.load);
            // The chosen positions ascend, so erasing from the back leaves the earlier ones valid.
            for (auto j = best.rbegin(); j != best.rend(); ++j) {
                bin.items.push_back(left[*j]);
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(*j));
            }
            bin.load = bestLoad;
            // The first piece goes last; removing it earlier would have shifted the chosen
            // positions.
            left.erase(left.begin());
        }
    }

    // Puts the piece into the open bar that is left with the smallest rest, and returns false
    // without changing anything if none may take it. If two bars would be left with 50 and 20, the
    // second gets it; on a tie the earlier bar wins.
    bool insert(int item)
    {
        pulse_->step(static_cast<long long>(bins.size()));
        int best = -1;
        double left = INFINITY;
        for (size_t b = 0; b < bins.size(); ++b) {
            const double load = bins[b].load + size(item);
            if (!holds(bins[b].kind, load))
                continue;
            const double rest = capacity(bins[b].kind) - load;
            if (rest < left - Tolerance) {
                left = rest;
                best = static_cast<int>(b);
            }
        }
        if (best < 0)
            return false;
        bins[best].load += size(item);
        bins[best].items.push_back(item);
        return true;
    }

    // Opens a bar of the first kind in the order that is in stock and respects the shortest rest.
    // If there is none, a second pass accepts any kind that is long enough: a piece of 950 on a
    // bar of 1000 is still cut when rests under 100 are unwanted. Failing that, the piece becomes
    // unplaced.
    void open(int item, const std::vector<int> &stockOrder)
    {
        int chosen = -1;
        for (const int k : stockOrder) {
            if (remaining_[k] > 0 && holds(k, size(item))) {
                chosen = k;
                break;
            }
        }
        if (chosen < 0) {
            for (const int k : stockOrder) {
                if (remaining_[k] > 0 && fitsAlone(k, item)) {
                    chosen = k;
                    break;
                }
            }
        }
        if (chosen < 0) {
            unplaced.push_back(item);
            return;
        }
        --remaining_[chosen];
        bins.push_back({chosen, size(item), {item}});
    }

    // Empties one bar: its pieces go into the others directly or by swaps that hand smaller pieces back, until
    // none is left over or no swap fills a bar further.
    bool eliminate(size_t target, std::mt19937_64 &random)
    {
        std::vector<int> pool = bins[target].items;
        const int freed = bins[target].kind;
        // Insertions and swaps may change many bars before the attempt fails, so all of them are
        // kept for restoring, the target included. The stock count changes only on success and
        // needs no copy.
        std::vector<Bin> saved = bins;
        bins.erase(bins.begin() + static_cast<std::ptrdiff_t>(target));
        for (int round = 0; round < 64; ++round) {
            // Long pieces are the hardest to place, so they get the first choice of the gaps.
            std::stable_sort(pool.begin(), pool.end(), [&](int a, int b) { return size(a) > size(b); });
            std::vector<int> left;
            for (const int item : pool)
                if (!insert(item))
                    left.push_back(item);
            pool = std::move(left);
            if (pool.empty()) {
                ++remaining_[freed];
                return true;
            }
            bool improved = false;
            // A random start varies which bar is offered the pool first. At least one other bar
            // must exist, or the remainder would divide by zero; packBars calls this only with two
            // or more.
            const size_t start = static_cast<size_t>(random() % bins.size());
            // swapInto stands before the "or" so that it runs for each bar even after one has
            // improved.
            for (size_t i = 0; i < bins.size(); ++i)
                improved = swapInto(bins[(start + i) % bins.size()], pool) || improved;
            if (!improved)
                break;
        }
        bins = std::move(saved);
        return false;
    }

    // Sum of the squared fill shares, which grows as pieces gather in fewer bars: two half-full
    // bars give 0.5, while one at 0.9 and one at 0.1 give 0.82.
    double spread() const
    {
        pulse_->step(static_cast<long long>(bins.size()));
        double total = 0;
        for (const Bin &bin : bins) {
            const double share = bin.load / capacity(bin.kind);
            total += share * share;
        }
        return total;
    }

    // Takes the emptiest bar and a few others apart and fills bars again from their pieces. Kept when it saves a
    // bar, or gathers the pieces into fewer, fuller bars, which leads to saving one later.
    void repackSome(std::mt19937_64 &random, const std::vector<int> &stockOrder)
    {
        if (bins.size() < 2)
            return;
        size_t emptiest = 0;
        for (size_t b = 1; b < bins.size(); ++b)
            if (bins[b].load / capacity(bins[b].kind) < bins[emptiest].load / capacity(bins[emptiest].kind))
                emptiest = b;
        std::vector<size_t> picked{emptiest};
        // Two to four bars, but not more than there are; otherwise the loop that looks for
        // distinct ones could not finish.
        const size_t wanted = std::min<size_t>(bins.size(), 2 + random() % 3);
        while (picked.size() < wanted) {
            const size_t b = random() % bins.size();
            if (std::find(picked.begin(), picked.end(), b) == picked.end())
                picked.push_back(b);
        }
        const std::vector<Bin> saved = bins;
        const std::vector<int> savedRemaining = remaining_;
        const double before = spread();
        const size_t count = bins.size();
        // Highest position first, so that erasing one bar does not shift those still to be erased.
        std::sort(picked.rbegin(), picked.rend());
        std::vector<int> pool;
        for (const size_t b : picked) {
            pool.insert(pool.end(), bins[b].items.begin(), bins[b].items.end());
            // The bar returns to stock before the refill, which may need to open that very bar
            // again.
            ++remaining_[bins[b].kind];
            bins.erase(bins.begin() + static_cast<std::ptrdiff_t>(b));
        }
        const size_t unplacedBefore = unplaced.size();
        leastRestFirst(stockOrder, pool);
        const bool fewer = bins.size() < count;
        // The refill must leave no further piece out, and must use fewer bars or as many without
        // losing spread. An equal spread is accepted too, so the search can move sideways between
        // plans of the same quality.
        if (unplaced.size() == unplacedBefore && (fewer || (bins.size() == count && spread() >= before - 1e-12)))
            return;
        bins = saved;
        remaining_ = savedRemaining;
        // The refill only appends to this list, so cutting it back to its old size restores it.
        unplaced.resize(unplacedBefore);
    }

    // The exchange of up to two pieces of the bar with up to two of the pool that fills the bar the most.
    bool swapInto(Bin &bin, std::vector<int> &pool)
    {
        const auto subsets = [](size_t count) {
            // The first entry means no piece. For three pieces the list holds 7 choices: none,
            // three singles and three pairs.
            std::vector<std::pair<int, int>> result{{-1, -1}};
            for (size_t i = 0; i < count; ++i) {
                result.push_back({static_cast<int>(i), -1});
                for (size_t j = i + 1; j < count; ++j)
                    result.push_back({static_cast<int>(i), static_cast<int>(j)});
            }
            return result;
        };
        const auto total = [&](const std::vector<int> &from, std::pair<int, int> pick) {
            return (pick.first >= 0 ? size(from[pick.first]) : 0) + (pick.second >= 0 ? size(from[pick.second]) : 0);
        };
        const auto ours = subsets(bin.items.size());
        const auto theirs = subsets(pool.size());
        pulse_->step(static_cast<long long>(ours.size() * theirs.size()));
        // An exchange must gain more than the tolerance, so rounding alone cannot keep the swaps
        // going.
        double bestLoad = bin.load + Tolerance;
        std::pair<int, int> out{-1, -1}, in{-1, -1};
        for (const auto &a : ours) {
            const double without = bin.load - total(bin.items, a);
            for (const auto &b : theirs) {
                // Taking nothing from the pool cannot fill the bar further.
                if (b.first < 0)
                    continue;
                const double load = without + total(pool, b);
                if (load > bestLoad && holds(bin.kind, load)) {
                    bestLoad = load;
                    out = a;
                    in = b;
                }
            }
        }
        if (in.first < 0)
            return false;
        // Positions are turned into item numbers before anything is erased, because erasing shifts
        // the positions behind it.
        std::vector<int> given, taken;
        for (const int i : {in.first, in.second})
            if (i >= 0)
                given.push_back(pool[i]);
        for (const int i : {out.first, out.second})
            if (i >= 0)
                taken.push_back(bin.items[i]);
        const auto drop = [](std::vector<int> &from, const std::vector<int> &what) {
            for (const int item : what)
                from.erase(std::find(from.begin(), from.end(), item));
        };
        drop(pool, given);
        drop(bin.items, taken);
        bin.items.insert(bin.items.end(), given.begin(), given.end());
        // The pieces handed back are offered to the next bars and, if still left, to the next
        // round of eliminate().
        pool.insert(pool.end(), taken.begin(), taken.end());
        bin.load = bestLoad;
        return true;
    }

    // Moves each bar to the shortest kind on hand that still holds it.
    void shorten()
    {
        // Earlier bars choose first, and a longer bar they free is at once available to the later
        // ones.
        for (Bin &bin : bins) {
            int best = bin.kind;
            for (size_t k = 0; k < supply_->kinds.size(); ++k) {
                const int kind = static_cast<int>(k);
                if (remaining_[k] > 0 && supply_->kinds[k].width < supply_->kinds[best].width - Tolerance
                    && holds(kind, bin.load))
                    best = kind;
            }
            if (best != bin.kind) {
                ++remaining_[bin.kind];
                --remaining_[best];
                bin.kind = best;
            }
        }
    }

    // Usable length of the opened bars. Unplaced pieces do not show in it, so plans are compared
    // by their unplaced count first.
    double stockLength() const
    {
        double total = 0;
        for (const Bin &bin : bins)
            total += supply_->kinds[bin.kind].width;
        return total;
    }

private:
    const std::vector<Item> *items_;
    const Supply *supply_;
    double blade_;
    double shortestRest_;
    Pulse *pulse_;
};

// The stock orders worth trying: the requested one alone, or else longest first and shortest
// first. With a single kind both would be the same, so only one is returned.
std::vector<std::vector<int>> stockOrders(const Supply &supply)
{
    if (!supply.order.empty())
        return {supply.order};
    std::vector<int> longest(supply.kinds.size());
    std::iota(longest.begin(), longest.end(), 0);
    std::stable_sort(longest.begin(), longest.end(),
                     [&](int a, int b) { return supply.kinds[a].width > supply.kinds[b].width; });
    std::vector<std::vector<int>> orders{longest};
    if (longest.size() > 1)
        orders.emplace_back(longest.rbegin(), longest.rend());
    return orders;
}

} // namespace

Packing packBars(const std::vector<Item> &items, const Supply &supply, double blade, double shortestRest,
                 const Tick &tick, Budget budget)
{
    Packing packing;
    if (items.empty())
        return packing;
    Pulse pulse(tick);
    double pieceLength = 0;
    for (const Item &item : items)
        pieceLength += item.width + blade;

    // An empty plan has no unplaced pieces and no length, so no real plan would beat it; the first
    // result is therefore taken unconditionally.
    bool any = false;
    Bars best(items, supply, blade, shortestRest, pulse);
    const std::vector<std::vector<int>> orders = stockOrders(supply);
    for (size_t o = 0; o < orders.size(); ++o) {
        const std::vector<int> &stock = orders[o];
        Bars bars(items, supply, blade, shortestRest, pulse);
        bars.bestFitDecreasing(stock);
        if (items.size() <= 2000) {
            Bars filled(items, supply, blade, shortestRest, pulse);
            std::vector<int> all(items.size());
            std::iota(all.begin(), all.end(), 0);
            filled.leastRestFirst(stock, all);
            if (filled.unplaced.size() <= bars.unplaced.size() && filled.stockLength() < bars.stockLength() - Tolerance)
                bars = std::move(filled);
        }
        // The same fixed seed for each order keeps the result repeatable.
        std::mt19937_64 random(0x5eed);
        // Fewer attempts for larger jobs: 50 pieces get 4000, 1000 get 200, and from 10000 on it
        // stays at 20.
        const long attempts = static_cast<long>(std::clamp<size_t>(200'000 / items.size(), 20, 4000));
        long failures = 0;
        const long long searchFrom = pulse.counted();
        const auto searchStarted = std::chrono::steady_clock::now();
        for (long attempt = 0; attempt < attempts && bars.bins.size() > 1; ++attempt) {
            // Each order fills an equal part of the progress: halfway through the second of two
            // orders gives (1 + 0.5) / 2 = 0.75.
            if (attempt % 16 == 0)
                pulse.report((static_cast<double>(o) + static_cast<double>(attempt) / static_cast<double>(attempts))
                             / static_cast<double>(orders.size()));
            // The effort decides, so that the plan is the same under any load; the time only stops a machine far
            // slower than foreseen.
            if (pulse.counted() - searchFrom > budget.effort
                || std::chrono::duration<double>(std::chrono::steady_clock::now() - searchStarted).count()
                    > budget.seconds)
                break;
            if (supply.kinds.size() == 1) {
                // With one kind, the total length gives a lower bound. Twelve pieces of 1000 with
                // a blade of 4 need 12048, and bars of 6000 offer 6004 each, so three bars cannot
                // be improved on. The small subtraction keeps an exact multiple from rounding up
                // to another bar.
                const double capacity = supply.kinds[0].width + blade;
                if (bars.bins.size() <= static_cast<size_t>(std::ceil(pieceLength / capacity - 1e-9)))
                    break;
            }
            // Bars are emptied one by one, the emptiest first and after a failure another of the emptiest few;
            // after four failures in a row, a few bars at a time are taken apart instead.
            std::vector<size_t> byFill(bars.bins.size());
            pulse.step(static_cast<long long>(byFill.size()) * 16);
            std::iota(byFill.begin(), byFill.end(), 0);
            std::stable_sort(byFill.begin(), byFill.end(), [&](size_t a, size_t b) {
                return bars.bins[a].load / bars.capacity(bars.bins[a].kind)
                    < bars.bins[b].load / bars.capacity(bars.bins[b].kind);
            });
            // Drawing among the four emptiest avoids repeating the attempt that just failed.
            const size_t pick = failures == 0 ? 0 : random() % std::min<size_t>(byFill.size(), 4);
            // Once the failures reach four they are not reset, so the remaining attempts for this
            // order all go to repackSome().
            if (failures < 4 && bars.eliminate(byFill[pick], random))
                failures = 0;
            else if (failures < 4)
                ++failures;
            else
                bars.repackSome(random, stock);
        }
        // A requested stock order is kept as it is; only a free choice of stock may be changed
        // afterwards.
        if (supply.order.empty())
            bars.shorten();
        const bool better = !any || bars.unplaced.size() < best.unplaced.size()
            || (bars.unplaced.size() == best.unplaced.size() && bars.stockLength() < best.stockLength() - Tolerance);
        if (better) {
            best = std::move(bars);
            any = true;
        }
    }

    // Fullest bars first, in the order that the stock is taken, so that equal bars come together.
    const std::vector<int> &taken = orders.front();
    const auto rank = [&](int kind) { return std::find(taken.begin(), taken.end(), kind) - taken.begin(); };
    std::stable_sort(best.bins.begin(), best.bins.end(), [&](const Bin &a, const Bin &b) {
        return rank(a.kind) != rank(b.kind) ? rank(a.kind) < rank(b.kind) : a.load > b.load;
    });
    for (const Bin &bin : best.bins) {
        Layout layout;
        layout.stock = bin.kind;
        std::vector<int> pieces = bin.items;
        std::stable_sort(pieces.begin(), pieces.end(), [&](int a, int b) { return items[a].width > items[b].width; });
        const double length = supply.kinds[bin.kind].width;
        double x = 0;
        for (const int item : pieces) {
            const double w = items[item].width;
            layout.pieces.push_back({item, {x, 0, w, 0}, false});
            // A piece flush with the end needs no cut. Otherwise the cut lies in the middle of the
            // blade's path, narrowed to what is there: on a bar of 1000 with a blade of 4, a piece
            // ending at 997 leaves 3 and is cut at 998.5.
            const double gap = length - x - w;
            if (gap > Tolerance)
                layout.cuts.push_back({x + w + std::min(blade, gap) / 2, 0, x + w + std::min(blade, gap) / 2, 0});
            x += w + blade;
        }
        // When the last cut consumed the end, x lies at or beyond the length and no leftover is
        // recorded.
        if (length - x > Tolerance)
            layout.leftovers.push_back({x, 0, length - x, 0});
        packing.layouts.push_back(std::move(layout));
    }
    packing.unplaced = best.unplaced;
    return packing;
}

} // namespace planner

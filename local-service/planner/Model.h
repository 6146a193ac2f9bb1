#pragma once

#include "planner/Planner.h"

#include <algorithm>
#include <functional>
#include <vector>

// What the packers work on: plain sizes, free of the request's wording.
namespace planner {

// Sizes closer than this are equal; it absorbs the rounding of sums of decimal lengths.
inline constexpr double Tolerance = 1e-7;

// One piece to cut, already turned into its cut size.
struct Item
{
    int line = 0; // the request piece it comes from
    double width = 0;
    double height = 0; // 0 for bars
    bool rotatable = false;
};

// One kind of stock that may be cut: its usable size after the trims and its supply.
struct StockKind
{
    int line = 0; // the request sheet it comes from
    double width = 0; // usable, for bars the usable length
    double height = 0;
    int count = 0;
};

struct Rect
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// A cut from (x1, y1) to (x2, y2).
struct Cut
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

struct Placement
{
    int item = 0; // index into the items
    Rect rect;
    bool rotated = false;
};

// One cut stock sheet or bar. Coordinates are relative to the usable area, with the pieces gathered at the origin;
// the caller turns them into the sheet's own corner.
struct Layout
{
    int stock = 0; // index into the stock kinds
    std::vector<Placement> pieces;
    std::vector<Rect> leftovers; // the uncut rest, pieces kept a blade's width off
    std::vector<Cut> cuts; // in the order that a saw follows
};

// The order in which stock kinds are taken when a new sheet is needed, or empty for "least waste".
struct Supply
{
    std::vector<StockKind> kinds;
    std::vector<int> order; // indices into kinds; empty: choose what wastes least
};

// Tells the packer how far it is; returns false to stop it.
using Tick = std::function<bool(double done)>;

// Beats the tick every so many steps of work, so that a cancel is heard within a fraction of a second however large
// the job. Counted in steps, never in time, so that it cannot change a plan. Throws Cancelled.
class Pulse
{
public:
    // Steps of the innermost loops: a few milliseconds of work.
    static constexpr long long Steps = 1 << 20;

    explicit Pulse(const Tick &tick, long long every = Steps)
        : tick_(tick)
        , every_(every)
        , due_(every)
    {
    }

    void report(double done)
    {
        reach(done);
        beat();
    }

    // How far the work is, told at the next beat.
    void reach(double done) { done_ = std::max(done_, done); }

    void step(long long steps = 1)
    {
        counted_ += steps;
        due_ -= steps;
        if (due_ <= 0)
            beat();
    }

    // Steps counted so far: a measure of work that is the same on any machine.
    long long counted() const { return counted_; }

private:
    void beat()
    {
        due_ = every_;
        if (tick_ && !tick_(done_))
            throw Cancelled();
    }

    const Tick &tick_;
    long long every_;
    long long due_;
    long long counted_ = 0;
    double done_ = 0;
};

// How much a packer may search for a better plan; it always finishes the plan it has. The effort counts regions
// tried, so the same request gives the same plan on any machine and under any load; the time only guards against
// a machine far slower than foreseen.
struct Budget
{
    long long effort = 100'000'000;
    double seconds = 1.8;
};

struct Packing
{
    std::vector<Layout> layouts;
    std::vector<int> unplaced; // indices into the items
};

} // namespace planner

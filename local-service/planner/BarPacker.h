#pragma once

#include "planner/Model.h"

namespace planner {

// Cuts bars into lengths, a blade's width apart: best fit by decreasing length, then a search that empties bars by
// moving and swapping pieces. No bar keeps a rest shorter than `shortestRest` unless nothing is left of it.
// Deterministic for the same input.
Packing packBars(const std::vector<Item> &items, const Supply &supply, double blade, double shortestRest,
                 const Tick &tick, Budget budget = {});

} // namespace planner

#pragma once

#include "planner/Model.h"

namespace planner {

// Packs boards onto sheets with guillotine cuts only, a blade's width apart, and then searches the order of the
// pieces for a packing with fewer sheets and less waste. Deterministic for the same input.
Packing packSheets(const std::vector<Item> &items, const Supply &supply, double blade, const Tick &tick,
                   Budget budget = {});

} // namespace planner

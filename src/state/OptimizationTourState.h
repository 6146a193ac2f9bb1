#pragma once

// While the guided tour runs, screens hold back their own pop-ups.
struct OptimizationTourState
{
    static inline bool active = false;
};

#include "planner/Planner.h"

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Optimizar": a route close to the shortest. Exact (Held-Karp over the directed distances) up to 15
// entries; above, 2-opt, 3-opt and Or-opt moves under iterated local search for a time budget of
// 100 ms per 1,000 entries, finished on the directed distances when they are not symmetric. The
// result is never longer than the order given.
#include <chrono>

#include "online/route_order.h"

namespace wayloom {

inline constexpr int ExactRouteLimit = 15;

std::chrono::milliseconds OptimiserBudget(int n);

// `start` is the order to improve (any order beginning with row 0, ending with row n - 1 for a fixed
// end). An empty result means it was stopped.
RouteOrder OptimiseRoute(const RouteMatrix& matrix, RouteShape shape, const RouteOrder& start,
                         std::chrono::milliseconds budget, const StopQuery& stop = {});

}  // namespace wayloom

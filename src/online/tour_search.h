// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The heuristic half of "Optimizar": iterated local search over the route as a closed tour with
// symmetric costs (each pair's two directions summed). Moves are sequential 2-opt and 3-opt moves
// (two Lin-Kernighan steps, judged before any flip) and Or-opt segment moves over each city's nearest
// neighbours; kicks are double bridges inside a stretch of the tour, kept when no longer.
#include <chrono>

#include "online/route_order.h"

namespace wayloom {

// `start` is any order of the shape; the result keeps row 0 first (and row n - 1 last for a fixed
// end). An empty result means `stop` asked to end.
RouteOrder SearchTour(const RouteMatrix& matrix, RouteShape shape, const RouteOrder& start,
                      std::chrono::steady_clock::time_point deadline, const StopQuery& stop);

}  // namespace wayloom

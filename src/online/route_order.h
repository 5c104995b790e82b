// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Orders of the entries into a short route. Row 0 always starts the route; a loop returns to it, a
// fixed end keeps the last row last, a free end stops anywhere.
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace wayloom {

enum class RouteShape { Loop, FreeEnd, FixedEnd };

// Whole metres, d[i * n + j] from row i to row j (not always symmetric for road distances).
struct RouteMatrix {
    int n = 0;
    std::vector<std::int32_t> d;
    std::int32_t at(int from, int to) const { return d[static_cast<std::size_t>(from) * n + to]; }
};

// An order of all n rows beginning with row 0 (the loop's return is implied).
using RouteOrder = std::vector<int>;

// Escape, asked between steps of the work; true stops it.
using StopQuery = std::function<bool()>;

// Length of the order: the legs between consecutive rows, plus the way back to row 0 for a loop.
std::int64_t RouteLength(const RouteMatrix& matrix, const RouteOrder& order, RouteShape shape);

// Nearest neighbour from row 0: each step the nearest row not visited, the lowest row on ties; a
// fixed end is taken last. nullopt-free: an empty order means it was stopped.
RouteOrder NearestNeighbourOrder(const RouteMatrix& matrix, RouteShape shape, const StopQuery& stop = {});

struct SwapOutcome {
    RouteOrder order;
    bool stopped = false;  // Escape
    bool timedOut = false;  // ended by the deadline before the passes settled
};
// The swap passes over the nearest-neighbour route as the program always made them: each pair of
// positions judged by the four legs around them (the middle leg left out for straight-line
// distances), at most min(n, 1000) passes with an exchange, until the deadline.
SwapOutcome SwapPasses(const RouteMatrix& matrix, RouteOrder order, RouteShape shape, bool straightLine,
                       std::chrono::steady_clock::time_point deadline, const StopQuery& stop = {});

// What "Auto Ruta" applies: the swap passes' route unless the nearest-neighbour route or the order
// it started from is shorter, then the shortest of those (the passes judge an exchange of distant
// positions by four of its eight legs, and on large itineraries lengthen the route).
struct RoutePlan {
    RouteOrder order;
    bool stopped = false;
    bool timedOut = false;
};
RoutePlan PlanRoute(const RouteMatrix& matrix, RouteShape shape, bool straightLine, std::chrono::milliseconds passBudget,
                    const StopQuery& stop = {});

}  // namespace wayloom

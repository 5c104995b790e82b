// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/route_order.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace wayloom {

// Sums in 64 bits, so many 32-bit legs cannot overflow; an order of zero or one row has length 0.
// Example: the loop 0 2 1 is d(0,2) + d(2,1) + d(1,0).
std::int64_t RouteLength(const RouteMatrix& matrix, const RouteOrder& order, RouteShape shape) {
    std::int64_t length = 0;
    for (std::size_t k = 1; k < order.size(); ++k) length += matrix.at(order[k - 1], order[k]);
    if (shape == RouteShape::Loop && order.size() > 1) length += matrix.at(order.back(), order.front());
    return length;
}

RouteOrder NearestNeighbourOrder(const RouteMatrix& matrix, RouteShape shape, const StopQuery& stop) {
    // Visited outranks every real distance and Last sits just below it, so a fixed end is chosen
    // only once every other row is visited.
    constexpr std::int32_t Visited = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Last = Visited - 1;
    const int n = matrix.n;
    const int fixedEnd = shape == RouteShape::FixedEnd ? n - 1 : -1;
    std::vector<bool> visited(static_cast<std::size_t>(n), false);
    RouteOrder order{0};
    order.reserve(static_cast<std::size_t>(n));
    int current = 0;
    for (int k = 1; k < n; ++k) {
        int best = -1;
        std::int32_t bestDistance = Visited;
        // Row 0 is never a candidate, since it is the start.
        for (int m = 1; m < n; ++m) {
            if (m == current) continue;
            std::int32_t w = visited[static_cast<std::size_t>(m)] ? Visited
                             : (m == fixedEnd || current == fixedEnd) ? Last
                                                                      : matrix.at(current, m);
            // best < 0 takes the first candidate even if it is visited; strict < then keeps the
            // lowest row on ties.
            if (best < 0 || w < bestDistance) {
                best = m;
                bestDistance = w;
            }
        }
        visited[static_cast<std::size_t>(best)] = true;
        order.push_back(best);
        current = best;
        // Asked once a step; an empty order tells the caller it was stopped.
        if (stop && stop()) return {};
    }
    return order;
}

SwapOutcome SwapPasses(const RouteMatrix& matrix, RouteOrder order, RouteShape shape, bool straightLine,
                       std::chrono::steady_clock::time_point deadline, const StopQuery& stop) {
    const int n = matrix.n;
    // R with the return to the start of a loop: R[n] = 0.
    std::vector<int> r = order;
    if (shape == RouteShape::Loop) r.push_back(0);
    // e is one past the last movable position: n - 1 keeps a fixed end in place, while for a free
    // end position n - 1 moves and has no leg after it.
    const int e = shape == RouteShape::FixedEnd ? n - 1 : n;
    const bool open = shape == RouteShape::FreeEnd;
    const auto d = [&](int from, int to) -> std::int64_t { return matrix.at(from, to); };
    SwapOutcome outcome;
    const int passLimit = std::min(n, 1000);
    for (int pass = 0; pass < passLimit; ++pass) {
        bool exchanged = false;
        for (int a = 1; a <= e - 2; ++a) {
            // Checked before each a; a pass cut short keeps the swaps it already made.
            if (std::chrono::steady_clock::now() > deadline) {
                outcome.timedOut = true;
                break;
            }
            // p cannot change while b runs, since only positions a and later swap; x is read again
            // for each b because r[a] may just have been swapped.
            const int p = r[static_cast<std::size_t>(a - 1)];
            for (int b = a + 1; b <= e - 1; ++b) {
                const int x = r[static_cast<std::size_t>(a)];
                const int y = r[static_cast<std::size_t>(b)];
                // The legs compared are exact only for b = a + 1: r = 0 x y z gives kept d(0,x) +
                // d(x,y) + d(y,z) against swapped d(0,y) + d(y,x) + d(x,z); for wider pairs the
                // legs beside b are left out.
                const bool toZ = !(open && b + 1 == e);
                const int z = toZ ? r[static_cast<std::size_t>(b + 1)] : 0;
                std::int64_t kept = d(p, x), swapped = d(p, y);
                if (!straightLine) {
                    kept += d(x, y);
                    swapped += d(y, x);
                }
                if (toZ) {
                    kept += d(y, z);
                    swapped += d(x, z);
                }
                if (swapped < kept) {
                    std::swap(r[static_cast<std::size_t>(a)], r[static_cast<std::size_t>(b)]);
                    exchanged = true;
                }
            }
        }
        // A pass without an exchange has settled; Escape is asked only between whole passes.
        if (outcome.timedOut || !exchanged) break;
        if (stop && stop()) {
            outcome.stopped = true;
            return outcome;
        }
    }
    // Drops the loop's appended return to row 0.
    r.resize(static_cast<std::size_t>(n));
    outcome.order = std::move(r);
    return outcome;
}

RoutePlan PlanRoute(const RouteMatrix& matrix, RouteShape shape, bool straightLine, std::chrono::milliseconds passBudget,
                    const StopQuery& stop) {
    RoutePlan plan;
    RouteOrder nearest = NearestNeighbourOrder(matrix, shape, stop);
    if (nearest.empty()) {
        plan.stopped = true;
        return plan;
    }
    SwapOutcome swapped =
        SwapPasses(matrix, nearest, shape, straightLine, std::chrono::steady_clock::now() + passBudget, stop);
    if (swapped.stopped) {
        plan.stopped = true;
        return plan;
    }
    plan.timedOut = swapped.timedOut;
    // The identity order 0 .. n - 1 keeps row 0 first and, for a fixed end, row n - 1 last.
    RouteOrder start(static_cast<std::size_t>(matrix.n));
    std::iota(start.begin(), start.end(), 0);
    plan.order = std::move(swapped.order);
    // Nearest neighbour is tried first, then the identity order; strict < keeps the swapped order
    // on ties.
    for (RouteOrder* other : {&nearest, &start})
        if (RouteLength(matrix, *other, shape) < RouteLength(matrix, plan.order, shape)) plan.order = *other;
    return plan;
}

}  // namespace wayloom

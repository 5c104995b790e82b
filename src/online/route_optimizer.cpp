// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/route_optimizer.h"

#include <limits>

#include "online/route_polish.h"
#include "online/tour_search.h"

namespace wayloom {

namespace {

using Clock = std::chrono::steady_clock;
// A quarter of the largest value, so adding a closing leg to an end that was never reached, in the
// final choice, cannot overflow.
constexpr std::int64_t Infinite = std::numeric_limits<std::int64_t>::max() / 4;

// Subset dynamic programme: cost[mask, j] is the shortest path from row 0 through exactly the rows
// in mask that ends at row j + 1, and from[mask, j] is the row before it. For 15 rows of a loop,
// free is 14, giving 16,384 masks and 229,376 entries.
RouteOrder HeldKarp(const RouteMatrix& matrix, RouteShape shape) {
    const int n = matrix.n;
    // With two rows or fewer, the only order starting with row 0 is the rows in turn.
    if (n <= 2) {
        RouteOrder order;
        for (int i = 0; i < n; ++i) order.push_back(i);
        return order;
    }
    // Rows 1 .. n - 1 are the bits; with a fixed end row n - 1 is added after the others.
    const int free = shape == RouteShape::FixedEnd ? n - 2 : n - 1;
    const std::size_t masks = std::size_t{1} << free;
    std::vector<std::int64_t> cost(masks * free, Infinite);
    std::vector<std::int8_t> from(masks * free, -1);
    const auto at = [free](std::size_t mask, int j) { return mask * free + static_cast<std::size_t>(j); };
    // Paths of one free row go straight from row 0.
    for (int j = 0; j < free; ++j) cost[at(std::size_t{1} << j, j)] = matrix.at(0, j + 1);
    // A mask only grows into larger masks, so counting up finishes every path before it is
    // extended.
    for (std::size_t mask = 1; mask < masks; ++mask)
        for (int j = 0; j < free; ++j) {
            const std::int64_t here = cost[at(mask, j)];
            // Only paths that exist are extended: row j must be in the mask and already reached.
            if (!(mask >> j & 1) || here >= Infinite) continue;
            for (int k = 0; k < free; ++k) {
                if (mask >> k & 1) continue;
                const std::size_t next = mask | std::size_t{1} << k;
                const std::int64_t c = here + matrix.at(j + 1, k + 1);
                if (c < cost[at(next, k)]) {
                    cost[at(next, k)] = c;
                    from[at(next, k)] = static_cast<std::int8_t>(j);
                }
            }
        }
    // The cheapest full path after its closing leg: back to row 0 for a loop, on to row n - 1 for
    // a fixed end, nothing for a free end.
    const std::size_t full = masks - 1;
    int last = 0;
    std::int64_t best = Infinite;
    for (int j = 0; j < free; ++j) {
        std::int64_t c = cost[at(full, j)];
        if (shape == RouteShape::Loop) c += matrix.at(j + 1, 0);
        if (shape == RouteShape::FixedEnd) c += matrix.at(j + 1, n - 1);
        if (c < best) {
            best = c;
            last = j;
        }
    }
    RouteOrder reversed;
    if (shape == RouteShape::FixedEnd) reversed.push_back(n - 1);
    // Walks the predecessors back from the chosen end, clearing each row's bit; the first row's
    // from is -1, but its mask is empty by then. Example: full = 0b11 with last = 1 pushes row 2,
    // then row 1, then 0, reversed to 0 1 2.
    for (std::size_t mask = full; mask;) {
        reversed.push_back(last + 1);
        const int previous = from[at(mask, last)];
        mask &= ~(std::size_t{1} << last);
        last = previous;
    }
    reversed.push_back(0);
    return RouteOrder(reversed.rbegin(), reversed.rend());
}

}  // namespace

// At least 10 ms, else n / 10 ms: 2,000 entries get 200 ms, 50 entries get 10 ms.
std::chrono::milliseconds OptimiserBudget(int n) { return std::chrono::milliseconds(std::max(10, n / 10)); }

RouteOrder OptimiseRoute(const RouteMatrix& matrix, RouteShape shape, const RouteOrder& start,
                         std::chrono::milliseconds budget, const StopQuery& stop) {
    if (matrix.n <= ExactRouteLimit) return HeldKarp(matrix, shape);
    if (shape == RouteShape::FixedEnd && matrix.n < 4) return start;
    const Clock::time_point begun = Clock::now();
    const bool symmetric = IsSymmetric(matrix);
    // The directed finish gets a tenth of the time.
    const Clock::duration searching = symmetric ? Clock::duration(budget) : Clock::duration(budget) * 9 / 10;
    RouteOrder found = SearchTour(matrix, shape, start, begun + searching, stop);
    // An empty tour means the stop query fired during the search.
    if (found.empty()) return {};
    if (!symmetric) PolishDirected(matrix, shape, found, begun + budget);
    // Strict comparison, so on a tie the given order is returned.
    return RouteLength(matrix, found, shape) < RouteLength(matrix, start, shape) ? found : start;
}

}  // namespace wayloom

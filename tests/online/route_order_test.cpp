// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/route_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "online/route_optimizer.h"
#include "support/tsplib.h"

namespace wayloom {
namespace {

using Clock = std::chrono::steady_clock;

// Points on a line: |a - b| apart.
RouteMatrix Line(std::vector<int> at) {
    const int n = static_cast<int>(at.size());
    RouteMatrix m{n, std::vector<std::int32_t>(static_cast<std::size_t>(n) * n)};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) m.d[static_cast<std::size_t>(i) * n + j] = std::abs(at[i] - at[j]);
    return m;
}

TEST(RouteOrder, NearestNeighbourAndPassesOrderSmallRoutesAsAlways) {
    const struct {
        std::vector<int> at;
        RouteShape shape;
        RouteOrder order;
    } cases[] = {
        {{0, 3000, 1000, 2000}, RouteShape::Loop, {0, 2, 3, 1}},          // rows at 0, 1, 2, 3 km
        {{0, 5, -5, 7}, RouteShape::FreeEnd, {0, 1, 3, 2}},               // a tie: the higher row first
        {{0, 1000, 10, 20}, RouteShape::FixedEnd, {0, 2, 1, 3}},          // the last row stays last
        {{0, 1, 2}, RouteShape::FixedEnd, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        const RouteMatrix m = Line(c.at);
        const RoutePlan plan = PlanRoute(m, c.shape, true, std::chrono::seconds(5));
        EXPECT_EQ(plan.order, c.order);
        EXPECT_FALSE(plan.timedOut);
    }
    EXPECT_EQ(NearestNeighbourOrder(Line({0, 5, -5, 7}), RouteShape::Loop), (RouteOrder{0, 1, 3, 2}));
}

TEST(RouteOrder, EscapeStopsTheConstruction) {
    int asked = 0;
    EXPECT_TRUE(NearestNeighbourOrder(Line({0, 1, 2, 3}), RouteShape::Loop, [&] { return ++asked == 2; }).empty());
}

// The passes judge an exchange of distant positions by four of its eight legs: on large
// itineraries they lengthen the route. The command keeps the shortest of the three orders.
TEST(RouteOrder, CommandIsNeverLongerThanNearestNeighbourOnTsplib) {
    int read = 0;
    for (const test::TsplibInstance& instance : test::TsplibInstances) {
        const std::optional<RouteMatrix> m = test::ReadTsplib(std::string(WAYLOOM_TSPLIB_FOLDER) + "/" + instance.name + ".tsp");
        if (!m) continue;
        ++read;
        for (const RouteShape shape : {RouteShape::Loop, RouteShape::FreeEnd, RouteShape::FixedEnd}) {
            const RoutePlan plan = PlanRoute(*m, shape, true, std::chrono::milliseconds(300));
            ASSERT_EQ(plan.order.size(), static_cast<std::size_t>(m->n));
            EXPECT_LE(RouteLength(*m, plan.order, shape), RouteLength(*m, NearestNeighbourOrder(*m, shape), shape))
                << instance.name;
            if (shape == RouteShape::FixedEnd) {
                EXPECT_EQ(plan.order.back(), m->n - 1);
            }
        }
    }
    if (read == 0) GTEST_SKIP() << "no TSPLIB instances at " << WAYLOOM_TSPLIB_FOLDER;
}

std::int64_t BruteForce(const RouteMatrix& m, RouteShape shape) {
    RouteOrder middle(static_cast<std::size_t>(shape == RouteShape::FixedEnd ? m.n - 2 : m.n - 1));
    std::iota(middle.begin(), middle.end(), 1);
    std::int64_t best = INT64_MAX;
    do {
        RouteOrder order{0};
        order.insert(order.end(), middle.begin(), middle.end());
        if (shape == RouteShape::FixedEnd) order.push_back(m.n - 1);
        best = std::min(best, RouteLength(m, order, shape));
    } while (std::next_permutation(middle.begin(), middle.end()));
    return best;
}

TEST(RouteOptimiser, ExactOnSmallAsymmetricRoutesOfEveryShape) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> metres(1, 1000);
    for (const int n : {2, 3, 5, 8}) {
        RouteMatrix m{n, std::vector<std::int32_t>(static_cast<std::size_t>(n) * n)};
        for (auto& v : m.d) v = metres(random);
        for (const RouteShape shape : {RouteShape::Loop, RouteShape::FreeEnd, RouteShape::FixedEnd}) {
            if (shape == RouteShape::FixedEnd && n < 3) continue;
            RouteOrder start(static_cast<std::size_t>(n));
            std::iota(start.begin(), start.end(), 0);
            const RouteOrder best = OptimiseRoute(m, shape, start, std::chrono::milliseconds(10));
            ASSERT_EQ(best.size(), static_cast<std::size_t>(n));
            EXPECT_EQ(best.front(), 0);
            if (shape == RouteShape::FixedEnd) {
                EXPECT_EQ(best.back(), n - 1);
            }
            EXPECT_EQ(RouteLength(m, best, shape), BruteForce(m, shape)) << n;
        }
    }
}

TEST(RouteOptimiser, LargeRoutesKeepTheirEndsAndNeverGetLonger) {
    const std::optional<RouteMatrix> m = test::ReadTsplib(std::string(WAYLOOM_TSPLIB_FOLDER) + "/berlin52.tsp");
    if (!m) GTEST_SKIP();
    for (const RouteShape shape : {RouteShape::Loop, RouteShape::FreeEnd, RouteShape::FixedEnd}) {
        const RouteOrder start = NearestNeighbourOrder(*m, shape);
        const RouteOrder best = OptimiseRoute(*m, shape, start, std::chrono::milliseconds(50));
        RouteOrder sorted = best;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < m->n; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
        EXPECT_EQ(best.front(), 0);
        if (shape == RouteShape::FixedEnd) {
            EXPECT_EQ(best.back(), m->n - 1);
        }
        EXPECT_LT(RouteLength(*m, best, shape), RouteLength(*m, start, shape));
    }
}

// One-way costs: along the circle's numbering a leg costs its length, against it three times that.
// The search sums both directions, so only the directed finish can tell the two ways round apart.
TEST(RouteOptimiser, AsymmetricRoutesTakeTheCheapWayRound) {
    constexpr int n = 40;
    RouteMatrix m{n, std::vector<std::int32_t>(static_cast<std::size_t>(n) * n)};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double chord = 2000.0 * std::sin(3.141592653589793 * std::abs(i - j) / n);
            m.d[static_cast<std::size_t>(i) * n + j] = static_cast<std::int32_t>(std::lround(chord)) * (j > i ? 1 : 3);
        }
    RouteOrder around(static_cast<std::size_t>(n));
    std::iota(around.begin(), around.end(), 0);
    for (const RouteShape shape : {RouteShape::Loop, RouteShape::FreeEnd, RouteShape::FixedEnd}) {
        RouteOrder start = around;
        std::shuffle(start.begin() + 1, start.end() - (shape == RouteShape::FixedEnd ? 1 : 0), std::mt19937(3));
        // A budget that a loaded machine running the sanitized build still gives enough turns.
        const RouteOrder best = OptimiseRoute(m, shape, start, std::chrono::milliseconds(1000));
        ASSERT_EQ(best.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(best.front(), 0);
        if (shape == RouteShape::FixedEnd) {
            EXPECT_EQ(best.back(), n - 1);
        }
        EXPECT_EQ(RouteLength(m, best, shape), RouteLength(m, around, shape)) << static_cast<int>(shape);
    }
}

}  // namespace
}  // namespace wayloom

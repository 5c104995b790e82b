// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/track_simplify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/distance.h"

namespace wayloom {
namespace {

using Indices = std::vector<std::size_t>;
constexpr double Metres = SphereRadius * DegreesToRadians / 1000;  // metres in a thousandth of a degree

// Points on a grid of thousandths of a degree at the equator (about 111 m a step): {east, north}.
std::vector<LatLon> Grid(std::initializer_list<std::pair<double, double>> steps) {
    std::vector<LatLon> points;
    for (const auto& [east, north] : steps) points.push_back({north / 1000, east / 1000});
    return points;
}

TEST(TrackSimplify, FewPointsAreAllKept) {
    const std::vector<LatLon> five = Grid({{0, 0}, {1, 3}, {2, 0}, {3, 3}, {4, 0}});
    EXPECT_EQ(SimplifyTrack(five, 5), (Indices{0, 1, 2, 3, 4}));
    EXPECT_EQ(SimplifyTrack(five, 1000), (Indices{0, 1, 2, 3, 4}));
    EXPECT_EQ(SimplifyTrack(std::span(five).first(2), 2), (Indices{0, 1}));
    EXPECT_EQ(SimplifyTrack(std::span(five).first(1), 2), (Indices{0}));
    EXPECT_EQ(SimplifyTrack({}, 2), Indices{});
    // A count below two keeps the two ends.
    EXPECT_EQ(SimplifyTrack(five, 0), (Indices{0, 4}));
}

// Shapes whose best answer is plain: the corners.
TEST(TrackSimplify, KeepsTheCornersOfHandMadeShapes) {
    const struct {
        const char* shape;
        std::vector<LatLon> points;
        std::size_t count;
        Indices kept;
    } cases[] = {
        {"an L", Grid({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}), 3, {0, 3, 6}},
        {"a W", Grid({{0, 4}, {0.5, 2}, {1, 0}, {1.5, 2}, {2, 4}, {2.5, 2}, {3, 0}, {3.5, 2}, {4, 4}}), 5,
         {0, 2, 4, 6, 8}},
        {"a hairpin with a noisy return", Grid({{0, 0}, {2, 0}, {4, 0}, {4, 1}, {2, 1.01}, {0, 0.99}}), 4, {0, 2, 3, 5}},
        {"a square loop back to its start",
         Grid({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}), 5, {0, 2, 4, 6, 8}},
    };
    for (const auto& c : cases) {
        const Indices kept = SimplifyTrack(c.points, c.count);
        EXPECT_EQ(kept, c.kept) << c.shape;
        EXPECT_LE(GreatestDeviation(c.points, kept), 0.02 * Metres) << c.shape;
    }
}

TEST(TrackSimplify, RepeatedPointsKeepOnlyTheEnds) {
    const std::vector<LatLon> same(50, LatLon{45.5, 7.25});
    EXPECT_EQ(SimplifyTrack(same, 10), (Indices{0, 49}));
    EXPECT_EQ(GreatestDeviation(same, Indices{0, 49}), 0);
    // Repeats on a line with one bend: the bend is kept once, the repeats add nothing.
    const std::vector<LatLon> bend = Grid({{0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}, {2, 0}, {2, 0}});
    const Indices kept = SimplifyTrack(bend, 6);
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(GreatestDeviation(bend, kept), 0);
}

// A closed loop: the segment between its two ends has no length, so every point is measured from
// the start, and the farthest point is the first kept.
TEST(TrackSimplify, ClosedLoopMeasuresFromItsStart) {
    const std::vector<LatLon> loop = Grid({{0, 0}, {3, 0}, {3, 4}, {0, 4}, {0, 0}});
    EXPECT_NEAR(GreatestDeviation(loop, Indices{0, 4}), 5 * Metres, 1e-6);
    EXPECT_EQ(SimplifyTrack(loop, 3), (Indices{0, 2, 4}));
}

// Worked out by hand at the equator, where a thousandth of a degree either way is the same length.
TEST(TrackSimplify, GreatestDeviationByHand) {
    const std::vector<LatLon> points = Grid({{0, 0}, {0.5, 1}, {1, 0}, {3, 0}});
    // The point off the first segment stands 1 step from it; the one beyond the second segment's
    // end (kept {0, 2}: point 3 is not between) does not count.
    EXPECT_NEAR(GreatestDeviation(points, Indices{0, 2, 3}), Metres, 1e-6);
    // Clamped to the segment's end: point 2 lies past the segment 0..1's end.
    const std::vector<LatLon> past = Grid({{0, 0}, {2, 0}, {1, 0}});
    EXPECT_NEAR(GreatestDeviation(past, Indices{0, 2}), Metres, 1e-6);
    // Away from the equator the east-west step shrinks with the cosine of the latitude.
    const std::vector<LatLon> north = {{60, 0}, {60.0005, 0.001}, {60, 0.002}};
    EXPECT_NEAR(GreatestDeviation(north, Indices{0, 2}), 0.5 * Metres, 1e-3);
}

// On a winding line, more points fit it better, the ends always kept.
TEST(TrackSimplify, MorePointsFitBetter) {
    std::vector<LatLon> wave;
    for (int i = 0; i < 2000; ++i) wave.push_back({0.01 * std::sin(i / 40.0), i * 0.0001});
    double previous = INFINITY;
    for (const std::size_t count : {2u, 10u, 48u, 200u}) {
        const Indices kept = SimplifyTrack(wave, count);
        ASSERT_LE(kept.size(), count);
        EXPECT_EQ(kept.front(), 0u);
        EXPECT_EQ(kept.back(), wave.size() - 1);
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
        const double deviation = GreatestDeviation(wave, kept);
        EXPECT_LT(deviation, previous) << count;
        previous = deviation;
    }
}

// East along the equator, swinging north and south by less and less: splitting the worst segment
// first takes one point at a time there, each split measuring nearly the whole track. The search,
// bounded in work, still does as well as keeping the largest swings.
TEST(TrackSimplify, AShrinkingZigzagDoesAsWellAsKeepingItsLargestSwings) {
    const std::size_t n = 200000, count = 1000;
    std::vector<LatLon> zigzag(n);
    for (std::size_t i = 1; i + 1 < n; ++i)
        zigzag[i] = {(i % 2 ? 0.01 : -0.01) * static_cast<double>(n - i) / n, i * 0.00001};
    zigzag.back() = {0, (n - 1) * 0.00001};
    Indices largest(count - 1);
    for (std::size_t i = 0; i < largest.size(); ++i) largest[i] = i;
    largest.push_back(n - 1);

    const Indices kept = SimplifyTrack(zigzag, count);
    ASSERT_LE(kept.size(), count);
    EXPECT_EQ(kept.front(), 0u);
    EXPECT_EQ(kept.back(), n - 1);
    EXPECT_LE(GreatestDeviation(zigzag, kept), GreatestDeviation(zigzag, largest) * 1.002);
}

}  // namespace
}  // namespace wayloom

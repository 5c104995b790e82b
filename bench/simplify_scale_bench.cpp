// SPDX-License-Identifier: GPL-3.0-or-later
// Track simplification on very long tracks: a zig-zag whose swing shrinks along it (splitting the
// worst segment first peels one point off at a time there) against a random walk of as many
// points, both thinned to the same count; prints each time, each greatest deviation and the ratio
// of the times (the goal: the zig-zag within 3 times the random walk). The times are the thread's
// processor time, which other work on a shared machine does not stretch, beside the wall-clock time.
//   simplify_scale_bench [--points COUNT] [--entries N]
#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "model/distance.h"
#include "model/track_simplify.h"

namespace {

using namespace wayloom;
using Clock = std::chrono::steady_clock;

constexpr double MetresPerDegree = SphereRadius * DegreesToRadians;

// East along the equator, a metre a point, swinging north and south by 1 km at the start and by
// almost nothing at the end; the ends lie on the equator.
std::vector<LatLon> ShrinkingZigzag(std::size_t count) {
    std::vector<LatLon> points(count);
    const double swing = 1000 / MetresPerDegree;
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const double left = static_cast<double>(count - i) / static_cast<double>(count);
        points[i] = {(i % 2 ? swing : -swing) * left, static_cast<double>(i) / MetresPerDegree};
    }
    if (count > 1) points.back() = {0, static_cast<double>(count - 1) / MetresPerDegree};
    return points;
}

// Steps of a metre or so in random directions, from Madrid.
std::vector<LatLon> RandomWalk(std::size_t count) {
    std::mt19937_64 random(2024);
    std::normal_distribution<double> step(0, 1 / MetresPerDegree);
    std::vector<LatLon> points(count);
    LatLon at{40.4168, -3.7038};
    for (LatLon& point : points) {
        point = at;
        at.lat += step(random);
        at.lon += step(random) / std::cos(at.lat * DegreesToRadians);
    }
    return points;
}

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Figures {
    double seconds = 0;  // processor time
    double wall = 0;
    double deviation = 0;
    std::size_t kept = 0;
};

Figures Time(const std::vector<LatLon>& points, std::size_t entries) {
    const Clock::time_point start = Clock::now();
    const double processor = ProcessorSeconds();
    const std::vector<std::size_t> kept = SimplifyTrack(points, entries);
    const double seconds = ProcessorSeconds() - processor;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {seconds, wall, GreatestDeviation(points, kept), kept.size()};
}

void Print(const char* track, std::size_t count, const Figures& figures) {
    std::printf("%-16s %10zu %6zu %10.2f %10.2f %14.3f\n", track, count, figures.kept, figures.seconds, figures.wall,
                figures.deviation);
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 10'000'000, entries = 1000;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--points" && i + 1 < argc) count = std::strtoul(argv[++i], nullptr, 10);
        else if (argument == "--entries" && i + 1 < argc) entries = std::strtoul(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: %s [--points COUNT] [--entries N]\n", argv[0]);
            return 2;
        }
    }
    std::printf("%-16s %10s %6s %10s %10s %14s\n", "track", "points", "kept", "cpu s", "wall s", "deviation (m)");
    const Figures walk = Time(RandomWalk(count), entries);
    Print("random walk", count, walk);
    const Figures zigzag = Time(ShrinkingZigzag(count), entries);
    Print("shrinking zigzag", count, zigzag);
    std::printf("zigzag / random walk: %.2f (goal: 3 at most)\n", walk.seconds > 0 ? zigzag.seconds / walk.seconds : 0.0);
    return 0;
}

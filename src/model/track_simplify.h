// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A track thinned to a few of its points: those that keep the line through them closest to the
// whole track.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "base/progress_reporter.h"

namespace wayloom {

struct LatLon {
    double lat = 0;
    double lon = 0;
};

// The indices, ascending, of at most `count` (at least 2) of `points` to keep, the first and the
// last always among them, chosen so that the greatest distance of any point from the line through
// the kept points (GreatestDeviation) is as small as the search can make it. Every index when
// `count` reaches the number of points; fewer than `count` when the rest lie on the line already.
std::vector<std::size_t> SimplifyTrack(std::span<const LatLon> points, std::size_t count);
// The same, its progress shown on `progress` and Escape looked for there (a long track takes
// seconds): nothing when Escape stopped it.
std::optional<std::vector<std::size_t>> SimplifyTrack(std::span<const LatLon> points, std::size_t count,
                                                      ProgressReporter& progress);

// The greatest distance, in metres, of a point from the segment between the kept points around it;
// each segment measured on a local flat projection around it, the distance clamped to the segment's
// ends (a segment of zero length measures the distance from its point). `kept` ascending, holding
// the first and the last point.
double GreatestDeviation(std::span<const LatLon> points, std::span<const std::size_t> kept);

}  // namespace wayloom

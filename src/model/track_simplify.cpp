// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/track_simplify.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "model/distance.h"

namespace wayloom {

namespace {

constexpr double MetresPerDegree = SphereRadius * DegreesToRadians;

// A segment on a flat projection around it, in metres from its first point.
class SegmentFrame {
public:
    SegmentFrame(const LatLon& a, const LatLon& b)
        : origin_(a), kx_(std::cos((a.lat + b.lat) / 2 * DegreesToRadians) * MetresPerDegree) {
        dx_ = east(b);
        dy_ = north(b);
        length2_ = dx_ * dx_ + dy_ * dy_;
    }

    // The squared distance of p from the segment, clamped to its ends.
    double distance2(const LatLon& p) const {
        double x = east(p), y = north(p);
        if (length2_ > 0) {
            const double t = std::clamp((x * dx_ + y * dy_) / length2_, 0.0, 1.0);
            x -= t * dx_;
            y -= t * dy_;
        }
        return x * x + y * y;
    }

private:
    double east(const LatLon& p) const {
        double degrees = p.lon - origin_.lon;
        if (degrees > 180) degrees -= 360;  // the short way across the antimeridian
        else if (degrees < -180) degrees += 360;
        return degrees * kx_;
    }
    double north(const LatLon& p) const { return (p.lat - origin_.lat) * MetresPerDegree; }

    LatLon origin_;
    double kx_;
    double dx_ = 0, dy_ = 0, length2_ = 0;
};

// The points strictly between first and last, and the one farthest from the segment first..last.
struct Span {
    std::size_t first = 0;
    std::size_t last = 0;
    std::size_t worst = 0;
    double deviation2 = 0;  // squared, metres

    bool operator<(const Span& other) const { return deviation2 < other.deviation2; }
};

Span MeasureSpan(std::span<const LatLon> points, std::size_t first, std::size_t last) {
    Span span{first, last, first, 0};
    const SegmentFrame frame(points[first], points[last]);
    for (std::size_t i = first + 1; i < last; ++i) {
        const double d = frame.distance2(points[i]);
        if (d > span.deviation2) {
            span.deviation2 = d;
            span.worst = i;
        }
    }
    return span;
}

// Douglas-Peucker by worst segment first, from the points `kept` already: the segment whose
// farthest point lies farthest is split at that point, until `count` points are kept or no point
// lies off the line.
std::vector<std::size_t> SplitWorstFirst(std::span<const LatLon> points, std::span<const std::size_t> start,
                                         std::size_t count) {
    std::vector<bool> kept(points.size(), false);
    std::priority_queue<Span> spans;
    for (std::size_t k = 0; k < start.size(); ++k) {
        kept[start[k]] = true;
        if (k > 0 && start[k] - start[k - 1] > 1) spans.push(MeasureSpan(points, start[k - 1], start[k]));
    }
    for (std::size_t keptCount = start.size(); keptCount < count && !spans.empty(); ++keptCount) {
        const Span span = spans.top();
        spans.pop();
        if (span.deviation2 <= 0) break;
        kept[span.worst] = true;
        if (span.worst - span.first > 1) spans.push(MeasureSpan(points, span.first, span.worst));
        if (span.last - span.worst > 1) spans.push(MeasureSpan(points, span.worst, span.last));
    }
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (kept[i]) indices.push_back(i);
    return indices;
}

// True when no point between first and last lies farther than sqrt(limit2) from their segment.
bool Within(std::span<const LatLon> points, std::size_t first, std::size_t last, double limit2) {
    const SegmentFrame frame(points[first], points[last]);
    for (std::size_t i = first + 1; i < last; ++i)
        if (frame.distance2(points[i]) > limit2) return false;
    return true;
}

// The fewest points the search finds for a line within sqrt(limit2) of every point: from each kept
// point, the farthest point it reaches within the limit (doubling the reach, then halving the gap)
// is kept next. Empty when that takes more than `count` points.
std::vector<std::size_t> ReachFarthest(std::span<const LatLon> points, double limit2, std::size_t count) {
    const std::size_t last = points.size() - 1;
    std::vector<std::size_t> kept{0};
    for (std::size_t from = 0; from < last;) {
        if (kept.size() >= count) return {};
        std::size_t reached = from + 1, probe = 2;
        for (; from + probe < last && Within(points, from, from + probe, limit2); probe *= 2) reached = from + probe;
        std::size_t missed = std::min(from + probe, last);
        if (missed == last && Within(points, from, last, limit2)) reached = last;
        while (reached < last && missed - reached > 1) {
            const std::size_t middle = reached + (missed - reached) / 2;
            (Within(points, from, middle, limit2) ? reached : missed) = middle;
        }
        kept.push_back(reached);
        from = reached;
    }
    return kept;
}

// Douglas-Peucker finds the few points of the worst bends first but can spend points badly, the
// farthest reach spends them evenly but cannot use its last few: the farthest reach at the
// smallest limit (a bisection) that needs no more than `count` points, topped up by splitting, is
// kept when it deviates less than Douglas-Peucker alone.
std::vector<std::size_t> BestOfBoth(std::span<const LatLon> points, std::size_t count) {
    const std::size_t ends[] = {0, points.size() - 1};
    std::vector<std::size_t> best = SplitWorstFirst(points, ends, count);
    double bestDeviation = GreatestDeviation(points, best);
    double low = 0, high = bestDeviation;
    std::vector<std::size_t> reach;
    while (high - low > high * 0.002) {
        const double limit = (low + high) / 2;
        std::vector<std::size_t> kept = ReachFarthest(points, limit * limit, count);
        if (kept.empty()) {
            low = limit;
        } else {
            reach = std::move(kept);
            high = limit;
        }
    }
    if (reach.empty()) return best;
    reach = SplitWorstFirst(points, reach, count);
    return GreatestDeviation(points, reach) < bestDeviation ? reach : best;
}

}  // namespace

std::vector<std::size_t> SimplifyTrack(std::span<const LatLon> points, std::size_t count) {
    count = std::max<std::size_t>(count, 2);
    if (points.size() <= count) {
        std::vector<std::size_t> all(points.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        return all;
    }
    return BestOfBoth(points, count);
}

double GreatestDeviation(std::span<const LatLon> points, std::span<const std::size_t> kept) {
    double worst2 = 0;
    for (std::size_t k = 1; k < kept.size(); ++k)
        worst2 = std::max(worst2, MeasureSpan(points, kept[k - 1], kept[k]).deviation2);
    return std::sqrt(worst2);
}

}  // namespace wayloom

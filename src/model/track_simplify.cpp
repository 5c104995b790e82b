// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/track_simplify.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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

// The work of one simplification, counted in points measured against a segment (what the split
// budget limits), with Escape looked for every so often and the progress shown pass by pass.
class Work {
public:
    explicit Work(ProgressReporter& progress) : progress_(progress) {}

    // Counts `points` measured.
    void spend(std::size_t points) {
        spent_ += points;
        sinceLook_ += points;
        if (sinceLook_ >= LookEvery) look();
    }
    // True once Escape stopped the search.
    bool stopped() const { return stopped_; }
    std::uint64_t spent() const { return spent_; }
    // A pass over the track begins, `done` passes of about `total` behind it; true when Escape stopped
    // the search.
    bool pass(std::uint64_t done, std::uint64_t total) {
        progress_.Report(total, done);
        look();
        return stopped_;
    }

private:
    static constexpr std::size_t LookEvery = std::size_t{1} << 18;  // a few milliseconds of measuring

    void look() {
        sinceLook_ = 0;
        stopped_ = stopped_ || progress_.PumpMessages(true);
    }

    ProgressReporter& progress_;
    std::uint64_t spent_ = 0;
    std::size_t sinceLook_ = 0;
    bool stopped_ = false;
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

// What splitting by worst segment may measure: as much as halving the track down to `count` pieces
// several times over. Real tracks split near their middles and stay well within it.
std::uint64_t SplitBudget(std::size_t points, std::size_t count) {
    return std::uint64_t{4} * points * static_cast<std::uint64_t>(std::bit_width(count));
}

// Douglas-Peucker by worst segment first, from the points `kept` already: the segment whose
// farthest point lies farthest is split at that point, until `count` points are kept or no point
// lies off the line. Past the split budget the segment is split at its middle point instead: a
// track that gives up one point a split (a zig-zag whose swing shrinks) would otherwise measure
// nearly all of it once per point kept, where halving measures each point once per halving.
std::vector<std::size_t> SplitWorstFirst(std::span<const LatLon> points, std::span<const std::size_t> start,
                                         std::size_t count, Work& work) {
    const std::uint64_t budget = work.spent() + SplitBudget(points.size(), count);
    std::vector<bool> kept(points.size(), false);
    std::priority_queue<Span> spans;
    const auto measure = [&](std::size_t first, std::size_t last) {
        work.spend(last - first);
        spans.push(MeasureSpan(points, first, last));
    };
    for (std::size_t k = 0; k < start.size(); ++k) {
        kept[start[k]] = true;
        if (k > 0 && start[k] - start[k - 1] > 1) measure(start[k - 1], start[k]);
    }
    for (std::size_t keptCount = start.size(); keptCount < count && !spans.empty() && !work.stopped(); ++keptCount) {
        const Span span = spans.top();
        if (span.deviation2 <= 0) break;
        spans.pop();
        const bool halve = work.spent() + (span.last - span.first) > budget;
        const std::size_t at = halve ? span.first + (span.last - span.first) / 2 : span.worst;
        kept[at] = true;
        if (at - span.first > 1) measure(span.first, at);
        if (span.last - at > 1) measure(at, span.last);
    }
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (kept[i]) indices.push_back(i);
    return indices;
}

// True when no point between first and last lies farther than sqrt(limit2) from their segment.
bool Within(std::span<const LatLon> points, std::size_t first, std::size_t last, double limit2, Work& work) {
    const SegmentFrame frame(points[first], points[last]);
    for (std::size_t i = first + 1; i < last; ++i) {
        if (frame.distance2(points[i]) > limit2) {
            work.spend(i - first);
            return false;
        }
    }
    work.spend(last - first);
    return true;
}

// The fewest points the search finds for a line within sqrt(limit2) of every point: from each kept
// point, the farthest point it reaches within the limit (doubling the reach, then halving the gap)
// is kept next. Empty when that takes more than `count` points or Escape stopped it.
std::vector<std::size_t> ReachFarthest(std::span<const LatLon> points, double limit2, std::size_t count, Work& work) {
    const std::size_t last = points.size() - 1;
    std::vector<std::size_t> kept{0};
    const auto within = [&](std::size_t from, std::size_t to) { return Within(points, from, to, limit2, work); };
    for (std::size_t from = 0; from < last;) {
        if (kept.size() >= count || work.stopped()) return {};
        std::size_t reached = from + 1, probe = 2;
        for (; from + probe < last && within(from, from + probe); probe *= 2) reached = from + probe;
        std::size_t missed = std::min(from + probe, last);
        if (missed == last && within(from, last)) reached = last;
        while (reached < last && missed - reached > 1) {
            const std::size_t middle = reached + (missed - reached) / 2;
            (within(from, middle) ? reached : missed) = middle;
        }
        kept.push_back(reached);
        from = reached;
    }
    return kept;
}

// The bisection's passes still to come: it halves [low, high] until the gap is within 0.2 % of
// high, or a millimetre.
constexpr double LimitPrecision = 0.002;
constexpr double LimitFloor = 0.001;  // metres
std::uint64_t PassesLeft(double low, double high) {
    const double gap = std::max(high * LimitPrecision, LimitFloor);
    return high - low > gap ? static_cast<std::uint64_t>(std::ceil(std::log2((high - low) / gap))) : 0;
}

// Douglas-Peucker finds the few points of the worst bends first but can spend points badly, the
// farthest reach spends them evenly but cannot use its last few: the farthest reach at the
// smallest limit (a bisection) that needs no more than `count` points, topped up by splitting, is
// kept when it deviates less than Douglas-Peucker alone. Nothing when Escape stopped it.
std::optional<std::vector<std::size_t>> BestOfBoth(std::span<const LatLon> points, std::size_t count, Work& work) {
    const std::size_t ends[] = {0, points.size() - 1};
    if (work.pass(0, 1)) return std::nullopt;
    std::vector<std::size_t> best = SplitWorstFirst(points, ends, count, work);
    if (work.stopped()) return std::nullopt;
    double bestDeviation = GreatestDeviation(points, best);
    double low = 0, high = bestDeviation;
    std::vector<std::size_t> reach;
    for (std::uint64_t pass = 1; high - low > std::max(high * LimitPrecision, LimitFloor); ++pass) {
        // The splitting's pass, the bisection's and the topping up.
        if (work.pass(pass, pass + PassesLeft(low, high) + 1)) return std::nullopt;
        const double limit = (low + high) / 2;
        std::vector<std::size_t> kept = ReachFarthest(points, limit * limit, count, work);
        if (work.stopped()) return std::nullopt;
        if (kept.empty()) {
            low = limit;
        } else {
            reach = std::move(kept);
            high = limit;
        }
    }
    if (reach.empty()) return best;
    reach = SplitWorstFirst(points, reach, count, work);
    if (work.stopped()) return std::nullopt;
    return GreatestDeviation(points, reach) < bestDeviation ? reach : best;
}

}  // namespace

std::vector<std::size_t> SimplifyTrack(std::span<const LatLon> points, std::size_t count) {
    ProgressReporter silent;
    return *SimplifyTrack(points, count, silent);
}

std::optional<std::vector<std::size_t>> SimplifyTrack(std::span<const LatLon> points, std::size_t count,
                                                      ProgressReporter& progress) {
    count = std::max<std::size_t>(count, 2);
    if (points.size() <= count) {
        std::vector<std::size_t> all(points.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        return all;
    }
    Work work(progress);
    std::optional<std::vector<std::size_t>> kept = BestOfBoth(points, count, work);
    if (kept) progress.Report(1, 1);
    return kept;
}

double GreatestDeviation(std::span<const LatLon> points, std::span<const std::size_t> kept) {
    double worst2 = 0;
    for (std::size_t k = 1; k < kept.size(); ++k)
        worst2 = std::max(worst2, MeasureSpan(points, kept[k - 1], kept[k]).deviation2);
    return std::sqrt(worst2);
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/route_optimizer.h"

#include <algorithm>
#include <limits>
#include <random>

namespace wayloom {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t Infinite = std::numeric_limits<std::int64_t>::max() / 4;

RouteOrder HeldKarp(const RouteMatrix& matrix, RouteShape shape) {
    const int n = matrix.n;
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
    for (int j = 0; j < free; ++j) cost[at(std::size_t{1} << j, j)] = matrix.at(0, j + 1);
    for (std::size_t mask = 1; mask < masks; ++mask)
        for (int j = 0; j < free; ++j) {
            const std::int64_t here = cost[at(mask, j)];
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
    for (std::size_t mask = full; mask;) {
        reversed.push_back(last + 1);
        const int previous = from[at(mask, last)];
        mask &= ~(std::size_t{1} << last);
        last = previous;
    }
    reversed.push_back(0);
    return RouteOrder(reversed.rbegin(), reversed.rend());
}

// The route as a closed tour over symmetric costs: a free end gets an extra node tied to row 0 and
// free to every other, a fixed end ties its last row to row 0; the ties cost a large negative
// amount, so no improving move ever breaks them.
class TourSearch {
public:
    TourSearch(const RouteMatrix& matrix, RouteShape shape) : matrix_(matrix), shape_(shape) {
        n_ = matrix.n;
        size_ = shape == RouteShape::FreeEnd ? n_ + 1 : n_;
        std::int64_t total = 1;
        for (std::int32_t v : matrix.d) total += std::max<std::int64_t>(v, 0);
        tie_ = -(total + 1);
        buildNeighbours();
    }

    RouteOrder run(const RouteOrder& start, Clock::time_point deadline, const StopQuery& stop, bool& stopped) {
        tour_ = start;
        if (shape_ == RouteShape::FreeEnd) tour_.push_back(n_);
        pos_.assign(static_cast<std::size_t>(size_), 0);
        placeAll();
        for (int c = 0; c < size_; ++c) queue_.push_back(c);
        localSearch(deadline);
        std::vector<int> best = tour_;
        std::int64_t bestCost = tourCost();
        std::mt19937 random(12345);
        int rounds = 0;
        while (Clock::now() < deadline && size_ >= 8) {
            if (stop && (++rounds & 63) == 0 && stop()) {
                stopped = true;
                return {};
            }
            kick(random);
            localSearch(deadline);
            const std::int64_t c = tourCost();
            if (c <= bestCost) {
                bestCost = c;
                best = tour_;
            } else {
                tour_ = best;
                placeAll();
            }
        }
        tour_ = best;
        placeAll();
        return toOrder();
    }

private:
    std::int64_t cost(int a, int b) const {
        if (a > b) std::swap(a, b);
        if (b == n_) return a == 0 ? tie_ : 0;  // the free end's extra node
        if (shape_ == RouteShape::FixedEnd && a == 0 && b == n_ - 1) return tie_;
        return (static_cast<std::int64_t>(matrix_.at(a, b)) + matrix_.at(b, a)) / 2;
    }
    std::int64_t tourCost() const {
        std::int64_t c = 0;
        for (int i = 0; i < size_; ++i) c += cost(tour_[static_cast<std::size_t>(i)], tour_[static_cast<std::size_t>((i + 1) % size_)]);
        return c;
    }
    int at(int position) const { return tour_[static_cast<std::size_t>(((position % size_) + size_) % size_)]; }
    int next(int city) const { return at(pos_[static_cast<std::size_t>(city)] + 1); }
    int prev(int city) const { return at(pos_[static_cast<std::size_t>(city)] - 1); }
    void placeAll() {
        for (int i = 0; i < size_; ++i) pos_[static_cast<std::size_t>(tour_[static_cast<std::size_t>(i)])] = i;
    }

    void buildNeighbours() {
        constexpr std::size_t K = 10;
        neighbours_.assign(static_cast<std::size_t>(size_), {});
        std::vector<std::pair<std::int64_t, int>> others;
        for (int a = 0; a < size_; ++a) {
            others.clear();
            for (int b = 0; b < size_; ++b)
                if (b != a) others.emplace_back(cost(a, b), b);
            const std::size_t k = std::min(K, others.size());
            std::partial_sort(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(k), others.end());
            for (std::size_t i = 0; i < k; ++i) neighbours_[static_cast<std::size_t>(a)].push_back(others[i].second);
        }
    }

    // Reverses the tour from position i forward to position j (the shorter side of the cycle).
    void reverse(int i, int j) {
        int length = ((j - i) % size_ + size_) % size_ + 1;
        if (2 * length > size_) {
            const int from = j + 1;
            j = i - 1;
            i = from;
            length = size_ - length;
        }
        for (int k = 0; k < length / 2; ++k) {
            const std::size_t a = static_cast<std::size_t>(((i + k) % size_ + size_) % size_);
            const std::size_t b = static_cast<std::size_t>(((j - k) % size_ + size_) % size_);
            std::swap(tour_[a], tour_[b]);
            pos_[static_cast<std::size_t>(tour_[a])] = static_cast<int>(a);
            pos_[static_cast<std::size_t>(tour_[b])] = static_cast<int>(b);
        }
    }

    void touch(std::initializer_list<int> cities) {
        for (int c : cities) queue_.push_back(c);
    }

    bool twoOpt(int a) {
        for (const bool forward : {true, false}) {
            const int b = forward ? next(a) : prev(a);
            const std::int64_t ab = cost(a, b);
            for (int c : neighbours_[static_cast<std::size_t>(a)]) {
                const std::int64_t ac = cost(a, c);
                if (ac >= ab) break;
                const int d = forward ? next(c) : prev(c);
                if (c == b || d == a) continue;
                if (ac + cost(b, d) - ab - cost(c, d) < 0) {
                    if (forward) reverse(pos_[static_cast<std::size_t>(b)], pos_[static_cast<std::size_t>(c)]);
                    else reverse(pos_[static_cast<std::size_t>(c)], pos_[static_cast<std::size_t>(b)]);
                    touch({a, b, c, d});
                    return true;
                }
            }
        }
        return false;
    }

    // Moves the segment of `length` cities starting at `a` between two neighbouring cities, either way.
    bool orOpt(int a) {
        for (int length = 1; length <= 3 && length < size_ - 2; ++length) {
            const int first = a;
            const int last = at(pos_[static_cast<std::size_t>(a)] + length - 1);
            const int p = prev(first), nx = next(last);
            const std::int64_t gain = cost(p, first) + cost(last, nx) - cost(p, nx);
            if (gain <= 0) continue;
            for (const int end : {first, last}) {
                for (int c : neighbours_[static_cast<std::size_t>(end)]) {
                    if (inSegment(c, first, length)) continue;
                    for (const int d : {next(c), prev(c)}) {
                        if (inSegment(d, first, length)) continue;
                        // Insert between c and d with `end` beside c.
                        const int other = end == first ? last : first;
                        const std::int64_t added = cost(c, end) + cost(other, d) - cost(c, d);
                        if (added < gain) {
                            moveSegment(first, length, c, d, end);
                            touch({p, nx, c, d, first, last});
                            return true;
                        }
                    }
                }
            }
        }
        return false;
    }
    bool inSegment(int city, int first, int length) const {
        const int offset = ((pos_[static_cast<std::size_t>(city)] - pos_[static_cast<std::size_t>(first)]) % size_ + size_) % size_;
        return offset < length;
    }
    // Rebuilds the tour with the segment taken out and put between c and d, `end` next to c.
    void moveSegment(int first, int length, int c, int d, int end) {
        std::vector<int> segment;
        for (int k = 0; k < length; ++k) segment.push_back(at(pos_[static_cast<std::size_t>(first)] + k));
        if (end != first) std::reverse(segment.begin(), segment.end());
        std::vector<int> rest;
        rest.reserve(static_cast<std::size_t>(size_));
        for (int k = 0; k < size_ - length; ++k) rest.push_back(at(pos_[static_cast<std::size_t>(first)] + length + k));
        // In `rest` c and d are neighbours; put the segment between them.
        std::vector<int> rebuilt;
        rebuilt.reserve(static_cast<std::size_t>(size_));
        for (std::size_t k = 0; k < rest.size(); ++k) {
            const int city = rest[k];
            const int following = rest[(k + 1) % rest.size()];
            rebuilt.push_back(city);
            if (city == c && following == d) rebuilt.insert(rebuilt.end(), segment.begin(), segment.end());
            else if (city == d && following == c) rebuilt.insert(rebuilt.end(), segment.rbegin(), segment.rend());
        }
        tour_ = std::move(rebuilt);
        placeAll();
    }

    // Until no move improves or the deadline passes (the budget also bounds the first descent).
    void localSearch(Clock::time_point deadline) {
        int looked = 0;
        while (!queue_.empty()) {
            if ((++looked & 255) == 0 && Clock::now() > deadline) {
                queue_.clear();
                return;
            }
            const int a = queue_.back();
            queue_.pop_back();
            while (twoOpt(a) || orOpt(a)) {
            }
        }
    }

    // A double bridge among nearby positions: A B C D becomes A C B D.
    void kick(std::mt19937& random) {
        const int window = std::min(size_ - 1, 50);
        std::uniform_int_distribution<int> startAt(0, size_ - 1);
        std::rotate(tour_.begin(), tour_.begin() + startAt(random), tour_.end());
        std::uniform_int_distribution<int> cut(1, window);
        int p[3] = {cut(random), cut(random), cut(random)};
        std::sort(p, p + 3);
        if (p[0] == p[1] || p[1] == p[2]) {
            placeAll();
            return;
        }
        std::rotate(tour_.begin() + p[0], tour_.begin() + p[1], tour_.begin() + p[2]);
        placeAll();
        for (int k : {0, p[0] - 1, p[0], p[1] - 1, p[1], p[2] - 1, p[2] % size_}) queue_.push_back(tour_[static_cast<std::size_t>(k)]);
        for (int k = 0; k < 8; ++k) queue_.push_back(at(p[0] + k));
    }

    RouteOrder toOrder() const {
        RouteOrder order;
        const int start = pos_[0];
        const int step = (shape_ == RouteShape::FreeEnd && next(0) == n_) || (shape_ == RouteShape::FixedEnd && next(0) == n_ - 1) ? -1 : 1;
        for (int k = 0; k < size_; ++k) {
            const int city = at(start + step * k);
            if (city < n_) order.push_back(city);
        }
        return order;
    }

    const RouteMatrix& matrix_;
    RouteShape shape_;
    int n_ = 0;
    int size_ = 0;
    std::int64_t tie_ = 0;
    std::vector<int> tour_;
    std::vector<int> pos_;
    std::vector<std::vector<int>> neighbours_;
    std::vector<int> queue_;
};

}  // namespace

std::chrono::milliseconds OptimiserBudget(int n) { return std::chrono::milliseconds(std::max(10, n / 10)); }

RouteOrder OptimiseRoute(const RouteMatrix& matrix, RouteShape shape, const RouteOrder& start,
                         std::chrono::milliseconds budget, const StopQuery& stop) {
    if (matrix.n <= ExactRouteLimit) return HeldKarp(matrix, shape);
    if (shape == RouteShape::FixedEnd && matrix.n < 4) return start;
    const Clock::time_point deadline = Clock::now() + budget;
    bool stopped = false;
    RouteOrder found = TourSearch(matrix, shape).run(start, deadline, stop, stopped);
    if (stopped) return {};
    // The search worked on symmetric costs; road distances may not be.
    return RouteLength(matrix, found, shape) < RouteLength(matrix, start, shape) ? found : start;
}

}  // namespace wayloom

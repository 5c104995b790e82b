// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/tour_search.h"

#include <algorithm>
#include <array>
#include <deque>
#include <random>

#include "online/route_polish.h"

namespace wayloom {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int NeighbourCount = 10;
constexpr int InnerBreadth = 3;  // neighbours tried for the second added edge of a 3-opt move
constexpr int KickStretch = 100;  // longest segment a kick moves

// The route as a closed tour: a free end gets an extra node tied to row 0 and free to every other,
// a fixed end ties its last row to row 0. A tie costs more than any tour gains, so no accepted move
// or kick ever breaks one.
class TourSearch {
public:
    TourSearch(const RouteMatrix& matrix, RouteShape shape) : matrix_(matrix), shape_(shape) {
        n_ = matrix.n;
        size_ = shape == RouteShape::FreeEnd ? n_ + 1 : n_;
        std::int64_t total = 1;
        for (std::int32_t v : matrix.d) total += 2 * static_cast<std::int64_t>(std::max<std::int32_t>(v, 0));
        tie_ = -total;
        symmetric_ = IsSymmetric(matrix);
        buildNeighbours();
    }

    RouteOrder run(const RouteOrder& start, Clock::time_point deadline, const StopQuery& stop) {
        tour_ = start;
        if (shape_ == RouteShape::FreeEnd) tour_.push_back(n_);
        pos_.assign(static_cast<std::size_t>(size_), 0);
        for (int i = 0; i < size_; ++i) pos_[static_cast<std::size_t>(tour_[at(i)])] = i;
        queued_.assign(static_cast<std::size_t>(size_), false);
        current_ = 0;
        for (int i = 0; i < size_; ++i) current_ += cost(tour_[at(i)], tour_[at(i + 1)]);
        for (int c = 0; c < size_; ++c) push(c);
        localSearch(deadline);
        std::vector<int> bestTour = tour_, bestPos = pos_;
        std::int64_t best = current_;
        std::mt19937 random(12345);
        for (int rounds = 1; size_ >= 8 && Clock::now() < deadline; ++rounds) {
            if (stop && (rounds & 63) == 0 && stop()) return {};
            kick(random);
            localSearch(deadline);
            if (current_ <= best) {
                best = current_;
                bestTour = tour_;
                bestPos = pos_;
            } else {
                tour_ = bestTour;
                pos_ = bestPos;
                current_ = best;
            }
        }
        return toOrder();
    }

private:
    // Twice the mean of the two directions, so no rounding.
    std::int64_t cost(int a, int b) const {
        if (a > b) std::swap(a, b);
        if (b == n_) return a == 0 ? tie_ : 0;  // the free end's extra node
        if (shape_ == RouteShape::FixedEnd && a == 0 && b == n_ - 1) return tie_;
        if (symmetric_) return 2 * static_cast<std::int64_t>(matrix_.at(a, b));
        return static_cast<std::int64_t>(matrix_.at(a, b)) + matrix_.at(b, a);
    }
    std::size_t at(int position) const {
        return static_cast<std::size_t>(position >= size_ ? position - size_ : position < 0 ? position + size_ : position);
    }
    int place(int city) const { return pos_[static_cast<std::size_t>(city)]; }
    int next(int city) const { return tour_[at(place(city) + 1)]; }
    int prev(int city) const { return tour_[at(place(city) - 1)]; }
    void set(int position, int city) {
        tour_[at(position)] = city;
        pos_[static_cast<std::size_t>(city)] = static_cast<int>(at(position));
    }

    void buildNeighbours() {
        neighbours_.assign(static_cast<std::size_t>(size_), {});
        std::vector<std::pair<std::int64_t, int>> others;
        for (int a = 0; a < size_; ++a) {
            others.clear();
            for (int b = 0; b < size_; ++b)
                if (b != a && cost(a, b) != tie_) others.emplace_back(cost(a, b), b);
            const auto k = static_cast<std::ptrdiff_t>(std::min<std::size_t>(NeighbourCount, others.size()));
            std::nth_element(others.begin(), others.begin() + k - 1, others.end());
            std::sort(others.begin(), others.begin() + k);
            for (auto it = others.begin(); it != others.begin() + k; ++it) neighbours_[static_cast<std::size_t>(a)].push_back({it->second, it->first});
        }
    }

    // Reverses the path that runs forward from `from` to `to`, or the rest of the cycle when that is
    // shorter (the same tour either way).
    void reversePath(int from, int to) {
        int i = place(from), j = place(to);
        int length = j - i + 1;
        if (length <= 0) length += size_;
        if (2 * length > size_) {
            std::swap(i, j);
            ++i;
            --j;
            length = size_ - length;
        }
        for (int k = 0; k < length / 2; ++k) {
            const int a = tour_[at(i + k)], b = tour_[at(j - k)];
            set(i + k, b);
            set(j - k, a);
        }
    }
    // With t2 after t1 in the walking direction, reverses the walk from t2 to t4.
    void flip(int t1, int t2, int t4) {
        if (next(t1) == t2) reversePath(t2, t4);
        else reversePath(t4, t2);
    }

    void push(int city) {
        if (queued_[static_cast<std::size_t>(city)]) return;
        queued_[static_cast<std::size_t>(city)] = true;
        queue_.push_back(city);
    }

    // Sequential 2-opt and 3-opt moves that take out edge t1-t2, judged before any flip: add t2-t3 and
    // drop t3-t4, then either close with t4-t1 or add t4-t5, drop t5-t6 and close with t6-t1.
    bool improveEdge(int t1, int t2) {
        const bool forward = next(t1) == t2;
        const auto succ = [&](int c) { return forward ? next(c) : prev(c); };
        const auto pred = [&](int c) { return forward ? prev(c) : next(c); };
        const auto walk = [&](int from, int to) {
            const int d = forward ? place(to) - place(from) : place(from) - place(to);
            return d < 0 ? d + size_ : d;
        };
        const std::int64_t g0 = cost(t1, t2);
        for (const Near& n3 : neighbours_[static_cast<std::size_t>(t2)]) {
            const int t3 = n3.city;
            const std::int64_t g1 = g0 - n3.cost;
            if (g1 <= 0) break;
            if (t3 == t1 || t3 == succ(t2)) continue;
            const int t4 = pred(t3);
            const std::int64_t g2 = g1 + cost(t3, t4);
            if (g2 - cost(t4, t1) > 0) {
                flip(t1, t2, t4);
                current_ -= g2 - cost(t4, t1);
                for (int c : {t1, t2, t3, t4}) push(c);
                return true;
            }
            // After that flip the walk runs t1 t4 ... t2 t3: inside t2..t4 the walk is reversed.
            const int span = walk(t2, t4);
            const std::vector<Near>& around = neighbours_[static_cast<std::size_t>(t4)];
            for (std::size_t k = 0; k < around.size() && k < InnerBreadth; ++k) {
                const Near& n5 = around[k];
                const int t5 = n5.city;
                const std::int64_t g3 = g2 - n5.cost;
                if (g3 <= 0) break;
                if (t5 == t1 || t5 == t3 || t5 == pred(t4)) continue;
                const int t6 = walk(t2, t5) <= span ? succ(t5) : pred(t5);
                const std::int64_t closed = g3 + cost(t5, t6) - cost(t6, t1);
                if (closed <= 0) continue;
                flip(t1, t2, t4);
                flip(t1, t4, t6);
                current_ -= closed;
                for (int c : {t1, t2, t3, t4, t5, t6}) push(c);
                return true;
            }
        }
        return false;
    }
    bool improveAround(int a) { return improveEdge(a, next(a)) || improveEdge(a, prev(a)); }

    // Moves a segment of up to three cities starting at `a` (either way along the tour) between two
    // neighbouring cities, in either orientation.
    bool orOpt(int a) {
        for (int length = 1; length <= 3 && length + 3 <= size_; ++length)
            for (const int step : {1, -1}) {
                const int first = step > 0 ? a : tour_[at(place(a) - length + 1)];
                const int last = tour_[at(place(first) + length - 1)];
                const int p = prev(first), nx = next(last);
                const std::int64_t gain = cost(p, first) + cost(last, nx) - cost(p, nx);
                if (gain <= 0) continue;
                for (const int end : {first, last})
                    for (const auto [c, near] : neighbours_[static_cast<std::size_t>(end)]) {
                        if (near >= gain) break;
                        if (inSegment(c, first, length)) continue;
                        for (const int d : {next(c), prev(c)}) {
                            if (inSegment(d, first, length)) continue;
                            const int other = end == first ? last : first;
                            const std::int64_t added = near + cost(other, d) - cost(c, d);
                            if (added >= gain) continue;
                            moveSegment(first, length, c, d, end);
                            current_ -= gain - added;
                            for (int city : {p, nx, c, d, first, last}) push(city);
                            return true;
                        }
                    }
            }
        return false;
    }
    bool inSegment(int city, int first, int length) const {
        int offset = place(city) - place(first);
        if (offset < 0) offset += size_;
        return offset < length;
    }
    // Takes the segment out and puts it between the neighbours c and d, `end` beside c, shifting the
    // shorter of the two stretches between the old place and the new.
    void moveSegment(int first, int length, int c, int d, int end) {
        std::array<int, 3> segment{};
        for (int k = 0; k < length; ++k) segment[static_cast<std::size_t>(k)] = tour_[at(place(first) + k)];
        const int nx = next(tour_[at(place(first) + length - 1)]);
        // u before v in the tour without the segment, walking forward from nx.
        const auto fromNx = [&](int city) { return (place(city) - place(nx) + size_) % size_; };
        const bool cFirst = fromNx(c) < fromNx(d) ? !(fromNx(c) == 0 && fromNx(d) == size_ - length - 1)
                                                  : (fromNx(d) == 0 && fromNx(c) == size_ - length - 1);
        const int u = cFirst ? c : d, v = cFirst ? d : c;
        // Forward order of the segment between u and v: `end` comes first when it sits beside u.
        if ((end == first) != (u == c)) std::reverse(segment.begin(), segment.begin() + length);
        const int before = fromNx(u) + 1;  // cities from nx to u
        const int after = size_ - length - before;  // cities from v to p
        const int hole = place(first);
        if (before <= after) {
            for (int k = 0; k < before; ++k) set(hole + k, tour_[at(hole + length + k)]);
            for (int k = 0; k < length; ++k) set(hole + before + k, segment[static_cast<std::size_t>(k)]);
        } else {
            const int from = place(v);
            for (int k = after - 1; k >= 0; --k) set(from + k + length, tour_[at(from + k)]);
            for (int k = 0; k < length; ++k) set(from + k, segment[static_cast<std::size_t>(k)]);
        }
    }

    // Until no move improves or the deadline passes (the budget also bounds the first descent).
    void localSearch(Clock::time_point deadline) {
        for (int looked = 1; !queue_.empty(); ++looked) {
            if ((looked & 255) == 0 && Clock::now() > deadline) break;
            const int a = queue_.front();
            queue_.pop_front();
            queued_[static_cast<std::size_t>(a)] = false;
            while (improveAround(a) || orOpt(a)) {
            }
        }
        for (int c : queue_) queued_[static_cast<std::size_t>(c)] = false;
        queue_.clear();
    }

    // A double bridge inside a stretch: A B C D becomes A C B D, with B and C short.
    void kick(std::mt19937& random) {
        const int longest = std::max(1, std::min(KickStretch, (size_ - 2) / 3));
        std::uniform_int_distribution<int> startAt(0, size_ - 1), lengthOf(1, longest);
        for (int attempt = 0; attempt < 8; ++attempt) {
            const int s = startAt(random), lb = lengthOf(random), lc = lengthOf(random);
            const int a = tour_[at(s)], b1 = tour_[at(s + 1)], b2 = tour_[at(s + lb)];
            const int c1 = tour_[at(s + lb + 1)], c2 = tour_[at(s + lb + lc)], d = tour_[at(s + lb + lc + 1)];
            const std::int64_t removed = cost(a, b1) + cost(b2, c1) + cost(c2, d);
            if (removed < 0) continue;  // would break a tie
            std::vector<int>& moved = kickBuffer_;
            moved.clear();
            for (int k = 1; k <= lb + lc; ++k) moved.push_back(tour_[at(s + k)]);
            std::rotate(moved.begin(), moved.begin() + lb, moved.end());
            for (int k = 0; k < lb + lc; ++k) set(s + 1 + k, moved[static_cast<std::size_t>(k)]);
            current_ += cost(a, c1) + cost(c2, b1) + cost(b2, d) - removed;
            for (int c : {a, b1, b2, c1, c2, d}) push(c);
            return;
        }
    }

    RouteOrder toOrder() const {
        RouteOrder order;
        const int start = place(0);
        const int end = shape_ == RouteShape::FreeEnd ? n_ : n_ - 1;
        const int step = shape_ != RouteShape::Loop && next(0) == end ? -1 : 1;
        for (int k = 0; k < size_; ++k) {
            const int city = tour_[at(((start + step * k) % size_ + size_) % size_)];
            if (city < n_) order.push_back(city);
        }
        return order;
    }

    const RouteMatrix& matrix_;
    RouteShape shape_;
    int n_ = 0;
    int size_ = 0;
    std::int64_t tie_ = 0;
    bool symmetric_ = true;
    std::int64_t current_ = 0;  // the tour's cost, kept up with every move
    std::vector<int> tour_;
    std::vector<int> pos_;
    struct Near {
        int city;
        std::int64_t cost;
    };
    std::vector<std::vector<Near>> neighbours_;
    std::deque<int> queue_;
    std::vector<bool> queued_;
    std::vector<int> kickBuffer_;
};

}  // namespace

RouteOrder SearchTour(const RouteMatrix& matrix, RouteShape shape, const RouteOrder& start,
                      Clock::time_point deadline, const StopQuery& stop) {
    return TourSearch(matrix, shape).run(start, deadline, stop);
}

}  // namespace wayloom

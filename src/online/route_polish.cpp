// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/route_polish.h"

#include <algorithm>

namespace wayloom {

namespace {

constexpr int NeighbourCount = 8;

// Rows that come nearest before each row (the legs into it).
std::vector<std::vector<int>> NearestBefore(const RouteMatrix& matrix) {
    std::vector<std::vector<int>> lists(static_cast<std::size_t>(matrix.n));
    std::vector<std::pair<std::int32_t, int>> others;
    for (int b = 0; b < matrix.n; ++b) {
        others.clear();
        for (int a = 0; a < matrix.n; ++a)
            if (a != b) others.emplace_back(matrix.at(a, b), a);
        const auto k = static_cast<std::ptrdiff_t>(std::min<std::size_t>(NeighbourCount, others.size()));
        std::partial_sort(others.begin(), others.begin() + k, others.end());
        for (auto it = others.begin(); it != others.begin() + k; ++it) lists[static_cast<std::size_t>(b)].push_back(it->second);
    }
    return lists;
}

}  // namespace

bool IsSymmetric(const RouteMatrix& matrix) {
    for (int a = 0; a < matrix.n; ++a)
        for (int b = a + 1; b < matrix.n; ++b)
            if (matrix.at(a, b) != matrix.at(b, a)) return false;
    return true;
}

void PolishDirected(const RouteMatrix& matrix, RouteShape shape, RouteOrder& order,
                    std::chrono::steady_clock::time_point deadline) {
    const int n = matrix.n;
    if (n < 4) return;
    // The search left the way round a loop to chance: take the shorter one before smaller changes
    // settle on the other.
    if (shape == RouteShape::Loop) {
        RouteOrder back{0};
        back.insert(back.end(), order.rbegin(), order.rend() - 1);
        if (RouteLength(matrix, back, shape) < RouteLength(matrix, order, shape)) order = back;
    }
    // The path with a closing mark (row n: back to row 0 for a loop, nothing for a free end); its
    // first and last places never move.
    std::vector<int> path = order;
    if (shape != RouteShape::FixedEnd) path.push_back(n);
    const auto leg = [&](int a, int b) -> std::int64_t {
        if (b == n) return shape == RouteShape::Loop ? matrix.at(a, 0) : 0;
        return matrix.at(a, b);
    };
    const int m = static_cast<int>(path.size());
    const auto row = [&](int k) { return path[static_cast<std::size_t>(k)]; };
    std::vector<int> place(static_cast<std::size_t>(n + 1));
    // Legs summed along the path and against it, to price a reversed stretch at once.
    std::vector<std::int64_t> along(static_cast<std::size_t>(m)), against(static_cast<std::size_t>(m));
    const auto update = [&] {
        for (int k = 0; k < m; ++k) place[static_cast<std::size_t>(row(k))] = k;
        for (int k = 1; k + 1 < m; ++k) {
            along[static_cast<std::size_t>(k)] = along[static_cast<std::size_t>(k - 1)] + matrix.at(row(k - 1), row(k));
            against[static_cast<std::size_t>(k)] = against[static_cast<std::size_t>(k - 1)] + matrix.at(row(k), row(k - 1));
        }
    };
    update();
    const std::vector<std::vector<int>> before = NearestBefore(matrix);
    for (bool improved = true; improved;) {
        improved = false;
        for (int i = 1; i + 1 < m; ++i) {
            if (std::chrono::steady_clock::now() > deadline) break;
            // Reverse the stretch i .. j.
            for (int j = i + 1; j + 1 < m; ++j) {
                const std::int64_t now = leg(row(i - 1), row(i)) + leg(row(j), row(j + 1)) + along[static_cast<std::size_t>(j)] - along[static_cast<std::size_t>(i)];
                const std::int64_t reversed = leg(row(i - 1), row(j)) + leg(row(i), row(j + 1)) + against[static_cast<std::size_t>(j)] - against[static_cast<std::size_t>(i)];
                if (reversed < now) {
                    std::reverse(path.begin() + i, path.begin() + j + 1);
                    update();
                    improved = true;
                }
            }
            // Move the segment of up to three rows from i after one of the rows nearest before it.
            for (int length = 1; length <= 3 && i + length < m; ++length) {
                const int first = row(i), last = row(i + length - 1), p = row(i - 1), nx = row(i + length);
                const std::int64_t gain = leg(p, first) + leg(last, nx) - leg(p, nx);
                if (gain <= 0) continue;
                for (int c : before[static_cast<std::size_t>(first)]) {
                    const int k = place[static_cast<std::size_t>(c)];
                    if ((k >= i - 1 && k < i + length) || k + 1 >= m) continue;
                    const int d = row(k + 1);
                    if (leg(c, first) + leg(last, d) - leg(c, d) >= gain) continue;
                    std::vector<int> segment(path.begin() + i, path.begin() + i + length);
                    path.erase(path.begin() + i, path.begin() + i + length);
                    const int to = k < i ? k + 1 : k + 1 - length;
                    path.insert(path.begin() + to, segment.begin(), segment.end());
                    update();
                    improved = true;
                    break;
                }
            }
        }
        if (std::chrono::steady_clock::now() > deadline) break;
    }
    if (shape != RouteShape::FixedEnd) path.pop_back();
    order = path;
}

}  // namespace wayloom

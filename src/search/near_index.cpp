// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/near_index.h"

#include <algorithm>
#include <cmath>

#include "model/coordinate_text.h"
#include "model/distance.h"
#include "table/base_point.h"

namespace wayloom {

namespace {

constexpr int CellBits = 21;
constexpr std::int64_t CellMask = (std::int64_t{1} << CellBits) - 1;
// Cells no smaller than this keep three cell numbers within 63 bits (2 / 1e-6 < 2^21).
constexpr double SmallestCell = 1e-6;

std::uint64_t PackCell(std::int64_t x, std::int64_t y, std::int64_t z) {
    return static_cast<std::uint64_t>(x & CellMask) << (2 * CellBits) | static_cast<std::uint64_t>(y & CellMask) << CellBits |
           static_cast<std::uint64_t>(z & CellMask);
}

}  // namespace

NearIndex::NearIndex(const Document& document, const std::vector<int>& rows, std::int32_t threshold)
    : threshold_(threshold) {
    // A distance of d whole metres is an angle below (d + 1) / R; the law of cosines is off by far
    // less than a metre, so one more metre covers it. A chord is never longer than its arc.
    cellSize_ = std::max((static_cast<double>(threshold) + 2.0) / SphereRadius * (1 + 1e-9), SmallestCell);
    const WorkTable& table = document.table;
    const CoordinateDisplay display = document.display();
    const int count = static_cast<int>(rows.size());
    xyz_.assign(3 * static_cast<std::size_t>(count), std::nan(""));
    filed_.reserve(static_cast<std::size_t>(count));
    CellText::Scratch lngText, latText;
    for (int position = 0; position < count; ++position) {
        const int row = rows[position];
        if (row < 0 || !table.hasBothCoordinates(row)) continue;
        const double lng = ReadDisplayedCoordinate(table.cell(row, ColumnLng).view(lngText), display) * DegreesToRadians;
        const double lat = ReadDisplayedCoordinate(table.cell(row, ColumnLat).view(latText), display) * DegreesToRadians;
        double* p = &xyz_[3 * static_cast<std::size_t>(position)];
        p[0] = std::cos(lat) * std::cos(lng);
        p[1] = std::cos(lat) * std::sin(lng);
        p[2] = std::sin(lat);
        filed_.push_back({cellOf(position), position});
    }
    std::sort(filed_.begin(), filed_.end(),
              [](const Filed& a, const Filed& b) { return a.cell != b.cell ? a.cell < b.cell : a.position < b.position; });
    ranges_.reserve(filed_.size());
    for (int i = 0; i < static_cast<int>(filed_.size());) {
        int end = i + 1;
        while (end < static_cast<int>(filed_.size()) && filed_[end].cell == filed_[i].cell) ++end;
        ranges_.emplace(filed_[i].cell, std::pair{i, end});
        i = end;
    }
}

std::uint64_t NearIndex::cellOf(int position) const {
    const double* p = &xyz_[3 * static_cast<std::size_t>(position)];
    return PackCell(static_cast<std::int64_t>(std::floor((p[0] + 1) / cellSize_)),
                    static_cast<std::int64_t>(std::floor((p[1] + 1) / cellSize_)),
                    static_cast<std::int64_t>(std::floor((p[2] + 1) / cellSize_)));
}

std::vector<GroupMember> NearIndex::members(const Document& document, const std::vector<int>& rows, int position) const {
    std::vector<GroupMember> members;
    const double* p = &xyz_[3 * static_cast<std::size_t>(position)];
    if (std::isnan(p[0])) return members;
    std::int64_t cell[3];
    for (int axis = 0; axis < 3; ++axis) cell[axis] = static_cast<std::int64_t>(std::floor((p[axis] + 1) / cellSize_));
    std::vector<int> candidates;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz) {
                const auto found = ranges_.find(PackCell(cell[0] + dx, cell[1] + dy, cell[2] + dz));
                if (found == ranges_.end()) continue;
                const auto first = filed_.begin() + found->second.first, last = filed_.begin() + found->second.second;
                auto later = std::upper_bound(first, last, position,
                                              [](int at, const Filed& filed) { return at < filed.position; });
                for (; later != last; ++later) candidates.push_back(later->position);
            }
    // Large cells wrap round the grid's few numbers and may be visited twice.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (const int j : candidates) {
        const std::int32_t d = ComputeDistance(document, rows[position], rows[j]);
        if (d <= threshold_) members.push_back({j, d});
    }
    return members;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/sort_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>

#include "base/string_table.h"
#include "model/name_collation.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "model/coordinate_text.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"
#include "table/undo/sort_record.h"

namespace wayloom {

namespace {

// Stable, so that rows comparing equal keep their order; `compare` answers <0, 0 or >0.
template <typename T, typename Compare>
void SortFrom(std::vector<T>& items, int first, bool ascending, Compare compare) {
    std::stable_sort(items.begin() + first, items.end(), [&](const T& p, const T& q) {
        const int order = compare(p, q);
        return ascending ? order < 0 : order > 0;
    });
}

// A row's natural-order key, its first 16 bytes also held as two big-endian numbers: most
// comparisons end there, without reaching into the keys' buffer.
struct NameKey {
    std::uint64_t head[2];
    int row;
};

std::uint64_t BigEndianWord(std::string_view bytes) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i) word = word << 8 | (i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0);
    return word;
}

// Names in natural order; the collator decides between names equal in it, as CompareNames does.
std::vector<int> NameOrder(const WorkTable& table, int first, bool ascending) {
    const int count = table.rowCount();
    std::string buffer;
    std::vector<std::size_t> offsets(static_cast<std::size_t>(count) + 1);
    for (int row = 0; row < count; ++row) {
        CellText::Scratch scratch;
        AppendNaturalSortKey(table.cell(row, ColumnName).view(scratch), buffer);
        offsets[row + 1] = buffer.size();
    }
    auto keyOf = [&](int row) { return std::string_view(buffer).substr(offsets[row], offsets[row + 1] - offsets[row]); };
    std::vector<NameKey> keys(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        const std::string_view key = keyOf(row);
        keys[row] = {{BigEndianWord(key), BigEndianWord(key.substr(std::min<std::size_t>(8, key.size())))}, row};
    }
    const NameCollator collator;
    SortFrom(keys, first, ascending, [&](const NameKey& p, const NameKey& q) {
        // Equal heads leave the whole keys to decide (a shorter key is padded with zeros).
        if (p.head[0] != q.head[0]) return p.head[0] < q.head[0] ? -1 : 1;
        if (p.head[1] != q.head[1]) return p.head[1] < q.head[1] ? -1 : 1;
        if (const int order = keyOf(p.row).compare(keyOf(q.row))) return order;
        CellText::Scratch a, b;
        return collator.compare(table.cell(p.row, ColumnName).view(a), table.cell(q.row, ColumnName).view(b));
    });
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[i] = keys[i].row;
    return order;
}

// Ordering of rows by one column; keys are read once, not at every comparison.
std::vector<int> SortedOrder(const Document& document, int column, bool ascending) {
    const WorkTable& table = document.table;
    const int count = table.rowCount();
    const int first = document.baseRowInserted() ? 1 : 0;  // the automatic base entry stays first
    if (column == ColumnName) return NameOrder(table, first, ascending);
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    if (column == ColumnLng || column == ColumnLat) {
        const CoordinateDisplay display = document.display();
        std::vector<double> values(static_cast<std::size_t>(count), NAN);
        for (int row = 0; row < count; ++row)
            if (!table.isCellEmpty(row, column)) values[row] = ReadDisplayedCoordinate(table.text(row, column), display);
        // Empty cells come first (last when descending); two empty cells tie.
        SortFrom(order, first, ascending, [&](int p, int q) {
            if (std::isnan(values[p]) || std::isnan(values[q]))
                return std::isnan(values[p]) == std::isnan(values[q]) ? 0 : std::isnan(values[p]) ? -1 : 1;
            return values[p] < values[q] ? -1 : values[p] > values[q] ? 1 : 0;
        });
    } else if (column == ColumnDistancia) {
        std::vector<std::int32_t> distances(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row) distances[row] = DistanceFromBase(document, row);
        SortFrom(order, first, ascending, [&](int p, int q) {
            const std::int32_t a = distances[p], b = distances[q];
            return a < b ? -1 : a > b ? 1 : 0;
        });
    }
    return order;
}

// The header's sort mark (1 ascending, 0 descending, -1 none), and the column and direction the
// sort commands follow.
void FollowSort(Document& document, int column, bool ascending, int sortMark) {
    document.view()->setSortMark(column, sortMark);
    document.currentColumn = column;
    document.sortAscending = ascending;
}

// The order column, and the base row and distances where there was a base row.
void RefreshAfterSort(Document& document) {
    RenumberOrder(document, true);
    if (document.baseRow() >= 0) {
        document.placeBaseRow(FindBaseRow(document.table));
        if (document.adjacentDistance) RecomputeDistances(document, -1);
    }
}

}  // namespace

EditFrame SortFrame() { return {.status = Text(TextId::StatusSortRows), .busy = true}; }

void SortRows(Document& document, int column, bool ascending) {
    EditStep step(document, SortFrame());
    SortRecord* record = RecordSort(document, column, ascending);
    ArrangeSorted(document, column, ascending, record);
    step.changedEntries();
}

void ArrangeSorted(Document& document, int column, bool ascending, SortRecord* record) {
    WorkTable& table = document.table;
    FollowSort(document, column, ascending, ascending ? 1 : 0);
    for (int i = 0; i < table.rowCount(); ++i) table.setMark(i, table.mark(i) & ~VisitedBit);
    const std::vector<int> order = SortedOrder(document, column, ascending);
    if (record) NoteSortedOrder(*record, order);
    table.permute(order);
    RefreshAfterSort(document);
}

void ArrangeUnsorted(Document& document, const SortRecord& record) {
    WorkTable& table = document.table;
    const int count = table.rowCount();
    FollowSort(document, record.column, record.ascending, -1);
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[i] = record.pairs[i].after;
    table.permute(order);
    for (int i = 0; i < count; ++i) table.setMark(i, record.pairs[i].mark);
    RefreshAfterSort(document);
}

}  // namespace wayloom

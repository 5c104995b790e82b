#include "table/sort_rows.h"

#include <cmath>
#include <numeric>

#include "base/string_table.h"
#include "model/name_collation.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "model/coordinate_text.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

// Ordering of rows by one column; keys are read once, not at every comparison.
std::vector<int> SortedOrder(const Document& document, int column, bool ascending) {
    const WorkTable& table = document.table;
    const int count = table.rowCount();
    const int first = document.baseRowInserted ? 1 : 0;  // the automatic base entry stays first
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const int sign = ascending ? 1 : -1;
    auto sortRange = [&](auto&& compare) {
        std::stable_sort(order.begin() + first, order.end(),
                         [&](int p, int q) { return sign * compare(p, q) < 0; });
    };
    if (column == ColumnName) {
        std::vector<std::u32string> keys(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row) keys[row] = NaturalSortKey(table.text(row, ColumnName));
        // The collator decides between names equal in natural order only, as CompareNames does.
        const NameCollator collator;
        sortRange([&](int p, int q) {
            if (const int order = keys[p].compare(keys[q])) return order;
            return collator.compare(table.text(p, ColumnName), table.text(q, ColumnName));
        });
    } else if (column == ColumnLng || column == ColumnLat) {
        const CoordinateDisplay display = document.display();
        std::vector<double> values(static_cast<std::size_t>(count), NAN);
        for (int row = 0; row < count; ++row)
            if (!table.isCellEmpty(row, column)) values[row] = ReadDisplayedCoordinate(table.text(row, column), display);
        // Empty cells come first (last when descending); two empty cells tie.
        sortRange([&](int p, int q) {
            if (std::isnan(values[p]) || std::isnan(values[q]))
                return std::isnan(values[p]) == std::isnan(values[q]) ? 0 : std::isnan(values[p]) ? -1 : 1;
            return values[p] < values[q] ? -1 : values[p] > values[q] ? 1 : 0;
        });
    } else if (column == ColumnDistancia) {
        sortRange([&](int p, int q) {
            const std::int32_t a = table.itemData(p), b = table.itemData(q);
            return a < b ? -1 : a > b ? 1 : 0;
        });
    }
    return order;
}

}  // namespace

void SortRows(Document& document, int column, bool ascending, SortMode mode, const std::vector<SortPair>* undoPairs) {
    WorkTable& table = document.table;
    const int count = table.rowCount();
    document.view->setSortMark(column, mode == SortMode::Undo ? -1 : (ascending ? 1 : 0));
    document.currentColumn = column;
    document.sortAscending = ascending;
    const bool hadBase = document.baseRow >= 0;
    // Undo and redo replay a sort with the journal suspended; the replay refreshes the map and works
    // out `modified` itself.
    const bool replaying = document.journal.suspended();
    EditStep step(document, {.status = Text(TextId::StatusSortRows), .busy = true});

    if (mode == SortMode::Undo) {
        std::vector<int> order(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) order[i] = (*undoPairs)[i].after;
        table.permute(order);
        for (int i = 0; i < count; ++i) table.setMark(i, (*undoPairs)[i].mark);
    } else {
        UndoRecord* record = document.journal.AddRecord(count, RecordKind::Sort,
                                                        JournalContext(document));
        if (record) {
            record->detail = column;
            record->ascending = ascending;
            record->pairs = std::make_unique<std::vector<SortPair>>(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) (*record->pairs)[i].mark = table.mark(i);
        }
        for (int i = 0; i < count; ++i) table.setMark(i, table.mark(i) & ~VisitedBit);
        const std::vector<int> order = SortedOrder(document, column, ascending);
        // Where each row lands, so that undo can put it back.
        if (record) {
            std::vector<int> positionOf(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) positionOf[order[i]] = i;
            for (int i = 0; i < count; ++i) (*record->pairs)[i].after = positionOf[i];
        }
        table.permute(order);
    }

    RenumberOrder(document, true);
    if (hadBase) {
        document.baseRow = FindBaseRow(table);
        if (document.adjacentDistance) RecomputeDistances(document, -1);
    }
    if (!replaying) step.changedEntries();
}

}  // namespace wayloom

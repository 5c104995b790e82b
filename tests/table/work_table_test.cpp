// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/work_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "model/cell_text.h"
#include "model/distance.h"
#include "table/document.h"
#include "support/rows.h"

namespace wayloom {
namespace {

// Texts on both sides of twenty-two characters, including empty and non-ASCII text, must come
// through construction, copy, move and copy assignment unchanged.
TEST(CellText, KeepsAnyTextWhetherInlineOrNot) {
    const std::u16string texts[] = {u"", u"-3.70380", u"W 3° 42' 13.68\"", u"exactly twenty-two ch.",
                                    u"twenty-three characters", u"Zürich – Straße 東京", u"N 40° 25' 00.48\""};
    for (const std::u16string& text : texts) {
        CellText cell(text);
        EXPECT_EQ(cell.str(), text);
        EXPECT_TRUE(cell.equals(text));
        EXPECT_EQ(cell.size(), text.size());
        CellText copy = cell;
        CellText moved = std::move(cell);
        EXPECT_EQ(copy.str(), text);
        EXPECT_EQ(moved.str(), text);
        // Copy assignment from the moved-to object must keep the text as well.
        copy = moved;
        EXPECT_EQ(copy.str(), text);
    }
}

// Records the notifications, to check that every change is bracketed and reported.
struct Recorder : TableObserver {
    // Logs each notification as a prefix plus the first row: "+?" and "+" bracket an insert, "-?"
    // and "-" a removal, and "~" marks a changed row.
    std::vector<std::string> calls;
    void rowsAboutToBeInserted(int first, int) override { calls.push_back("+?" + std::to_string(first)); }
    void rowsInserted(int first, int) override { calls.push_back("+" + std::to_string(first)); }
    void rowsAboutToBeRemoved(int first, int) override { calls.push_back("-?" + std::to_string(first)); }
    void rowsRemoved(int first, int) override { calls.push_back("-" + std::to_string(first)); }
    void rowChanged(int row) override { calls.push_back("~" + std::to_string(row)); }
};

TEST(WorkTable, InsertAndRemoveAnywhereKeepOrderAndIdentities) {
    WorkTable table;
    Recorder recorder;
    table.addObserver(&recorder);
    for (int i = 0; i < 100; ++i) {
        RowItem item;
        // Positions step by 7 modulo the row count plus one, so rows land at the start, in the
        // middle and at the end; for example, i = 1 gives 7 % 2 = 1, the end, and i = 3 gives 21 %
        // 4 = 1.
        item.row = (i * 7) % (table.rowCount() + 1);
        item.name = std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
        table.insert(item);
    }
    std::set<RowId> ids;
    for (int row = 0; row < table.rowCount(); ++row) ids.insert(table.rowId(row));
    // Each of the 100 rows has its own id.
    EXPECT_EQ(ids.size(), 100u);

    const RowId id = table.rowId(50);
    const std::u16string name = table.text(50, ColumnName);
    table.remove(10);
    table.remove(0);
    // Both removals are ahead of row 50, so that row is now row 48, and findRow still finds it by
    // its id.
    EXPECT_EQ(table.findRow(id), 48);
    EXPECT_EQ(table.text(48, ColumnName), name);
    // The first insert went to row 0 (0 % 1), and the last removal's pair of notifications ends
    // the log.
    EXPECT_EQ(recorder.calls.front(), "+?0");
    EXPECT_EQ(recorder.calls[recorder.calls.size() - 2], "-?0");
    EXPECT_EQ(recorder.calls.back(), "-0");
}

TEST(WorkTable, ReserveKeepsTheRowsAndMakesRoomForMore) {
    WorkTable table;
    for (int i = 0; i < 5; ++i) table.insert({i, std::u16string(1, static_cast<char16_t>(u'a' + i)), u"1", u"2"});
    table.insert({2, u"middle", u"", u""});  // the free room now lies inside the rows
    std::vector<RowId> ids;
    for (int row = 0; row < table.rowCount(); ++row) ids.push_back(table.rowId(row));
    // Growing to room for 100 rows must keep order and ids even though the free room sat between
    // the rows.
    table.reserve(100);
    const std::size_t room = table.memoryBytes();
    std::vector<std::u16string> names;
    for (int row = 0; row < table.rowCount(); ++row) {
        names.push_back(table.text(row, ColumnName));
        EXPECT_EQ(table.rowId(row), ids[static_cast<std::size_t>(row)]);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b", u"middle", u"c", u"d", u"e"}));
    while (table.rowCount() < 100) table.insert({3, u"more", u"", u""});
    table.reserve(10);  // never less room
    // The 94 inserts and the smaller reserve leave the memory size as it was after reserve(100).
    EXPECT_EQ(table.memoryBytes(), room);
    EXPECT_EQ(table.text(99, ColumnName), u"e");
}

TEST(WorkTable, SelectionCountAndFocusFollowRows) {
    Document document;
    test::AddRows(document, {{u"a", u"", u""}, {u"b", u"", u""}, {u"c", u"", u""}});
    WorkTable& table = document.table;
    table.setSelected(1, true);
    table.setSelected(2, true);
    table.setFocused(1, true);
    table.setFocused(2, true);  // focus moves, it is never on two rows
    EXPECT_EQ(table.focusedRow(), 2);
    EXPECT_EQ(table.selectedCount(), 2);
    EXPECT_EQ(table.nextSelected(), 1);
    EXPECT_EQ(table.nextSelected(1), 2);
    // Removing row 1 drops one selection, and c, which was row 2, is now the selected row 1.
    table.remove(1);
    EXPECT_EQ(table.selectedCount(), 1);
    EXPECT_EQ(table.nextSelected(), 1);
}

TEST(WorkTable, SortIsStableAndPermuteInverts) {
    Document document;
    test::AddRows(document, {{u"b", u"", u""}, {u"a", u"", u""}, {u"b2", u"", u""}, {u"a2", u"", u""}});
    WorkTable& table = document.table;
    // Compares only first characters, so a and a2, and b and b2, tie; a stable sort keeps each
    // tied pair in input order.
    table.sortRows([&](int p, int q) { return table.text(p, 0)[0] < table.text(q, 0)[0]; });
    EXPECT_EQ(test::Names(table), u"a,a2,b,b2");
    // Row i takes old row p[i]: new row 0 is old row 2 (b), new row 1 is old row 0 (a), and so on,
    // which restores the order before the sort.
    table.permute({2, 0, 3, 1});
    EXPECT_EQ(test::Names(table), u"b,a,b2,a2");
}

// Orden and Distancia are kept as numbers; their cells read and change as texts would.
TEST(WorkTable, OrderAndDistanceCellsChangeOnlyWhenTheirTextDoes) {
    Document document;
    test::AddRows(document, {{u"a", u"1", u"2"}, {u"b", u"", u""}});
    WorkTable& table = document.table;
    Recorder recorder;
    table.addObserver(&recorder);
    EXPECT_TRUE(table.isCellEmpty(0, ColumnOrden));
    EXPECT_EQ(table.text(0, ColumnDistancia), u"");
    table.setOrder(0, 7);
    // Setting the same order a second time reports no change.
    table.setOrder(0, 7);
    table.setDistance(1, 10100, true);
    table.setDistance(1, 10140, true);  // the same 10.1 km
    table.setDistance(1, 10140, false);
    table.clearDistance(0);
    // Three changes are reported: order 7 on row 0, the first distance on row 1, and the switch of
    // the last flag, which changes the text; clearing row 0's distance, already empty, reports
    // nothing.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"~0", "~1", "~1"}));
    EXPECT_EQ(table.text(0, ColumnOrden), u"7");
    EXPECT_EQ(table.text(1, ColumnDistancia), FormatDistance(10140, false));
    EXPECT_FALSE(table.isCellEmpty(1, ColumnDistancia));
    // Both kinds of cell go with their row; several cells can be read in one expression.
    table.permute({1, 0});
    // After the swap, row 1 holds 7 and row 0 has an empty order.
    EXPECT_EQ(table.text(1, ColumnOrden) + u"|" + table.text(0, ColumnOrden), u"7|");
    EXPECT_EQ(table.text(0, ColumnDistancia), FormatDistance(10140, false));
    table.clearDistance(0);
    // Clearing the distance that came over with the swap empties the cell again.
    EXPECT_TRUE(table.isCellEmpty(0, ColumnDistancia));
    table.removeObserver(&recorder);
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// Reversing keeps one record for all the rows it exchanges. Its undo and redo must be those of the
// record per change that the same exchange makes through SetRowItem and SetCellText: the same rows,
// marks, states, base row and derived columns, and the same calls to the table's observers, the
// check-results window and the view, in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_codec.h"
#include "support/rows.h"
#include "table/base_point.h"
#include "table/coordinate_cells.h"
#include "table/edit_step.h"
#include "table/reverse_rows.h"
#include "table/table_helpers.h"
#include "table/undo/base_records.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::TestRow;

// Every call the core makes to the windows around the table.
struct CallLog : TableObserver, CheckResultsPort, TableViewPort {
    std::string calls;
    void add(const std::string& call) { calls += call + '\n'; }
    void rowChanged(int row) override { add("changed " + std::to_string(row)); }
    void selectionChanged(int row) override { add("selection " + std::to_string(row)); }
    void cellChanged(RowId id, int column, std::u16string_view text) override {
        add("cell " + std::to_string(id) + ' ' + std::to_string(column) + ' ' + ToUtf8(text));
    }
    void swapIdentities(RowId a, RowId b) override { add("swap " + std::to_string(a) + ' ' + std::to_string(b)); }
    void ensureRowVisible(int row) override { add("visible " + std::to_string(row)); }
    void fitColumnWidths(int column, bool forced, bool) override {
        add("fit " + std::to_string(column) + (forced ? " forced" : ""));
    }
};

// The exchange as four recorded wrapper calls a row.
void ReverseRowByRow(Document& document) {
    WorkTable& table = document.table;
    const int last = table.rowCount() - 1;
    const int first = document.baseRowInserted() ? 1 : 0;
    EditStep step(document);
    step.changedEntries();
    auto clearVisited = [&](int row) {
        if (table.mark(row) & VisitedBit) SetRowItem(document, {.row = row, .mark = table.mark(row) & DestinationBit});
    };
    if ((last - first) % 2 == 0) clearVisited(first + (last - first) / 2);
    if (first == 1) clearVisited(0);
    auto take = [&](int to, const ItnEntry& from, bool selected, bool focused) {
        SetRowItem(document, {.row = to, .mark = from.mark & DestinationBit, .column = ColumnName, .text = from.name,
                              .selected = selected, .focused = focused});
        SetCellText(document, to, ColumnLng, from.lng);
        SetCellText(document, to, ColumnLat, from.lat);
    };
    for (int m = first, i = last; m < i; ++m, --i) {
        const ItnEntry top = table.entry(m), bottom = table.entry(i);
        const bool selected[] = {table.isSelected(m), table.isSelected(i)};
        const bool focused[] = {table.isFocused(m), table.isFocused(i)};
        table.setFocused(m, false);
        table.setFocused(i, false);
        take(m, bottom, selected[1], focused[1]);
        take(i, top, selected[0], focused[0]);
        SwapRowIdentities(document, m, i);
    }
    const int oldBase = document.baseRow();
    RenumberOrder(document, true);
    if (oldBase >= 0) {
        const int newBase = oldBase >= first ? first + last - oldBase : oldBase;
        RecordBaseChange(document, oldBase, newBase);
        SetBaseRow(document, newBase, true);
    }
}

std::string State(const Document& document) {
    const WorkTable& table = document.table;
    std::string state = "base " + std::to_string(document.baseRow()) + " modified " + std::to_string(document.modified()) +
                        " undo " + std::to_string(document.journal.CanUndo()) + " redo " +
                        std::to_string(document.journal.CanRedo()) + " focus " + std::to_string(table.focusedRow()) + '\n';
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < ColumnCount; ++column) state += ToUtf8(table.text(row, column)) + '|';
        state += std::to_string(table.mark(row)) + (table.isSelected(row) ? " selected " : " ") +
                 std::to_string(table.itemData(row)) + '\n';
    }
    return state;
}

struct Twin {
    CallLog log;
    Document document;
    Twin(const std::vector<TestRow>& rows, bool automaticBase, int baseRow) {
        for (const TestRow& row : rows) AddRow(document, row);
        document.setBaseRowInserted(automaticBase);
        SetBaseRow(document, baseRow);
        RenumberOrder(document);
        document.journal.MarkSaved();
        document.table.addObserver(&log);
        document.attachPorts({.checkResults = &log});
        document.attachPorts({.view = &log});
    }
};

TEST(ReverseRows, UndoAndRedoAreThoseOfARecordPerChange) {
    const TestRow rows[] = {
        {u"Uno", u"-3.70380", u"40.41680", MarkDestinationVisited, true},
        {u"Dos", u"2.17446", u"41.38790", MarkWaypointVisited},
        {u"Tres", u"", u"39.46975", MarkDestination, true},
        {u"Cuatro", u"-0.37739", u"39.46975", MarkWaypoint},
        {u"Cinco", u"-5.98450", u"37.38910", MarkDestination},
        {u"Seis", u"-8.54470", u"42.88050", MarkWaypoint, true},
    };
    const struct {
        const char* name;
        std::vector<TestRow> rows;
        bool automaticBase;
        int baseRow;
    } cases[] = {
        {"even count, base inside", {rows[0], rows[1], rows[2], rows[3], rows[4], rows[5]}, false, 1},
        {"odd count, visited middle row, base in it", {rows[3], rows[4], rows[1], rows[2], rows[0]}, false, 2},
        {"automatic base entry stays first", {rows[0], rows[1], rows[3], rows[4], rows[5]}, true, 0},
        {"no base point", {rows[1], rows[2], rows[0]}, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Twin expected(c.rows, c.automaticBase, c.baseRow), actual(c.rows, c.automaticBase, c.baseRow);
        expected.document.table.setFocused(1, true);
        actual.document.table.setFocused(1, true);
        auto compare = [&](const char* step) {
            EXPECT_EQ(actual.log.calls, expected.log.calls) << step;
            EXPECT_EQ(State(actual.document), State(expected.document)) << step;
            expected.log.calls.clear();
            actual.log.calls.clear();
        };
        ReverseRowByRow(expected.document);
        ReverseRows(actual.document);
        compare("reverse");
        for (Twin* twin : {&expected, &actual}) Undo(twin->document);
        compare("undo");
        for (Twin* twin : {&expected, &actual}) Redo(twin->document);
        compare("redo");
        // Replays bring coordinates into the display form of the moment.
        for (Twin* twin : {&expected, &actual}) ReformatAllCoordinates(twin->document, true);
        compare("degrees, minutes and seconds");
        for (Twin* twin : {&expected, &actual}) Undo(twin->document);
        compare("undo in the new form");
        for (Twin* twin : {&expected, &actual}) Redo(twin->document);
        compare("redo in the new form");
        for (Twin* twin : {&expected, &actual}) Undo(twin->document);
        compare("undo again");
        EXPECT_EQ(actual.document.modified(), 0);
    }
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_helpers.h"

#include <gtest/gtest.h>

#include "table/base_point.h"
#include "support/rows.h"
#include "table/table_wrappers.h"
#include "table/visited_marks.h"

namespace wayloom {
namespace {

using test::AddRows;

// Appends every row's Orden text with a ';' after each, so a row left unnumbered shows up as an
// empty slot, as in "1;;2;".
std::u16string Orden(const WorkTable& table) {
    std::u16string column;
    for (int row = 0; row < table.rowCount(); ++row) column += table.text(row, ColumnOrden) + u";";
    return column;
}

TEST(RenumberOrder, NumbersOnlyRowsWithBothCoordinates) {
    Document document;
    AddRows(document, {{u"a", u"1.00000", u"1.00000"}, {u"solo lat", u"", u"2.00000"}, {u"c", u"3.00000", u"3.00000"}});
    RenumberOrder(document);
    // Row 1 has a latitude but no longitude, so it gets no number and row 2 takes number 2 rather
    // than 3.
    EXPECT_EQ(Orden(document.table), u"1;;2;");
    SetCellText(document, 1, ColumnLng, u"2.00000");
    // Once row 1 has both coordinates, renumbering fills it in and shifts row 2 to 3.
    RenumberOrder(document);
    EXPECT_EQ(Orden(document.table), u"1;2;3;");
}

TEST(RowTextColour, BaseRowBlueOnlyWithDistancesAndMissingCoordinatesRed) {
    Document document;
    AddRows(document, {{u"base", u"1.00000", u"1.00000"}, {u"solo lat", u"", u"2.00000"}, {u"c", u"3.00000", u"3.00000"}});
    // Row 0 has both coordinates and is the base, so it is coloured as base; row 1 lacks a
    // longitude and is coloured as missing a coordinate.
    SetBaseRow(document, 0);
    EXPECT_EQ(RowTextColourOf(document, 0), RowTextColour::Base);
    EXPECT_EQ(RowTextColourOf(document, 1), RowTextColour::MissingCoordinate);
    EXPECT_EQ(RowTextColourOf(document, 2), RowTextColour::Normal);
    // With the distance column hidden, the base row loses its base colour and reads as normal.
    document.options.set(Option::ShowDistance, false);
    EXPECT_EQ(RowTextColourOf(document, 0), RowTextColour::Normal);
}

TEST(PropagateVisited, VisitedEntriesStayALeadingRun) {
    Document document;
    // Ten rows with no coordinates, all unvisited; in the Marks output that is digit 2, and a
    // visited destination is digit 3.
    for (int i = 0; i < 10; ++i) AddRows(document, {{u"e", u"", u"", MarkDestination}});
    document.journal.BeginStep();
    SetRowItem(document, {.row = 4, .mark = MarkDestinationVisited});
    PropagateVisited(document, 4);
    // Marking row 4 visited also marks every row before it, so the visited rows stay a run at the
    // start.
    EXPECT_EQ(test::Marks(document.table), u"3333322222");
    document.journal.BeginStep();
    SetRowItem(document, {.row = 2, .mark = MarkDestination});
    PropagateVisited(document, 2);
    // Clearing the mark on row 2 also clears every row after it, leaving only rows 0 and 1
    // visited.
    EXPECT_EQ(test::Marks(document.table), u"3322222222");
    EXPECT_EQ(document.modified(), 1);
}

}  // namespace
}  // namespace wayloom

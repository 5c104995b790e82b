// SPDX-License-Identifier: GPL-3.0-or-later
// Selection, marks, visited marks, reversing and sorting by name.
#include <gtest/gtest.h>

#include "support/rows.h"
#include "table/base_point.h"
#include "table/reverse_rows.h"
#include "table/row_marks.h"
#include "table/sort_rows.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::AddRows;
using test::Contents;
using test::Marks;
using test::Names;
using test::SelectOnly;

TEST(RowMarks, VisitedEntriesStayALeadingRun) {
    Document document;
    for (int i = 1; i <= 10; ++i) AddRow(document, {u"ITN " + NumberText(i), u"1.00000", u"1.00000"});
    const struct {
        int row;
        bool visited;
        const char16_t* marks;
    } steps[] = {
        {4, true, u"3333322222"},   // the fifth visited: the first five are
        {2, false, u"3322222222"},  // the third to visit: the third to fifth are again
        {0, true, u"3322222222"},   // already visited: nothing changes
    };
    for (const auto& s : steps) {
        SelectOnly(document.table, s.row);
        MarkFirstSelectedVisited(document, s.visited);
        EXPECT_EQ(Marks(document.table), s.marks) << s.row;
    }
    Undo(document);  // the last step changed nothing and made none
    EXPECT_EQ(Marks(document.table), u"3333322222");
    Undo(document);
    EXPECT_EQ(Marks(document.table), u"2222222222");
    EXPECT_EQ(document.modified(), 0);
}

TEST(RowMarks, DestinationAndWaypointKeepTheVisitedBit) {
    Document document;
    AddRows(document, {{u"A", u"", u"", MarkDestinationVisited, true},
                       {u"B", u"", u"", MarkWaypoint},
                       {u"C", u"", u"", MarkDestination, true}});
    MarkSelectedRows(document, false);
    EXPECT_EQ(Marks(document.table), u"100");
    MarkSelectedRows(document, true);
    EXPECT_EQ(Marks(document.table), u"302");
    Undo(document);
    EXPECT_EQ(Marks(document.table), u"100");
    Undo(document);
    EXPECT_EQ(Marks(document.table), u"302");
}

TEST(RowMarks, InvertingTheSelectionDropsTheFocus) {
    Document document;
    AddRows(document, {{u"A"}, {u"B"}, {u"C"}});
    SelectOnly(document.table, 1);
    InvertSelection(document);
    EXPECT_TRUE(document.table.isSelected(0) && !document.table.isSelected(1) && document.table.isSelected(2));
    EXPECT_EQ(document.table.focusedRow(), -1);
    SelectAllRows(document);
    EXPECT_EQ(document.table.selectedCount(), 3);
    EXPECT_FALSE(document.journal.CanUndo());
}

TEST(ReverseRows, TwiceRestoresTheOrderButNotTheVisitedMarks) {
    Document document;
    AddRows(document, {{u"A", u"1.00000", u"1.00000", MarkDestinationVisited},
                       {u"B", u"", u"2.00000", MarkWaypointVisited},
                       {u"C", u"3.00000", u"3.00000", MarkDestinationVisited, true}});
    const std::u16string before = Contents(document.table);
    ReverseRows(document);
    EXPECT_EQ(Contents(document.table), u"C|3.00000|3.00000|2,B||2.00000|0,A|1.00000|1.00000|2");
    EXPECT_TRUE(document.table.isSelected(0));
    EXPECT_FALSE(document.table.isSelected(2));
    ReverseRows(document);
    EXPECT_EQ(Names(document.table), u"A,B,C");
    EXPECT_EQ(Marks(document.table), u"202");
    Undo(document);
    Undo(document);
    EXPECT_EQ(Contents(document.table), before);
    EXPECT_EQ(document.modified(), 0);
}

TEST(ReverseRows, TheBaseFollowsItsEntryAndAnAutomaticBaseEntryStaysFirst) {
    Document document;
    AddRows(document, {{u"A", u"1.00000", u"1.00000"}, {u"B", u"2.00000", u"2.00000"},
                       {u"C", u"3.00000", u"3.00000"}, {u"D", u"4.00000", u"4.00000"}});
    SetBaseRow(document, 1);
    ReverseRows(document);
    EXPECT_EQ(Names(document.table), u"D,C,B,A");
    EXPECT_EQ(document.baseRow(), 2);
    EXPECT_EQ(document.table.itemData(2), BaseMarker);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A,B,C,D");
    EXPECT_EQ(document.baseRow(), 1);
    Redo(document);
    EXPECT_EQ(document.baseRow(), 2);
    EXPECT_EQ(document.table.text(0, ColumnOrden), u"1");

    Document withBase;
    AddRows(withBase, {{u"Base", u"0.00000", u"0.00000", MarkDestinationVisited}, {u"A", u"1.00000", u"1.00000"},
                       {u"B", u"2.00000", u"2.00000"}, {u"C", u"3.00000", u"3.00000"}});
    withBase.setBaseRowInserted(true);
    SetBaseRow(withBase, 0);
    ReverseRows(withBase);
    EXPECT_EQ(Names(withBase.table), u"Base,C,B,A");
    EXPECT_EQ(Marks(withBase.table), u"2222");
    EXPECT_EQ(withBase.baseRow(), 0);
}

TEST(SortRows, NamesInNaturalOrderAndUndoRestoresOrderAndVisitedMarks) {
    Document document;
    AddRows(document, {{u"ITN 2", u"", u"", MarkWaypointVisited},
                       {u"ITN 10", u"", u"", MarkDestinationVisited},
                       {u"itn 1"},
                       {u"ITN 1"}});
    SortRows(document, ColumnName, true);
    EXPECT_EQ(Names(document.table), u"itn 1,ITN 1,ITN 2,ITN 10");  // equal but for case: lower case first
    EXPECT_EQ(Marks(document.table), u"2202");
    SortRows(document, ColumnName, false);
    EXPECT_EQ(Names(document.table), u"ITN 10,ITN 2,ITN 1,itn 1");
    Undo(document);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"ITN 2,ITN 10,itn 1,ITN 1");
    EXPECT_EQ(Marks(document.table), u"1322");
    EXPECT_EQ(document.modified(), 0);
}

}  // namespace
}  // namespace wayloom

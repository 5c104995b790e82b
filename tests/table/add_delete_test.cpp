// SPDX-License-Identifier: GPL-3.0-or-later
// New entries (add, insert, their abandon) and deleting the selected rows.
#include <gtest/gtest.h>

#include "base/text_codec.h"

#include "support/rows.h"
#include "table/add_entry.h"
#include "table/base_point.h"
#include "table/delete_rows.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Contents;
using test::Names;

void AddFourRows(Document& document) {
    AddRows(document, {{u"A", u"1.00000", u"1.00000", MarkDestinationVisited},
                       {u"B", u"2.00000", u"2.00000", MarkWaypointVisited},
                       {u"C", u"3.00000", u"3.00000", MarkWaypoint},
                       {u"D", u"4.00000", u"4.00000"}});
}

class AddDeleteTest : public ::testing::Test {
protected:
    void SetUp() override { AddFourRows(document); }
    // Row 0 becomes an automatic base entry, the base point of the distances.
    void AddAutomaticBase() {
        document.table.insert({.row = 0, .name = u"Base", .lng = u"0.00000", .lat = u"0.00000"});
        document.setBaseRowInserted(true);
        SetBaseRow(document, 0);
    }
    void Select(std::initializer_list<int> rows) {
        document.table.selectAll(false);
        for (int row : rows) document.table.setSelected(row, true);
    }
    Document document;
};

TEST_F(AddDeleteTest, ANewEntryCopiesTheVisitedMarkOfTheRowItPushesDown) {
    const struct {
        int position;
        int row;
        ItnMark mark;
    } cases[] = {{4, 4, MarkDestination}, {1, 1, MarkDestinationVisited}, {2, 2, MarkDestination}};
    for (const auto& c : cases) {
        Document document;
        AddFourRows(document);
        const int row = AddOrInsertEntry(document, c.position);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(document.table.mark(row), c.mark) << c.position;
        EXPECT_TRUE(IsNewEntry(document, row));
        EXPECT_FALSE(document.journal.CanUndo());  // nothing until a name is committed
    }
}

TEST_F(AddDeleteTest, InsertAtTheTopGoesBelowAnAutomaticBaseEntry) {
    AddAutomaticBase();
    const int row = AddOrInsertEntry(document, 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(document.baseRow(), 0);
    EXPECT_EQ(document.currentColumn, ColumnName);
}

TEST_F(AddDeleteTest, TheFirstNameMakesTheNewEntryOneStep) {
    const std::u16string before = Contents(document.table);
    const int row = AddOrInsertEntry(document, 2);
    document.journal.BeginStep();  // the cell editor's commit
    SetCellText(document, row, ColumnName, u"Nuevo");
    SetCellText(document, row, ColumnLat, u"5.00000");
    EXPECT_EQ(Names(document.table), u"A,B,Nuevo,C,D");
    Undo(document);
    EXPECT_EQ(Contents(document.table), before);
    EXPECT_FALSE(document.journal.CanUndo());
    Redo(document);
    EXPECT_EQ(document.table.text(2, ColumnName), u"Nuevo");
    EXPECT_EQ(document.table.text(2, ColumnLat), u"5.00000");
}

TEST_F(AddDeleteTest, DroppingANewEntryLeavesTableBaseAndJournalAsTheyWere) {
    document.adjacentDistance = 1;
    SetBaseRow(document, 3);
    const std::u16string before = Contents(document.table);
    const std::u16string distanceOfC = document.table.text(2, ColumnDistancia);
    const int row = AddOrInsertEntry(document, 2);
    EXPECT_EQ(document.baseRow(), 4);
    EXPECT_EQ(document.table.text(3, ColumnDistancia), u"");  // C has no neighbour with coordinates above
    DropNewEntry(document, row);
    EXPECT_EQ(Contents(document.table), before);
    EXPECT_EQ(document.baseRow(), 3);
    EXPECT_EQ(document.table.text(2, ColumnDistancia), distanceOfC);
    EXPECT_FALSE(document.journal.CanUndo());
    EXPECT_FALSE(document.journal.HasPending());
    DropNewEntry(document, 0);  // a named row is no new entry
    EXPECT_EQ(Contents(document.table), before);
}

TEST_F(AddDeleteTest, AnUncommittedNewEntryGivesWayToTheNextOne) {
    AddOrInsertEntry(document, 1);
    const int row = AddOrInsertEntry(document, 5);  // the end, before the first one goes
    EXPECT_EQ(row, 4);
    EXPECT_EQ(Names(document.table), u"A,B,C,D,");
    document.journal.BeginStep();
    SetCellText(document, row, ColumnName, u"E");
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A,B,C,D");
}

TEST_F(AddDeleteTest, DeletingSelectsTheRowAtTheFirstGapAndUndoPutsEverythingBack) {
    const std::u16string before = Contents(document.table);
    Select({1, 3});
    DeleteSelectedRows(document, u"Borrar");
    EXPECT_EQ(Names(document.table), u"A,C");
    EXPECT_TRUE(document.table.isSelected(1));
    EXPECT_EQ(document.table.focusedRow(), 1);
    EXPECT_EQ(document.table.text(1, ColumnOrden), u"2");
    EXPECT_EQ(document.modified(), 1);
    Undo(document);
    EXPECT_EQ(Contents(document.table), before);
    EXPECT_EQ(document.modified(), 0);
    Redo(document);
    EXPECT_EQ(Names(document.table), u"A,C");
}

TEST_F(AddDeleteTest, DeletingTheAutomaticBaseEntryAloneLeavesTheItineraryUnmodified) {
    const struct {
        std::initializer_list<int> selected;
        const char16_t* names;
        int modified;
    } cases[] = {{{0}, u"A,B,C,D", 0}, {{0, 1}, u"B,C,D", 1}};
    for (const auto& c : cases) {
        Document document;
        AddFourRows(document);
        document.table.insert({.row = 0, .name = u"Base", .lng = u"0.00000", .lat = u"0.00000"});
        document.setBaseRowInserted(true);
        SetBaseRow(document, 0);
        for (int row : c.selected) document.table.setSelected(row, true);
        DeleteSelectedRows(document, u"Borrar");
        EXPECT_EQ(Names(document.table), c.names);
        EXPECT_EQ(document.modified(), c.modified) << ToUtf8(c.names);
        EXPECT_FALSE(document.baseRowInserted());
        EXPECT_EQ(document.baseRow(), -1);
        Undo(document);
        EXPECT_EQ(Names(document.table), u"Base,A,B,C,D");
        EXPECT_TRUE(document.baseRowInserted());
        EXPECT_EQ(document.baseRow(), 0);
        EXPECT_EQ(document.modified(), 0);
    }
}

}  // namespace
}  // namespace wayloom

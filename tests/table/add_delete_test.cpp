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
    void SetUp() override { AddFourRows(session); }
    // Row 0 becomes an automatic base entry, the base point of the distances.
    void AddAutomaticBase() {
        session.table.insert({.row = 0, .name = u"Base", .lng = u"0.00000", .lat = u"0.00000"});
        session.baseRowInserted = true;
        SetBaseRow(session, 0);
    }
    void Select(std::initializer_list<int> rows) {
        session.table.selectAll(false);
        for (int row : rows) session.table.setSelected(row, true);
    }
    Document session;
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
    const int row = AddOrInsertEntry(session, 0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(session.baseRow, 0);
    EXPECT_EQ(session.currentColumn, ColumnName);
}

TEST_F(AddDeleteTest, TheFirstNameMakesTheNewEntryOneStep) {
    const std::u16string before = Contents(session.table);
    const int row = AddOrInsertEntry(session, 2);
    session.journal.BeginStep();  // the cell editor's commit
    SetCellText(session, row, ColumnName, u"Nuevo");
    SetCellText(session, row, ColumnLat, u"5.00000");
    EXPECT_EQ(Names(session.table), u"A,B,Nuevo,C,D");
    Undo(session);
    EXPECT_EQ(Contents(session.table), before);
    EXPECT_FALSE(session.journal.CanUndo());
    Redo(session);
    EXPECT_EQ(session.table.text(2, ColumnName), u"Nuevo");
    EXPECT_EQ(session.table.text(2, ColumnLat), u"5.00000");
}

TEST_F(AddDeleteTest, DroppingANewEntryLeavesTableBaseAndJournalAsTheyWere) {
    session.adjacentDistance = 1;
    SetBaseRow(session, 3);
    const std::u16string before = Contents(session.table);
    const std::u16string distanceOfC = session.table.text(2, ColumnDistancia);
    const int row = AddOrInsertEntry(session, 2);
    EXPECT_EQ(session.baseRow, 4);
    EXPECT_EQ(session.table.text(3, ColumnDistancia), u"");  // C has no neighbour with coordinates above
    DropNewEntry(session, row);
    EXPECT_EQ(Contents(session.table), before);
    EXPECT_EQ(session.baseRow, 3);
    EXPECT_EQ(session.table.text(2, ColumnDistancia), distanceOfC);
    EXPECT_FALSE(session.journal.CanUndo());
    EXPECT_FALSE(session.journal.HasPending());
    DropNewEntry(session, 0);  // a named row is no new entry
    EXPECT_EQ(Contents(session.table), before);
}

TEST_F(AddDeleteTest, AnUncommittedNewEntryGivesWayToTheNextOne) {
    AddOrInsertEntry(session, 1);
    const int row = AddOrInsertEntry(session, 5);  // the end, before the first one goes
    EXPECT_EQ(row, 4);
    EXPECT_EQ(Names(session.table), u"A,B,C,D,");
    session.journal.BeginStep();
    SetCellText(session, row, ColumnName, u"E");
    Undo(session);
    EXPECT_EQ(Names(session.table), u"A,B,C,D");
}

TEST_F(AddDeleteTest, DeletingSelectsTheRowAtTheFirstGapAndUndoPutsEverythingBack) {
    const std::u16string before = Contents(session.table);
    Select({1, 3});
    DeleteSelectedRows(session, u"Borrar");
    EXPECT_EQ(Names(session.table), u"A,C");
    EXPECT_TRUE(session.table.isSelected(1));
    EXPECT_EQ(session.table.focusedRow(), 1);
    EXPECT_EQ(session.table.text(1, ColumnOrden), u"2");
    EXPECT_EQ(session.modified(), 1);
    Undo(session);
    EXPECT_EQ(Contents(session.table), before);
    EXPECT_EQ(session.modified(), 0);
    Redo(session);
    EXPECT_EQ(Names(session.table), u"A,C");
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
        document.baseRowInserted = true;
        SetBaseRow(document, 0);
        for (int row : c.selected) document.table.setSelected(row, true);
        DeleteSelectedRows(document, u"Borrar");
        EXPECT_EQ(Names(document.table), c.names);
        EXPECT_EQ(document.modified(), c.modified) << ToUtf8(c.names);
        EXPECT_FALSE(document.baseRowInserted);
        EXPECT_EQ(document.baseRow, -1);
        Undo(document);
        EXPECT_EQ(Names(document.table), u"Base,A,B,C,D");
        EXPECT_TRUE(document.baseRowInserted);
        EXPECT_EQ(document.baseRow, 0);
        EXPECT_EQ(document.modified(), 0);
    }
}

}  // namespace
}  // namespace wayloom

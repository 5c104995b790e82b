// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo_replay.h"

#include <gtest/gtest.h>

#include "table/base_point.h"
#include "table/coordinate_cells.h"
#include "table/distance_commands.h"
#include "table/move_row.h"
#include "table/sort_rows.h"
#include "support/rows.h"
#include "table/table_wrappers.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Marks;
using test::Names;
using test::SelectOnly;

// Fixture with four rows, A to D at coordinates 1 to 4, written without undo records, so every
// journal step in a test comes from that test.
class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddRows(document, {{u"A", u"1.00000", u"1.00000"},
                          {u"B", u"2.00000", u"2.00000"},
                          {u"C", u"3.00000", u"3.00000"},
                          {u"D", u"4.00000", u"4.00000"}});
    }
    void Rename(int row, std::u16string_view name) {
        // Each Rename opens its own step, so every call can be undone on its own.
        document.journal.BeginStep();
        SetCellText(document, row, ColumnName, name);
        document.followJournal();
    }
    // Journal position plus the undo and redo flags, compared as a whole through the defaulted ==.
    struct JournalState {
        int current;
        bool canUndo;
        bool canRedo;
        bool operator==(const JournalState&) const = default;
    };
    JournalState State() {
        return {document.journal.current(), document.journal.CanUndo(), document.journal.CanRedo()};
    }
    Document document;
};

TEST_F(UndoTest, KeepsTheNewest64Steps) {
    // 65 renames, one step each; the suffix is i % 10, so steps 1, 11, 21 and so on all write
    // "step 1".
    for (int i = 1; i <= 65; ++i) Rename(0, u"step " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)));
    int undone = 0;
    while (document.journal.CanUndo()) {
        Undo(document);
        ++undone;
    }
    // Only 64 of the 65 steps can be undone.
    EXPECT_EQ(undone, 64);
    EXPECT_EQ(document.table.text(0, ColumnName), u"step 1");  // the first step is gone for good
}

TEST_F(UndoTest, UndoThenRedoRestoresTextAndModified) {
    Rename(1, u"Bilbao");
    Undo(document);
    EXPECT_EQ(document.table.text(1, ColumnName), u"B");
    // Undoing back to the unedited text also clears modified, and redoing sets it again.
    EXPECT_EQ(document.modified(), 0);
    EXPECT_TRUE(document.journal.CanRedo());
    Redo(document);
    EXPECT_EQ(document.table.text(1, ColumnName), u"Bilbao");
    EXPECT_EQ(document.modified(), 1);
}

TEST_F(UndoTest, ANewChangeAfterUndoDropsRedo) {
    Rename(1, u"x");
    Rename(2, u"y");
    Undo(document);
    Rename(3, u"z");
    // Recording z after undoing y discards the redo of y; the two undos then take back z and x,
    // leaving the original names.
    EXPECT_FALSE(document.journal.CanRedo());
    Undo(document);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A,B,C,D");
}

TEST_F(UndoTest, AbandonedNewEntryLeavesTheJournalAsItWas) {
    Rename(0, u"first");
    Undo(document);
    const JournalState before = State();
    // The add command: a deferred insert, then Escape while the name is still empty.
    document.journal.DeferInsert();
    // The deferred insert adds the row without recording it yet; a step begun and dropped before
    // any edit, plus removing the row, must leave the position and the pending redo of "first" as
    // they were.
    const int row = InsertRow(document, {.row = 4, .name = u"", .lng = u"", .lat = u"", .mark = MarkDestination});
    document.journal.BeginStep();
    document.journal.DropPending();
    document.table.remove(row);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(document.journal.CanRedo());
}

TEST_F(UndoTest, CommittedNewEntryIsOneStep) {
    document.journal.DeferInsert();
    const int row = InsertRow(document, {.row = 4, .name = u"", .lng = u"", .lat = u"", .mark = MarkDestination});
    document.journal.BeginStep();
    SetCellText(document, row, ColumnName, u"Nuevo");  // the insert record opens the step
    SetCellText(document, row, ColumnLng, u"5.00000");
    // After the insert and both edits, step 0 holds one record, so a single undo removes the whole
    // new row.
    EXPECT_EQ(document.journal.step(0).size(), 1u);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A,B,C,D");
    Redo(document);
    EXPECT_EQ(document.table.text(4, ColumnName), u"Nuevo");
    EXPECT_EQ(document.table.text(4, ColumnLng), u"5.00000");
}

TEST_F(UndoTest, SortUndoneRestoresOrderAndVisitedMarks) {
    WorkTable& table = document.table;
    table.setText(0, ColumnName, u"ITN 10");
    table.setText(1, ColumnName, u"ITN 2");
    table.setText(2, ColumnName, u"ITN 1");
    table.setText(3, ColumnName, u"itn 3");
    table.setMark(0, MarkDestinationVisited);
    table.setMark(1, MarkWaypointVisited);
    // Ascending by name, with the numbers compared by value and case ignored: ITN 1, ITN 2, itn 3,
    // ITN 10.
    SortRows(document, ColumnName, true);
    EXPECT_EQ(Names(table), u"ITN 1,ITN 2,itn 3,ITN 10");
    // Sorting resets visited marks: ITN 10 goes from 3 to 2 and ITN 2 from 1 to 0.
    EXPECT_EQ(Marks(table), u"2022");
    Undo(document);
    EXPECT_EQ(Names(table), u"ITN 10,ITN 2,ITN 1,itn 3");
    // Undo brings back both the old order and the visited marks 3 and 1, and clears modified.
    EXPECT_EQ(Marks(table), u"3122");
    EXPECT_EQ(document.modified(), 0);
    Redo(document);
    EXPECT_EQ(Names(table), u"ITN 1,ITN 2,itn 3,ITN 10");
    EXPECT_EQ(Marks(table), u"2022");
}

TEST_F(UndoTest, CellEditUndoneAfterDisplaySwitchUsesTheNewForm) {
    document.journal.BeginStep();
    SetCellText(document, 0, ColumnLng, u"-3.70380");
    ReformatAllCoordinates(document, true);  // to degrees, minutes, seconds
    Undo(document);
    // The undone value comes back in the display form chosen after the edit, so 1.00000 reads as
    // degrees, minutes and seconds.
    EXPECT_EQ(document.table.text(0, ColumnLng), u"1° 00' 00.00\"");
    Redo(document);
    // -3.70380 degrees is 3° plus 0.7038 × 60 = 42.228', and 0.228 × 60 = 13.68".
    EXPECT_EQ(document.table.text(0, ColumnLng), u"-3° 42' 13.68\"");
}

TEST_F(UndoTest, MovesReplayInBothDirections) {
    // C moves up from row 2 to row 1, then row 1, now holding C, moves up to row 0: A,B,C,D
    // becomes A,C,B,D and then C,A,B,D.
    SelectOnly(document.table, 2);
    MoveRow(document, true);
    SelectOnly(document.table, 1);
    MoveRow(document, true);
    EXPECT_EQ(Names(document.table), u"C,A,B,D");
    Undo(document);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A,B,C,D");
    EXPECT_EQ(document.modified(), 0);
    Redo(document);
    Redo(document);
    EXPECT_EQ(Names(document.table), u"C,A,B,D");
    Undo(document);
    // A single undo takes back only the second move.
    EXPECT_EQ(Names(document.table), u"A,C,B,D");
}

TEST_F(UndoTest, DeletingEveryRowComesBackInOrder) {
    // All four deletions go into this one step.
    document.journal.BeginStep();
    while (document.table.rowCount() > 0) DeleteRow(document, 0);
    document.followJournal();
    Undo(document);
    // One undo restores every row in its old place, together with its coordinates and its Orden
    // number.
    EXPECT_EQ(Names(document.table), u"A,B,C,D");
    EXPECT_EQ(document.table.text(3, ColumnLat), u"4.00000");
    EXPECT_EQ(document.table.text(3, ColumnOrden), u"4");
    Redo(document);
    EXPECT_EQ(document.table.rowCount(), 0);
}

TEST_F(UndoTest, DeletedBaseRowComesBackAsTheBase) {
    SetBaseRow(document, 1);
    document.journal.BeginStep();
    DeleteRow(document, 1);
    // Deleting the base row leaves no base (-1).
    EXPECT_EQ(document.baseRow(), -1);
    Undo(document);
    // Undo restores row 1 both as the document's base row and with BaseMarker in its item data.
    EXPECT_EQ(document.baseRow(), 1);
    EXPECT_EQ(document.table.itemData(1), BaseMarker);
}

TEST_F(UndoTest, AutomaticBaseEntryDeletionUndoneBackIntoRowZero) {
    AddRows(document, {});
    // Casa is put in at row 0 directly and flagged as an automatic base entry, which shifts A to D
    // into rows 1 to 4.
    document.table.insert({.row = 0, .name = u"Casa", .lng = u"0.50000", .lat = u"0.50000", .mark = MarkDestination});
    document.setBaseRowInserted(true);
    SetBaseRow(document, 0);
    SelectOnly(document.table, 3);
    // Choosing D at row 3 as the base removes the inserted Casa row, so D ends up at row 2, and
    // modified stays 0.
    ChooseBaseRow(document);
    EXPECT_FALSE(document.baseRowInserted());
    EXPECT_EQ(Names(document.table), u"A,B,C,D");
    EXPECT_EQ(document.baseRow(), 2);
    EXPECT_EQ(document.modified(), 0);

    // Undo puts Casa back at row 0, sets the inserted flag again and makes Casa the base again.
    Undo(document);
    EXPECT_EQ(Names(document.table), u"Casa,A,B,C,D");
    EXPECT_TRUE(document.baseRowInserted());
    EXPECT_EQ(document.baseRow(), 0);
    EXPECT_EQ(document.table.itemData(0), BaseMarker);
    EXPECT_EQ(DistanceFromBase(document, 3), 393466);  // C at 3, 3 from Casa at 0.5, 0.5: 393466.43 m

    Redo(document);
    EXPECT_FALSE(document.baseRowInserted());
    EXPECT_EQ(document.baseRow(), 2);
}

TEST_F(UndoTest, DistanceColumnToggleRestoresTheBaseRow) {
    SetBaseRow(document, 2);
    // Hiding the distance column also clears the base row; undo restores both, and redo hides the
    // column again.
    ToggleShowDistance(document);
    EXPECT_FALSE(document.showDistance());
    EXPECT_EQ(document.baseRow(), -1);
    Undo(document);
    EXPECT_TRUE(document.showDistance());
    EXPECT_EQ(document.baseRow(), 2);
    Redo(document);
    EXPECT_FALSE(document.showDistance());
}

TEST_F(UndoTest, ChoosingABaseIsUndoneWithoutTouchingModified) {
    SetBaseRow(document, 0);
    SelectOnly(document.table, 3);
    // D at row 3 becomes the base in place of row 0.
    ChooseBaseRow(document);
    EXPECT_EQ(document.baseRow(), 3);
    Undo(document);
    EXPECT_EQ(document.baseRow(), 0);
    EXPECT_EQ(document.table.itemData(0), BaseMarker);
    // Choosing a base is undoable, yet neither the choice nor its undo changes modified.
    EXPECT_EQ(document.modified(), 0);
}

}  // namespace
}  // namespace wayloom

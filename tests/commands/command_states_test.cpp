// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_states.h"

#include <gtest/gtest.h>

#include "commands/command_ids.h"
#include "commands/menu_layout.h"
#include "base/string_table.h"
#include "support/temp_folder.h"
#include "base/text_codec.h"
#include "support/rows.h"

namespace wayloom {
namespace {

class CommandStatesTest : public ::testing::Test {
protected:
    // Adds `count` rows named "Entrada"; with coordinates each row also gets "2.17" and "41.38",
    // without them it gets the name alone, so a test can mix rows that have coordinates with rows
    // that lack them.
    void AddRows(int count, bool withCoordinates = true) {
        test::AddRows(session.document, count,
                      withCoordinates ? test::TestRow{u"Entrada", u"2.17", u"41.38"} : test::TestRow{u"Entrada"});
    }
    // Clears the whole selection first so that `row` ends up the only selected row; a negative
    // `row` leaves nothing selected.
    void SelectOnly(int row) {
        session.document.table.selectAll(false);
        if (row >= 0) session.document.table.setSelected(row, true);
    }
    // Recomputes every command state before reading one, so a change made to the document or the
    // context since the last call shows up in the answer.
    bool Enabled(CommandId command) {
        UpdateCommandStates(session, context);
        return MenuItemState(command, session, context).enabled;
    }

    // Holds the document, the commands' table, the recent files and the modal depth that the
    // states are derived from.
    CommandSession session;
    // Facts from outside the document (clipboard, search text, sibling program, services). A
    // default-built context has all of them false.
    CommandContext context;
};

// With no rows, every command that works on rows is off, while the commands that bring rows in or
// open settings stay on.
TEST_F(CommandStatesTest, EmptyTable) {
    UpdateCommandStates(session, context);
    for (const CommandId command : {CommandId::Save, CommandId::SaveAs, CommandId::Export, CommandId::Undo, CommandId::Redo, CommandId::Insert, CommandId::CombineColumns, CommandId::Edit, CommandId::Delete, CommandId::Paste, CommandId::FindNext, CommandId::AddFavorite, CommandId::AddPois, CommandId::AutoRoute,
                              CommandId::MoveUp, CommandId::MoveDown, CommandId::Reverse, CommandId::ChooseBase, CommandId::GoogleMaps, CommandId::GoogleEarth})
        EXPECT_FALSE(session.commands.isEnabled(command)) << ToInt(command);
    for (const CommandId command : {CommandId::New, CommandId::Open, CommandId::Import, CommandId::MyBase, CommandId::Options})
        EXPECT_TRUE(session.commands.isEnabled(command)) << ToInt(command);
    // SelectAll is read through MenuItemState, which derives a menu item's state from the session
    // and context rather than from the commands' table.
    EXPECT_FALSE(MenuItemState(CommandId::SelectAll, session, context).enabled);
}

// One row with the base row inserted means that row is the base and nothing else is left, so even
// a changed document can be neither saved nor saved as.
TEST_F(CommandStatesTest, SaveNeedsChangesAndRowsBesideTheBase) {
    AddRows(1);
    session.document.setBaseRowInserted(true);
    session.document.markUnlikeFile();
    EXPECT_FALSE(Enabled(CommandId::Save));
    EXPECT_FALSE(Enabled(CommandId::SaveAs));
    session.document.setBaseRowInserted(false);
    EXPECT_TRUE(Enabled(CommandId::Save));
    // Once saved, Save goes off because nothing changed, but SaveAs still only needs rows beside
    // the base.
    session.document.markSaved();
    EXPECT_FALSE(Enabled(CommandId::Save));
    EXPECT_TRUE(Enabled(CommandId::SaveAs));
}

// With four rows and the base inserted, row 0 is the base and never moves, row 1 cannot pass above
// it, and row 3 is already last.
TEST_F(CommandStatesTest, MovingRespectsTheBaseRow) {
    AddRows(4);
    session.document.setBaseRowInserted(true);
    const struct {
        int selected;
        bool up;
        bool down;
    } cases[] = {{0, false, false}, {1, false, true}, {2, true, true}, {3, true, false}};
    for (const auto& c : cases) {
        SelectOnly(c.selected);
        EXPECT_EQ(Enabled(CommandId::MoveUp), c.up) << c.selected;
        EXPECT_EQ(Enabled(CommandId::MoveDown), c.down) << c.selected;
    }
    // Without a base row, row 1 may go up and row 0 may go down; moving needs exactly one selected
    // row.
    session.document.setBaseRowInserted(false);
    SelectOnly(1);
    EXPECT_TRUE(Enabled(CommandId::MoveUp));
    SelectOnly(0);
    EXPECT_TRUE(Enabled(CommandId::MoveDown));
    session.document.table.setSelected(1, true);
    EXPECT_FALSE(Enabled(CommandId::MoveDown));  // two rows selected
}

// Rows 0 and 1 carry coordinates and row 2 does not, so the same selection test flips only on the
// coordinates.
TEST_F(CommandStatesTest, BaseAndFavoriteNeedOneRowWithCoordinates) {
    AddRows(2);
    AddRows(1, false);
    context.homeServicePresent = true;
    SelectOnly(1);
    EXPECT_TRUE(Enabled(CommandId::ChooseBase));
    EXPECT_TRUE(Enabled(CommandId::AddFavorite));
    SelectOnly(2);
    EXPECT_FALSE(Enabled(CommandId::ChooseBase));
    EXPECT_FALSE(Enabled(CommandId::AddFavorite));
    SelectOnly(1);
    // Hiding distances also turns off ChooseBase and MyBase, although MyBase was on in the empty
    // table.
    session.document.options.set(Option::ShowDistance, false);
    EXPECT_FALSE(Enabled(CommandId::ChooseBase));
    EXPECT_FALSE(Enabled(CommandId::MyBase));
    // AddFavorite depends on the home service being present as well as on the selected row.
    context.homeServicePresent = false;
    EXPECT_FALSE(Enabled(CommandId::AddFavorite));
}

// Two rows with the base inserted leave one row besides the base, too few to reverse or route.
TEST_F(CommandStatesTest, ReverseAndSortNeedRowsBesideTheBase) {
    AddRows(2);
    session.document.setBaseRowInserted(true);
    EXPECT_FALSE(Enabled(CommandId::Reverse));
    EXPECT_FALSE(Enabled(CommandId::AutoRoute));
    session.document.setBaseRowInserted(false);
    EXPECT_TRUE(Enabled(CommandId::SortAscending));
    // Three rows with the base inserted leave two besides it, enough for sorting and routing.
    AddRows(1);
    session.document.setBaseRowInserted(true);
    EXPECT_TRUE(Enabled(CommandId::SortDescending));
    EXPECT_TRUE(Enabled(CommandId::AutoRoute));
}

TEST_F(CommandStatesTest, ContextFacts) {
    AddRows(2);
    SelectOnly(0);
    EXPECT_FALSE(Enabled(CommandId::Paste));
    EXPECT_FALSE(Enabled(CommandId::FindNext));
    EXPECT_FALSE(Enabled(CommandId::AddPois));
    EXPECT_FALSE(Enabled(CommandId::PasteCoordinates));
    // The designated initializer resets every member not named here to its default, so
    // homeServicePresent is false again after this line.
    context = {.clipboardHasEntries = true, .clipboardHasText = true, .searchTextSet = true,
               .siblingRunning = true, .mapPageAvailable = true, .earthAvailable = true};
    EXPECT_TRUE(Enabled(CommandId::Paste));
    EXPECT_TRUE(Enabled(CommandId::FindNext));
    EXPECT_TRUE(Enabled(CommandId::AddPois));
    EXPECT_TRUE(Enabled(CommandId::GoogleMaps));
    EXPECT_TRUE(Enabled(CommandId::GoogleEarth));
    EXPECT_FALSE(Enabled(CommandId::PasteCoordinates));  // entries on the clipboard win over its text
    context.clipboardHasEntries = false;
    EXPECT_TRUE(Enabled(CommandId::PasteCoordinates));
    // With two rows selected, CopyCoordinates goes off because it needs a single row.
    session.document.table.setSelected(1, true);
    EXPECT_FALSE(Enabled(CommandId::CopyCoordinates));
}

TEST_F(CommandStatesTest, ChecksOfCheckResultsAndPicture) {
    class OpenResults : public CheckResultsPort {
        bool isOpen() const override { return true; }
    } open;
    // Each attachPorts call names one port. CheckItns stays checked after the second call, which
    // names only the view.
    session.document.attachPorts({.checkResults = &open});
    // Outlives the session, which may still tell its view of changes as it ends.
    static class : public TableViewPort {
        bool showsBackgroundPicture() const override { return true; }
    } picture;
    session.document.attachPorts({.view = &picture});
    UpdateCommandStates(session, context);
    EXPECT_TRUE(MenuItemState(CommandId::CheckItns, session, context).checked);
    EXPECT_TRUE(MenuItemState(CommandId::BackgroundPicture, session, context).checked);
}

// The toolbar is shown by default, so every item of its popup starts enabled.
TEST_F(CommandStatesTest, ToolbarPopupDisabledWhileTheToolbarIsHidden) {
    session.document.options.set(Option::LargeToolbar, true);
    // MenuSeparator entries have no state and are skipped. The int overload of MenuItemState is
    // used, and no UpdateCommandStates call is needed because the state is computed on the spot.
    for (const CommandId command : MenuItems(MenuId::ToolbarPopup)) {
        if (command == MenuSeparator) continue;
        EXPECT_TRUE(MenuItemState(ToInt(command), session, context).enabled) << ToInt(command);
    }
    EXPECT_TRUE(MenuItemState(CommandId::LargeToolbar, session, context).checked);
    session.document.options.set(Option::ShowToolbar, false);
    for (const CommandId command : MenuItems(MenuId::ToolbarPopup)) {
        if (command == MenuSeparator) continue;
        EXPECT_FALSE(MenuItemState(ToInt(command), session, context).enabled) << ToInt(command);
    }
    // ShowToolbar is not in the toolbar popup: it stays enabled so the toolbar can be brought
    // back, and it is now unchecked.
    EXPECT_EQ(MenuItemState(CommandId::ShowToolbar, session, context), (ItemState{true, false}));
}

TEST_F(CommandStatesTest, HeaderPopup) {
    AddRows(2);
    // Sets the current column before each query, because the header popup's states depend on the
    // column whose header was clicked. Here -1 stands for no column.
    const auto state = [&](CommandId command, int column) {
        session.document.currentColumn = column;
        return MenuItemState(command, session, context);
    };
    EXPECT_TRUE(state(CommandId::DeleteColumn, ColumnLng).enabled);
    EXPECT_TRUE(state(CommandId::DeleteColumn, ColumnLat).enabled);
    EXPECT_FALSE(state(CommandId::DeleteColumn, ColumnName).enabled);
    EXPECT_TRUE(state(CommandId::DeleteAddresses, ColumnName).enabled);
    EXPECT_FALSE(state(CommandId::DeleteAddresses, -1).enabled);
    EXPECT_TRUE(state(CommandId::SortColumnAscending, ColumnName).enabled);
    EXPECT_FALSE(state(CommandId::SortColumnAscending, ColumnOrden).enabled);
    EXPECT_FALSE(state(CommandId::SortColumnDescending, -1).enabled);
    // Sorting by distance needs a base row to measure from; placeBaseRow(0) provides one without
    // marking it inserted.
    EXPECT_FALSE(state(CommandId::SortColumnAscending, ColumnDistancia).enabled);  // no base row
    session.document.placeBaseRow(0);
    EXPECT_TRUE(state(CommandId::SortColumnAscending, ColumnDistancia).enabled);
    // Marking the base inserted leaves one row besides it out of two, so no column can be sorted.
    session.document.setBaseRowInserted(true);
    EXPECT_FALSE(state(CommandId::SortColumnDescending, ColumnName).enabled);  // one row besides the base

    EXPECT_EQ(state(CommandId::AdjacentDistance, 0), (ItemState{true, true}));
    EXPECT_EQ(state(CommandId::BaseDistance, 0), (ItemState{true, false}));
    // Setting adjacentDistance to 0 moves the check from AdjacentDistance to BaseDistance. Turning
    // distances off disables both items.
    session.document.adjacentDistance = 0;
    session.document.options.set(Option::ShowDistance, false);
    EXPECT_EQ(state(CommandId::AdjacentDistance, 0), (ItemState{false, false}));
    EXPECT_EQ(state(CommandId::BaseDistance, 0), (ItemState{false, true}));
    session.document.options.set(Option::LngFirst, true);
    EXPECT_TRUE(state(CommandId::LngFirst, 0).checked);
    EXPECT_FALSE(state(CommandId::ShowDistance, 0).checked);
}

// Three recent entries: an existing file, a missing file and a folder. Index 3 lies past the
// list's end.
TEST_F(CommandStatesTest, RecentItemsGreyedWhenTheFileIsMissing) {
    test::TempFolder folder;
    const auto existing = folder.path() / "ruta.itn";
    folder.write("ruta.itn", "x");
    session.recentFiles = {FromUtf8(existing.string()), FromUtf8((folder.path() / "gone.itn").string()),
                           FromUtf8(folder.path().string())};
    // Recent items use consecutive ids from OpenRecent0, so index 2 is OpenRecent0 + 2.
    const auto recent = [&](int index) { return MenuItemState(ToInt(CommandId::OpenRecent0) + index, session, context); };
    EXPECT_TRUE(recent(0).enabled);
    EXPECT_FALSE(recent(1).enabled);
    EXPECT_FALSE(recent(2).enabled);  // a folder
    EXPECT_FALSE(recent(3).enabled);  // no such entry
}

// ModalCommand presses the command's button and raises modalDepth for as long as it lives. Leaving
// the block releases both.
TEST_F(CommandStatesTest, ModalCommandPressesItsButtonWhileItRuns) {
    {
        ModalCommand running(session, CommandId::Options);
        EXPECT_TRUE(session.commands.isPressed(CommandId::Options));
        EXPECT_EQ(session.modalDepth, 1);
    }
    EXPECT_FALSE(session.commands.isPressed(CommandId::Options));
    EXPECT_EQ(session.modalDepth, 0);
}

}  // namespace
}  // namespace wayloom

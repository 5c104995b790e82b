// SPDX-License-Identifier: GPL-3.0-or-later
// Commands run through the registry, without a window.
#include "commands/command_registry.h"

#include <gtest/gtest.h>

#include "commands/command_env.h"
#include "commands/command_definitions.h"
#include "commands/command_states.h"
#include "support/rows.h"
#include "table/base_point.h"
#include "table/table_wrappers.h"

namespace wayloom {
namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::AddRows(session.document,
                      {{u"Madrid", u"-3.70380", u"40.41680"}, {u"Barcelona", u"2.17340", u"41.38510"}});
    }
    CommandSession session;
    CommandRegistry registry;
    CommandEnv env{session};
};

TEST_F(RegistryTest, UndoRedoTheBaseRowAndTheColumnCommandsRunWithoutAWindow) {
    session.document.journal.BeginStep();
    SetCellText(session.document, 0, ColumnName, u"Centro");
    EXPECT_EQ(registry.run(CommandId::Undo, env), RunResult::Ran);
    EXPECT_EQ(session.document.table.text(0, ColumnName), u"Madrid");
    EXPECT_EQ(registry.run(CommandId::Redo, env), RunResult::Ran);
    EXPECT_EQ(session.document.table.text(0, ColumnName), u"Centro");

    test::SelectOnly(session.document.table, 1);
    EXPECT_EQ(registry.run(CommandId::ChooseBase, env), RunResult::Ran);  // Barcelona becomes the base row
    EXPECT_EQ(session.document.baseRow(), 1);

    EXPECT_EQ(registry.run(CommandId::LngFirst, env), RunResult::Ran);
    EXPECT_TRUE(session.document.options[Option::LngFirst]);
    EXPECT_EQ(registry.run(CommandId::CompassDirection, env), RunResult::Ran);  // compass letters
    EXPECT_EQ(session.document.table.text(0, ColumnLng), u"W 3.70380");
    EXPECT_EQ(registry.run(CommandId::DmsFormat, env), RunResult::Ran);  // degrees, minutes, seconds
    EXPECT_EQ(session.document.table.text(1, ColumnLat), u"N 41° 23' 06.36\"");
}

// AdjacentDistance and BaseDistance switch the Distancia texts between adjacent rows and the base point, unrecorded.
TEST(Registry, AdjacentAndBaseDistanceCommandsRewriteTheTexts) {
    CommandSession session;
    test::AddRows(session.document, {{u"Madrid", u"-3.70380", u"40.41680"},
                            {u"Barcelona", u"2.17446", u"41.38790"},
                            {u"Valencia", u"-0.37739", u"39.46975"}});
    CommandRegistry registry;
    CommandEnv env{session};
    SetBaseRow(session.document, 0);
    const auto distances = [&] {
        std::u16string texts;
        for (int row = 0; row < 3; ++row) texts += session.document.table.text(row, ColumnDistancia) + u";";
        return texts;
    };
    // By the formula: Madrid-Barcelona 506152.95 m, Barcelona-Valencia 303867.99 m,
    // Madrid-Valencia 302815.39 m.
    EXPECT_EQ(distances(), u";506.2  km;303.9  km;");
    EXPECT_EQ(registry.run(CommandId::BaseDistance, env), RunResult::Ran);
    EXPECT_EQ(session.document.adjacentDistance, 0);
    EXPECT_EQ(distances(), u";506.2  km;302.8  km;");
    EXPECT_EQ(DistanceFromBase(session.document, 2), 302815);
    EXPECT_EQ(registry.run(CommandId::AdjacentDistance, env), RunResult::Ran);
    EXPECT_EQ(session.document.adjacentDistance, 1);
    EXPECT_EQ(distances(), u";506.2  km;303.9  km;");
    // What Distancia sorts by stays the distance from the base.
    EXPECT_EQ(DistanceFromBase(session.document, 2), 302815);
    EXPECT_FALSE(session.document.journal.CanUndo());
    EXPECT_EQ(session.document.modified(), 0);
}

TEST_F(RegistryTest, StatesFollowEveryCommandHoweverItRan) {
    session.document.journal.BeginStep();
    SetCellText(session.document, 0, ColumnName, u"Centro");
    UpdateCommandStates(session, env.context(), &registry);
    EXPECT_TRUE(session.commands.isEnabled(CommandId::Undo));
    registry.run(CommandId::Undo, env);
    // No menu opened and no tick ran: the run itself brought the Undo button up to date.
    EXPECT_FALSE(session.commands.isEnabled(CommandId::Undo));
    EXPECT_TRUE(session.commands.isEnabled(CommandId::Redo));
}

TEST(Registry, ACommandWithoutRunIsDisabledEverywhereAndReportsIt) {
    CommandSession session;
    test::AddRows(session.document, {{u"A", u"1.00000", u"2.00000"}});
    test::SelectOnly(session.document.table, 0);
    CommandDefinition withoutRun = *FindCommandText(CommandId::Delete);
    withoutRun.run = nullptr;
    CommandDefinition withRun = *FindCommandText(CommandId::Copy);
    int copies = 0;
    withRun.run = [&copies](CommandEnv&, int) { ++copies; };
    CommandDefinition dmsFormat = *FindCommandText(CommandId::DmsFormat);
    dmsFormat.run = nullptr;
    const CommandRegistry registry({withoutRun, withRun, dmsFormat});
    CommandEnv env(session);

    UpdateCommandStates(session, env.context(), &registry);
    EXPECT_FALSE(session.commands.isEnabled(CommandId::Delete));  // a button: its rule holds, but nothing runs it
    EXPECT_TRUE(session.commands.isEnabled(CommandId::Copy));
    EXPECT_FALSE(MenuItemState(CommandId::Delete, session, env.context(), &registry).enabled);
    EXPECT_FALSE(MenuItemState(CommandId::DmsFormat, session, env.context(), &registry).enabled);  // a menu item alone
    EXPECT_TRUE(MenuItemState(CommandId::Copy, session, env.context(), &registry).enabled);
    // The rules alone would enable it.
    UpdateCommandStates(session, env.context());
    EXPECT_TRUE(session.commands.isEnabled(CommandId::Delete));

    EXPECT_EQ(registry.run(CommandId::Delete, env), RunResult::NotAvailable);
    EXPECT_EQ(registry.run(CommandId::Copy, env), RunResult::Ran);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(registry.run(99999, env), RunResult::Unknown);
    EXPECT_EQ(registry.run(CommandId::New, env), RunResult::Unknown);  // not in this registry
}

// The cell editor and the editing dialogs as a window would answer them.
struct FakeEditor : CellEditorPort {
    void open(int row) override { opened.push_back(row); }
    std::vector<int> opened;
};
struct FakeDialogs : EditDialogsPort {
    std::optional<MergeChoice> askMerge() override { return merge; }
    std::optional<ClearChoice> askClearColumns() override { return clear; }
    std::optional<MergeChoice> merge;
    std::optional<ClearChoice> clear;
};

TEST_F(RegistryTest, EditingCommandsRunWithoutAWindow) {
    FakeEditor editor;
    FakeDialogs dialogs;
    env.cellEditor = &editor;
    env.editDialogs = &dialogs;
    WorkTable& table = session.document.table;

    EXPECT_EQ(registry.run(CommandId::Add, env), RunResult::Ran);  // at the end, the editor opens on it
    EXPECT_EQ(editor.opened, std::vector<int>{2});
    SetCellText(session.document, 2, ColumnName, u"Toledo");
    test::SelectOnly(table, 0);
    registry.run(CommandId::Insert, env);  // insert before the selected row
    EXPECT_EQ(editor.opened.back(), 0);
    SetCellText(session.document, 0, ColumnName, u"Avila");
    test::SelectOnly(table, 1);
    registry.run(CommandId::Edit, env);
    EXPECT_EQ(editor.opened.back(), 1);
    EXPECT_EQ(test::Names(table), u"Avila,Madrid,Barcelona,Toledo");

    registry.run(CommandId::CombineColumns, env);  // cancelled: nothing happens, nothing is recorded
    registry.run(CommandId::DeleteColumns, env);
    EXPECT_EQ(test::Names(table), u"Avila,Madrid,Barcelona,Toledo");
    dialogs.merge = MergeChoice{MergePart::Serial, MergePart::Name, u"1"};
    registry.run(CommandId::CombineColumns, env);  // one row selected: only it
    EXPECT_EQ(test::Names(table), u"Avila,1Madrid,Barcelona,Toledo");

    registry.run(CommandId::SortAscending, env);  // by name
    EXPECT_EQ(test::Names(table), u"1Madrid,Avila,Barcelona,Toledo");
    registry.run(CommandId::Reverse, env);
    EXPECT_EQ(test::Names(table), u"Toledo,Barcelona,Avila,1Madrid");
    registry.run(CommandId::SelectAll, env);  // then mark them waypoints
    registry.run(CommandId::MarkWaypoints, env);
    EXPECT_EQ(test::Marks(table), u"0000");
    test::SelectOnly(table, 3);
    registry.run(CommandId::MoveUp, env);
    EXPECT_EQ(test::Names(table), u"Toledo,Barcelona,1Madrid,Avila");
    registry.run(CommandId::Delete, env);  // the selected row
    EXPECT_EQ(test::Names(table), u"Toledo,Barcelona,Avila");
    EXPECT_FALSE(session.commands.isPressed(CommandId::Delete));  // pressed only while it ran

    while (session.document.journal.CanUndo()) registry.run(CommandId::Undo, env);
    EXPECT_EQ(test::Names(table), u"Madrid,Barcelona");
}

TEST(Registry, EveryBuiltInCommandTheCoreOwnsHasItsRun) {
    const CommandRegistry registry;
    for (const CommandId command : {CommandId::Undo, CommandId::Redo, CommandId::ChooseBase, CommandId::LngFirst,
                                    CommandId::DmsFormat, CommandId::CompassDirection, CommandId::FitColumns,
                                    CommandId::ShowDistance, CommandId::MetricUnit, CommandId::AdjacentDistance,
                                    CommandId::BaseDistance, CommandId::Add, CommandId::Insert,
                                    CommandId::CombineColumns, CommandId::Edit, CommandId::Delete,
                                    CommandId::DeleteColumns, CommandId::CorrectCoordinates, CommandId::SelectAll,
                                    CommandId::InvertSelection, CommandId::MarkDestinations,
                                    CommandId::MarkWaypoints, CommandId::MarkToVisit, CommandId::MarkVisited,
                                    CommandId::MoveUp, CommandId::MoveDown, CommandId::Reverse,
                                    CommandId::SortAscending, CommandId::SortDescending, CommandId::DeleteColumn,
                                    CommandId::DeleteAddresses, CommandId::SortColumnAscending,
                                    CommandId::SortColumnDescending, CommandId::Cut, CommandId::Copy,
                                    CommandId::Paste, CommandId::CopyCoordinates, CommandId::PasteCoordinates,
                                    CommandId::Find, CommandId::FindNext, CommandId::Replace,
                                    CommandId::ReplaceNext, CommandId::CheckItns, CommandId::LookUpAddresses,
                                    CommandId::AutoRoute, CommandId::MyBase, CommandId::QuickGpsFix,
                                    CommandId::GoogleEarth, CommandId::HelpTomTom, CommandId::HelpForum,
                                    CommandId::HelpProduct, CommandId::HelpMail, CommandId::ShowMenuBar,
                                    CommandId::ShowToolbar, CommandId::LargeToolbar, CommandId::WrapToolbar,
                                    CommandId::ShowStatusBar, CommandId::Options})
        EXPECT_TRUE(registry.isAvailable(command)) << ToInt(command);
    // Until its owner registers it, a command is not available.
    EXPECT_FALSE(registry.isAvailable(CommandId::GoogleMaps));
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/cell_commit.h"
#include "table/undo_replay.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/rows.h"
#include "table/table_wrappers.h"

namespace wayloom {
namespace {

std::tm At(int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(CellEditorRules, DefaultNameFromTheLocalTime) {
    const struct {
        std::tm time;
        std::u16string_view name;
    } cases[] = {
        {At(12, 9, 14, 5, 7), u"Nuevo ITN 12/9 PM 2:05:07"},
        {At(1, 1, 0, 0, 0), u"Nuevo ITN 1/1 AM 12:00:00"},
        {At(6, 30, 12, 30, 59), u"Nuevo ITN 6/30 PM 12:30:59"},
        {At(3, 15, 11, 59, 9), u"Nuevo ITN 3/15 AM 11:59:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultEntryName(c.time), c.name);
}

TEST(CellEditorRules, TypingFilterPerColumn) {
    const struct {
        int column;
        std::u16string_view passes, ignored;
    } cases[] = {
        {ColumnName, u"aZ 9@#\"'-.,;ñ", u"|>"},
        // A coordinate cell takes a whole pair: both hemispheres' letters and the separators.
        {ColumnLng, u"0123456789 \"'+-.,;°EeWwNnSs\b\x03\x16\x18\x1a", u"aZ|>\u2032\x01\t"},
        {ColumnLat, u"0123456789 \"'+-.,;°NnSsEeWw\b\x03\x16\x18\x1a", u"aZ|>\u2032"},
    };
    for (const auto& c : cases) {
        for (const char16_t ch : c.passes) EXPECT_TRUE(AcceptsTypedCharacter(c.column, ch)) << c.column << ' ' << int(ch);
        for (const char16_t ch : c.ignored) EXPECT_FALSE(AcceptsTypedCharacter(c.column, ch)) << c.column << ' ' << int(ch);
    }
}

TEST(CellEditorRules, TabWalksTheEditableColumnsInDisplayOrder) {
    // Default order shows Lat before Lng.
    EXPECT_EQ(NextEditColumn(false, ColumnName, true), ColumnLat);
    EXPECT_EQ(NextEditColumn(false, ColumnLat, true), ColumnLng);
    EXPECT_EQ(NextEditColumn(false, ColumnLng, true), ColumnName);
    EXPECT_EQ(NextEditColumn(false, ColumnName, false), ColumnLng);
    EXPECT_EQ(NextEditColumn(true, ColumnName, true), ColumnLng);
    EXPECT_EQ(NextEditColumn(true, ColumnLng, true), ColumnLat);
    EXPECT_EQ(NextEditColumn(true, ColumnLat, true), ColumnName);
    EXPECT_EQ(NextEditColumn(true, ColumnLat, false), ColumnLng);
    // The editor never opens on Orden or Distancia.
    EXPECT_EQ(EditColumnFor(ColumnDistancia), ColumnName);
    EXPECT_EQ(EditColumnFor(ColumnOrden), ColumnName);
    EXPECT_EQ(EditColumnFor(-1), ColumnName);
    EXPECT_EQ(EditColumnFor(ColumnLat), ColumnLat);
}

class CommitTest : public ::testing::Test {
protected:
    CommitTest() {
        document.attachPorts({.ui = &ui});
        test::AddRows(document, {{u"Casa", u"1.00000", u"2.00000"}, {u"Madrid", u"-3.70380", u"40.41680"}});
    }
    Document document;
    test::ScriptedUi ui;
};

TEST_F(CommitTest, RefusalsKeepTheCellAndSayWhy) {
    const struct {
        int row, column;
        std::u16string_view text;
        bool baseInserted, checkName;
        std::string_view message;  // empty: accepted
    } cases[] = {
        {1, ColumnLng, u"W 3.5", false, false, ""},
        {1, ColumnLat, u"W 3.5", false, false, "El formato de coordenadas es erroneo\n\nRango de latitudes: [-90, 90]"},
        {1, ColumnLng, u"181", false, false, "El formato de coordenadas es erroneo\n\nRango de longitudes: [-180, 180]"},
        {0, ColumnLng, u"  ", true, false, "Las coordenadas del punto base no puede estar vacío"},
        {0, ColumnLng, u"", false, false, ""},
        {1, ColumnName, u" \t", false, false, "El nombre del ITN no puede estar vacío"},
        {1, ColumnName, u"A > B", false, false, "El nombre del ITN no puede incluir los siguientes caracteres:\n\n> |"},
        {1, ColumnName, u"A|B", false, false, "El nombre del ITN no puede incluir los siguientes caracteres:\n\n> |"},
        {1, ColumnName, u"Casa", false, true, "El Nombre del ITN ya existe"},  // OK keeps both
        {1, ColumnName, u"casa", false, true, ""},                             // case counts
        {1, ColumnName, u"Casa", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
        document.setBaseRowInserted(c.baseInserted);
        document.options.set(Option::CheckName, c.checkName);
        const std::u16string before = document.table.text(c.row, c.column);
        ui.messages.clear();
        const bool accepted = CommitCellText(document, c.row, c.column, std::u16string(c.text));
        const bool question = c.message == "El Nombre del ITN ya existe";
        EXPECT_EQ(accepted, c.message.empty() || question);
        if (c.message.empty()) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_EQ(ui.messages[0].icon, question ? MessageIcon::Question : MessageIcon::Information);
        }
        if (!accepted) EXPECT_EQ(document.table.text(c.row, c.column), before);
        // Put the table back for the next case.
        SetCellText(document, 0, ColumnName, u"Casa");
        SetCellText(document, 0, ColumnLng, u"1.00000");
        SetCellText(document, 1, ColumnName, u"Madrid");
        SetCellText(document, 1, ColumnLng, u"-3.70380");
    }
}

TEST_F(CommitTest, DuplicateQuestionCancelledKeepsTheEditorOpen) {
    document.options.set(Option::CheckName, true);
    ui.messageAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(CommitCellText(document, 1, ColumnName, u"Casa"));
    EXPECT_EQ(document.table.text(1, ColumnName), u"Madrid");
}

TEST_F(CommitTest, AcceptedTextIsOneUndoStepInTheDisplayForm) {
    document.options.set(Option::DmsFormat, true);
    document.options.set(Option::CompassDirection, true);
    document.journal.BeginStep();
    ASSERT_TRUE(CommitCellText(document, 1, ColumnLng, u"  3.7038 w "));
    EXPECT_EQ(document.table.text(1, ColumnLng), u"W 3° 42' 13.68\"");
    EXPECT_EQ(document.modified(), 1);
    EXPECT_TRUE(document.journal.CanUndo());
    // The same text again changes nothing and records nothing.
    document.markSaved();
    document.journal.BeginStep();
    const int step = document.journal.current();
    ASSERT_TRUE(CommitCellText(document, 1, ColumnLng, u"W 3° 42' 13.68\""));
    EXPECT_EQ(document.modified(), 0);
    EXPECT_EQ(document.journal.current(), step);
}

// A latitude and a longitude typed or pasted together into either coordinate cell fill both cells in
// one undo step; a single coordinate, or a text that is not two coordinates, is taken as before.
TEST_F(CommitTest, ACoordinatePairInOneCellFillsBothInOneStep) {
    const struct {
        int column;
        std::u16string_view text;
        std::u16string_view lat, lng;  // the cells afterwards
        bool refused = false;
    } cases[] = {
        {ColumnLat, u"40°26'46\"N 3°42'10\"W", u"40.44611", u"-3.70278"},
        {ColumnLat, u"40.4168, -3.7038", u"40.41680", u"-3.70380"},
        {ColumnLng, u"40.4168, -3.7038", u"40.41680", u"-3.70380"},  // the pair in the Lng cell
        {ColumnLat, u"40.4168,-3.7038", u"40.41680", u"-3.70380"},
        {ColumnLat, u"40.4168; -3.7038", u"40.41680", u"-3.70380"},
        {ColumnLat, u"3.7038W 40.4168N", u"40.41680", u"-3.70380"},   // letters in the other order
        {ColumnLng, u"N 40 26 46 W 3 42 10", u"40.44611", u"-3.70278"},  // letters before the numbers
        {ColumnLat, u"40°26'46\", -3°42'10\"", u"40.44611", u"-3.70278"},
        {ColumnLat, u"s 33.8688 e 151.2093", u"-33.86880", u"151.20930"},
        {ColumnLat, u"40.5", u"40.50000", u"-3.70380"},          // a single value, as before
        {ColumnLat, u"40,5", u"", u"", true},                    // a decimal comma is no separator
        {ColumnLat, u"95.0, 3.0", u"40.41680", u"-3.70380", true},  // out of range: refused as one value
        {ColumnLng, u"12.5 W, 3", u"", u"", true},                // one hemisphere letter only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
        SetCellText(document, 1, ColumnLat, u"40.41680");
        SetCellText(document, 1, ColumnLng, u"-3.70380");
        ui.messages.clear();
        document.journal.BeginStep();
        const int before = document.journal.current();
        EXPECT_EQ(CommitCellText(document, 1, c.column, std::u16string(c.text)), !c.refused);
        EXPECT_EQ(ui.messages.size(), c.refused ? 1u : 0u);
        if (c.refused) continue;
        EXPECT_EQ(document.table.text(1, ColumnLat), c.lat);
        EXPECT_EQ(document.table.text(1, ColumnLng), c.lng);
        // One undo puts both cells back.
        if (document.journal.current() != before) {
            Undo(document);
            EXPECT_EQ(document.table.text(1, ColumnLat), u"40.41680");
            EXPECT_EQ(document.table.text(1, ColumnLng), u"-3.70380");
        }
    }
}

TEST_F(CommitTest, ClearingALongitudeEmptiesTheCellAndItsOrden) {
    document.journal.BeginStep();
    ASSERT_TRUE(CommitCellText(document, 1, ColumnLng, u""));
    EXPECT_EQ(document.table.text(1, ColumnLng), u"");
    EXPECT_EQ(document.table.text(1, ColumnOrden), u"");
}

TEST_F(CommitTest, AutomaticBaseEntryEditLeavesTheItineraryUnmodified) {
    document.setBaseRowInserted(true);
    document.journal.BeginStep();
    ASSERT_TRUE(CommitCellText(document, 0, ColumnName, u"Base"));
    EXPECT_EQ(document.modified(), 0);
}

// A new entry: a deferred insert whose first name commit makes it one step; Escape before that
// leaves no trace in the journal.
class NewEntryTest : public CommitTest {
protected:
    int AddPending() {
        document.journal.DeferInsert();
        const int row = InsertRow(document, {.row = 2, .name = u"", .lng = u"", .lat = u"", .mark = MarkDestination});
        document.journal.BeginStep();  // the editor opens
        return row;
    }
};

TEST_F(NewEntryTest, EscapeRemovesTheRowAndLeavesUndoAsItWas) {
    const bool couldUndo = document.journal.CanUndo();
    const int row = AddPending();
    CancelCellEdit(document, row);
    EXPECT_EQ(test::Names(document.table), u"Casa,Madrid");
    EXPECT_EQ(document.journal.CanUndo(), couldUndo);
    EXPECT_FALSE(document.journal.HasPending());
}

TEST_F(NewEntryTest, FirstNameCommitIsOneUndoableStep) {
    const int row = AddPending();
    ASSERT_TRUE(CommitCellText(document, row, ColumnName, u"Nuevo ITN 12/9 PM 2:05:07"));
    EXPECT_EQ(test::Names(document.table), u"Casa,Madrid,Nuevo ITN 12/9 PM 2:05:07");
    EXPECT_EQ(document.journal.step(document.journal.current()).size(), 1u);
    EXPECT_EQ(document.modified(), 1);
}

TEST_F(NewEntryTest, EscapeOnACommittedEntryKeepsIt) {
    const int row = AddPending();
    ASSERT_TRUE(CommitCellText(document, row, ColumnName, u"Parada"));
    CancelCellEdit(document, row);
    EXPECT_EQ(test::Names(document.table), u"Casa,Madrid,Parada");
}

TEST_F(NewEntryTest, EscapeBelowTheBaseRowMovesTheBaseUp) {
    document.options.set(Option::ShowDistance, true);
    document.placeBaseRow(1);
    document.journal.DeferInsert();
    const int row = InsertRow(document, {.row = 0, .name = u"", .lng = u"", .lat = u"", .mark = MarkDestination});
    document.placeBaseRow(2);  // the add command moves it below the new row
    CancelCellEdit(document, row);
    EXPECT_EQ(document.baseRow(), 1);
    EXPECT_EQ(test::Names(document.table), u"Casa,Madrid");
}

}  // namespace
}  // namespace wayloom

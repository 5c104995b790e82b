// SPDX-License-Identifier: GPL-3.0-or-later
// Finding rows by their texts and replacing inside them under the rules of typing.
#include "search/find_replace.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "support/rows.h"
#include "support/scripted_ui.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Contents;
using test::Names;

// Concatenates the index of every selected row with no separator, starting at nextSelected() and
// stepping with nextSelected(row) until it returns a negative row. No selection gives "", and rows
// 0 and 2 give "02", so it only reads unambiguously for tables of up to ten rows.
std::string Selected(const WorkTable& table) {
    std::string rows;
    for (int row = table.nextSelected(); row >= 0; row = table.nextSelected(row)) rows += std::to_string(row);
    return rows;
}

// Museo's latitude text follows the DMS option. "40.4" finds row 2 only when coordinates are
// searched in decimal form: name-only search misses it, and in DMS the row shows 40° 25' 00.48",
// where "25' 00" matches instead. Case-insensitive "plaza" selects rows 0 and 1, while
// case-sensitive "Plaza" selects only row 0.
TEST(FindNext, MatchesNamesOrTheDisplayedCoordinates) {
    const struct {
        const char16_t* text;
        bool caseSensitive;
        bool nameOnly;
        bool dms;
        const char* selected;
    } cases[] = {
        {u"plaza", false, true, false, "01"},
        {u"Plaza", true, true, false, "0"},
        {u"40.4", false, false, false, "2"},
        {u"40.4", false, true, false, ""},
        {u"40.4", false, false, true, ""},  // the latitude reads 40° 25' 00.48"
        {u"25' 00", false, false, true, "2"},
    };
    for (const auto& c : cases) {
        Document document;
        document.options.set(Option::DmsFormat, c.dms);
        const std::u16string lat = c.dms ? u"40° 25' 00.48\"" : u"40.41680";
        AddRows(document, {{u"Plaza Mayor", u"1.00000", u"1.00000"},
                           {u"plaza de toros", u"1.00000", u"1.00000"},
                           {u"Museo", u"-3.70380", lat}});
        const FindSettings settings{c.caseSensitive, c.nameOnly, true, c.text};
        // With the last argument true, every case expects 0, even those that select no row,
        // whereas the single search further down expects -1 when nothing matches.
        EXPECT_EQ(FindNext(document, settings, 0, true), 0);
        EXPECT_EQ(Selected(document.table), c.selected) << ToUtf8(c.text);
    }
}

// Row 2 starts selected, so the first search begins past the last row and goes round to row 0. The
// second search starts at row 1, skips Museo and reaches row 2.
TEST(FindNext, SingleGoesRoundFromTheRowAfterTheSelectionAndClearsWithoutMatch) {
    Document document;
    AddRows(document, {{u"Radar 1"}, {u"Museo"}, {u"Radar 2", {}, {}, MarkDestination, true}});
    FindSettings settings{false, true, false, u"radar"};
    FindNextCommand(document, settings);
    EXPECT_EQ(Selected(document.table), "0");
    EXPECT_EQ(document.table.focusedRow(), 0);
    FindNextCommand(document, settings);
    EXPECT_EQ(Selected(document.table), "2");

    settings.findText = u"Teatro";
    // Starting at row 1 with no row named Teatro, the search returns -1 and leaves no row
    // selected, even though row 0 was selected before.
    EXPECT_EQ(FindNext(document, settings, 1, false), -1);
    EXPECT_EQ(Selected(document.table), "");
}

// Finding nothing says so in the status bar, and the text stays there; a match says nothing.
TEST(FindNext, NothingFoundIsSaidInTheStatusBar) {
    test::ScriptedUi ui;
    Document document;
    // Attaching the scripted UI is what lets the test read the status texts the commands show.
    document.attachPorts({.ui = &ui});
    AddRows(document, {{u"Radar 1"}, {u"Museo", {}, {}, MarkDestination, true}});
    FindSettings settings{false, true, false, u"Teatro"};
    FindNextCommand(document, settings);
    EXPECT_EQ(Selected(document.table), "");
    ASSERT_FALSE(ui.statusTexts.empty());
    EXPECT_EQ(ui.statusTexts.back(), "No se encontró «Teatro»");
    // No reset is pending, so the "not found" text is not scheduled to be cleared and stays in the
    // status bar.
    EXPECT_FALSE(document.statusResetPending());
    // Emptying the record means the check after the next command sees only what a successful
    // search shows, which is nothing.
    ui.statusTexts.clear();
    settings.findText = u"radar";
    FindNextCommand(document, settings);
    EXPECT_EQ(Selected(document.table), "0");
    EXPECT_TRUE(ui.statusTexts.empty());
}

// Only row 0 is checked, and the trailing 2 is MarkDestination as Contents writes it. Refused
// replacements leave the whole row unchanged: a name containing "|", an emptied name, a latitude
// turned into 90.91680, and 250 x's doubled to 500. The two Estación Norte cases differ only in
// CheckName, and row 1 is already named Estación Sur. Replacing "3" with "4" changes both 3s in
// -3.70380 to give -4.70480. "  Teatro  " is stored as "Teatro".
TEST(ReplaceAll, EachNewTextPassesTheRulesOfTyping) {
    const struct {
        test::TestRow row;
        const char16_t* find;
        const char16_t* replace;
        bool checkName;
        std::u16string after;  // name|lng|lat|mark of row 0
    } cases[] = {
        {{u"Calle Mayor esquina Calle Real", u"1.00000", u"2.00000"}, u"Calle", u"C/", false,
         u"C/ Mayor esquina C/ Real|1.00000|2.00000|2"},
        {{u"Casa", u"1.00000", u"2.00000"}, u"a", u"|", false, u"Casa|1.00000|2.00000|2"},
        {{u"a", u"1.00000", u"2.00000"}, u"a", u"", false, u"a|1.00000|2.00000|2"},
        {{u"Estación Norte", u"1.00000", u"2.00000"}, u"Norte", u"Sur", true, u"Estación Norte|1.00000|2.00000|2"},
        {{u"Estación Norte", u"1.00000", u"2.00000"}, u"Norte", u"Sur", false, u"Estación Sur|1.00000|2.00000|2"},
        {{u"Museo", u"-3.70380", u"40.41680"}, u"3", u"4", false, u"Museo|-4.70480|40.41680|2"},
        {{u"Museo", u"-3.70380", u"40.41680"}, u"4", u"9", false, u"Museo|-3.70380|40.41680|2"},  // 90.91680
        {{u"  Museo", u"-3.70380", u"40.41680"}, u"Museo", u"Teatro  ", false, u"Teatro|-3.70380|40.41680|2"},
        {{std::u16string(250, u'x'), u"1.00000", u"2.00000"}, u"x", u"xy", false,
         std::u16string(250, u'x') + u"|1.00000|2.00000|2"},
    };
    for (const auto& c : cases) {
        Document document;
        document.options.set(Option::CheckName, c.checkName);
        AddRows(document, {c.row, {u"Estación Sur", u"5.00000", u"5.00000"}});
        // This search is case-sensitive and not limited to names, so the coordinate texts are
        // searched and replaced as well.
        const FindSettings settings{true, false, true, c.find, c.replace};
        ReplaceAll(document, settings);
        const std::u16string contents = Contents(document.table);
        // Everything before the first comma is row 0's "name|lng|lat|mark", and none of the test
        // texts contains a comma.
        EXPECT_EQ(contents.substr(0, contents.find(u',')), c.after) << ToUtf8(c.after);
    }
}

// Rows 0 and 2 match "calle" without regard to case, so both are changed and selected. A single
// modification count, one undo restoring both names, and nothing left to undo afterwards show that
// the changes were recorded as one journal step.
TEST(ReplaceAll, IsOneUndoStepAndSelectsTheChangedRows) {
    Document document;
    AddRows(document, {{u"Calle Mayor"}, {u"Museo"}, {u"calle Real"}});
    const FindSettings settings{false, true, true, u"calle", u"Av."};
    ReplaceAll(document, settings);
    EXPECT_EQ(Names(document.table), u"Av. Mayor,Museo,Av. Real");
    EXPECT_EQ(Selected(document.table), "02");
    EXPECT_EQ(document.modified(), 1);
    UndoCommand(document);
    EXPECT_EQ(Names(document.table), u"Calle Mayor,Museo,calle Real");
    EXPECT_FALSE(document.journal.CanUndo());
}

// Each command replaces inside the selected row only if that row matches, then selects the next
// match. From row 3 the search goes round to row 0. After row 0 is replaced, no "Radar" is left,
// so the last command leaves nothing selected.
TEST(ReplaceNext, ReplacesInTheSelectedMatchThenMovesOn) {
    Document document;
    AddRows(document, {{u"Radar 1"}, {u"Museo", {}, {}, MarkDestination, true}, {u"Radar 2"}, {u"Radar 3"}});
    const FindSettings settings{true, true, false, u"Radar", u"Cámara"};
    ReplaceNextCommand(document, settings);  // the selected row does not match: only moves
    EXPECT_EQ(Names(document.table), u"Radar 1,Museo,Radar 2,Radar 3");
    EXPECT_EQ(Selected(document.table), "2");
    ReplaceNextCommand(document, settings);
    EXPECT_EQ(Names(document.table), u"Radar 1,Museo,Cámara 2,Radar 3");
    EXPECT_EQ(Selected(document.table), "3");
    ReplaceNextCommand(document, settings);
    ReplaceNextCommand(document, settings);
    EXPECT_EQ(Names(document.table), u"Cámara 1,Museo,Cámara 2,Cámara 3");
    EXPECT_EQ(Selected(document.table), "");
}

}  // namespace
}  // namespace wayloom

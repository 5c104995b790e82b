// SPDX-License-Identifier: GPL-3.0-or-later
// Rows dragged within the table, and entries handed between programs: the drop rules, the block
// records, and their insertion.
#include "table/row_drag.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/clipboard_bytes.h"
#include "support/rows.h"
#include "table/base_point.h"
#include "table/row_drag_records.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::Utf16z;

// Rows A, B, C, ... with the marks of `marks` ('v' visited destination, 'd' destination, 'w'
// waypoint) and the rows of `selected` selected.
void Build(Document& document, std::string_view marks, std::initializer_list<int> selected) {
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const ItnMark mark = marks[i] == 'v' ? MarkDestinationVisited : marks[i] == 'w' ? MarkWaypoint : MarkDestination;
        const std::u16string name(1, static_cast<char16_t>(u'A' + i));
        test::AddRow(document, {name, u"-3.0000" + std::u16string(1, static_cast<char16_t>(u'0' + i)), u"40.00000", mark});
    }
    for (const int row : selected) document.table.setSelected(row, true);
}

std::u16string Selected(const WorkTable& table) {
    std::u16string names;
    for (int row = table.nextSelected(); row >= 0; row = table.nextSelected(row)) names += table.text(row, ColumnName);
    return names;
}

// Names without commas, for short expectations.
std::u16string Order(const WorkTable& table) {
    std::u16string names;
    for (int row = 0; row < table.rowCount(); ++row) names += table.text(row, ColumnName);
    return names;
}

TEST(RowDrag, ChoosesWhatADropWouldDo) {
    struct Case {
        const char* what;
        std::initializer_list<int> selected;
        int hitRow;
        bool copy;
        bool automaticBase;
        DropAction action;
        int row;
    } const cases[] = {
        {"one row onto itself", {2}, 2, false, false, DropAction::None, -1},
        {"one row onto the gap below it", {2}, 3, false, false, DropAction::None, -1},
        {"one row two rows down", {2}, 4, false, false, DropAction::Move, 4},
        {"one row above itself", {2}, 1, false, false, DropAction::Move, 1},
        {"a block into itself", {1, 2, 3}, 2, false, false, DropAction::None, -1},
        {"a block below its last row", {1, 2, 3}, 4, false, false, DropAction::None, -1},
        {"a block to the end", {1, 2, 3}, 6, false, false, DropAction::Move, 6},
        {"scattered rows into their own span", {1, 3}, 2, false, false, DropAction::Move, 2},
        {"scattered rows onto a selected row", {1, 3}, 3, false, false, DropAction::Move, 3},
        {"a copy onto itself", {2}, 2, true, false, DropAction::Copy, 2},
        {"past the end means the end", {0}, 99, false, false, DropAction::Move, 6},
        {"the automatic base entry cannot move", {0, 1}, 4, false, true, DropAction::None, -1},
        {"nothing before the automatic base entry", {3}, 0, false, true, DropAction::Move, 1},
        {"the automatic base entry may be copied", {0}, 4, true, true, DropAction::Copy, 4},
        {"a copy never lands before it", {2}, 0, true, true, DropAction::Copy, 1},
    };
    for (const Case& c : cases) {
        Document document;
        Build(document, "dddddd", c.selected);
        document.setBaseRowInserted(c.automaticBase);
        const DropChoice choice = ChooseDrop(document, DropCandidate(document, c.hitRow), c.copy);
        EXPECT_EQ(choice.action, c.action) << c.what;
        EXPECT_EQ(choice.row, c.row) << c.what;
    }
    Document empty;
    EXPECT_EQ(DropCandidate(empty, 0), -1);
    EXPECT_EQ(ChooseDrop(empty, -1, true).action, DropAction::None);
}

// Each drop, then its undo back to the rows before it, then its redo.
TEST(RowDrag, DropsMoveOrCopyInheritTheVisitedMarkAndUndoAsOneStep) {
    struct Case {
        const char* what;
        std::string_view marks;
        std::initializer_list<int> selected;
        int row;
        bool copy;
        std::u16string_view order;
        std::u16string_view markDigits;
        std::u16string_view selectedAfter;
    } const cases[] = {
        {"one row two down", "dddd", {0}, 2, false, u"BACD", u"2222", u"A"},
        {"scattered rows before the third", "dddddd", {1, 4}, 2, false, u"ABECDF", u"222222", u"BE"},
        {"scattered rows to the top", "dddddd", {2, 5}, 0, false, u"CFABDE", u"222222", u"CF"},
        {"scattered rows to the end", "dddddd", {0, 3}, 6, false, u"BCEFAD", u"222222", u"AD"},
        {"a copy keeps its sources, deselected", "dddd", {0, 2}, 4, true, u"ABCDAC", u"222222", u"AC"},
        {"before a visited row: visited", "vvvdd", {4}, 1, false, u"AEBCD", u"33332", u"E"},
        {"at the end: not visited", "vvvdd", {0}, 5, false, u"BCDEA", u"33222", u"A"},
        {"a waypoint stays one", "vdw", {2}, 0, false, u"CAB", u"132", u"C"},
        {"copied into a visited run", "vvd", {2}, 1, true, u"ACBC", u"3332", u"C"},
    };
    for (const Case& c : cases) {
        Document document;
        test::ScriptedUi ui;
        document.attachPorts({.ui = &ui});
        Build(document, c.marks, c.selected);
        const std::u16string before = test::Contents(document.table);
        const std::u16string selectedBefore = Selected(document.table);

        DropRows(document, c.row, c.copy);
        EXPECT_EQ(Order(document.table), c.order) << c.what;
        EXPECT_EQ(test::Marks(document.table), c.markDigits) << c.what;
        EXPECT_EQ(Selected(document.table), c.selectedAfter) << c.what;
        EXPECT_EQ(document.modified(), 1) << c.what;
        EXPECT_EQ(ui.statusTexts.front(), c.copy ? "Copiar datos de ITN..." : "Mover datos ITN...") << c.what;
        const std::u16string after = test::Contents(document.table);

        Undo(document);
        EXPECT_EQ(test::Contents(document.table), before) << c.what;
        if (!c.copy) {
            EXPECT_EQ(Selected(document.table), selectedBefore) << c.what;
        }
        EXPECT_FALSE(document.journal.CanUndo()) << c.what;
        Redo(document);
        EXPECT_EQ(test::Contents(document.table), after) << c.what;
    }
}

TEST(RowDrag, TheBasePointGoesWithAMovedRowAndStaysWithACopiedOne) {
    struct Case {
        bool copy;
        int baseAfter;
        std::u16string_view order;
    } const cases[] = {{false, 3, u"ACDBE"}, {true, 1, u"ABCDBE"}};
    for (const Case& c : cases) {
        Document document;
        document.options.set(Option::ShowDistance, true);
        document.adjacentDistance = 0;
        Build(document, "ddddd", {1});
        SetBaseRow(document, 1);
        DropRows(document, 4, c.copy);
        EXPECT_EQ(Order(document.table), c.order);
        EXPECT_EQ(document.baseRow(), c.baseAfter) << c.copy;
        EXPECT_EQ(document.table.itemData(c.baseAfter), BaseMarker) << c.copy;
        Undo(document);
        EXPECT_EQ(document.baseRow(), 1) << c.copy;
        EXPECT_EQ(document.table.itemData(1), BaseMarker) << c.copy;
        Redo(document);
        EXPECT_EQ(document.baseRow(), c.baseAfter) << c.copy;
    }
}

// Block records written byte by byte, so that writer and reader answer to the format.
std::string Send(std::u16string_view name, std::u16string_view lng, std::u16string_view lat) {
    return Utf16z(name) + Utf16z(lng) + Utf16z(lat);
}
std::string Drag(char16_t code, std::u16string_view name, std::u16string_view lng, std::u16string_view lat) {
    return Utf16z(std::u16string(1, code)).substr(0, 2) + Send(name, lng, lat);
}
const std::string End(2, '\0');

TEST(ExchangeRecords, AreReadWholeOrNotAtAll) {
    const std::u16string longest(255, u'n'), tooLong(256, u'n');
    struct Case {
        const char* what;
        std::string bytes;
        ExchangeFormat format;
        std::u16string_view names;  // the records read, by name
        bool malformed;
    } const cases[] = {
        {"two entries", Send(u"Uno", u"-3.7", u"40.4") + Send(u"Dos", u"", u"") + End, ExchangeFormat::Send, u"Uno,Dos", false},
        {"the zero ends the list", Send(u"Uno", u"", u"") + End + Send(u"Dos", u"", u""), ExchangeFormat::Send, u"Uno", false},
        {"the end of the bytes ends it too", Send(u"Uno", u"", u""), ExchangeFormat::Send, u"Uno", false},
        {"a record cut short", Send(u"Uno", u"", u"") + Send(u"Dos", u"1", u"").substr(0, 9), ExchangeFormat::Send, u"Uno", true},
        {"an odd byte at the end", Send(u"Uno", u"", u"") + "X", ExchangeFormat::Send, u"Uno", false},
        {"a name of 255 units", Send(longest, u"", u"") + End, ExchangeFormat::Send, longest, false},
        {"a name of 256 units", Send(u"Uno", u"", u"") + Send(tooLong, u"", u"") + End, ExchangeFormat::Send, u"Uno", true},
        {"a coordinate of 256 units", Send(u"Uno", tooLong, u"") + End, ExchangeFormat::Send, u"", true},
        {"drag marks 1 and 3", Drag(1, u"W", u"", u"") + Drag(3, u"D", u"", u"") + End, ExchangeFormat::Drag, u"W,D", false},
        {"an unknown mark code", Drag(3, u"D", u"", u"") + Drag(2, u"X", u"", u"") + End, ExchangeFormat::Drag, u"D", true},
        {"points with two more texts", Send(u"P", u"1", u"2") + Utf16z(u"nota") + Utf16z(u"") + End, ExchangeFormat::Points, u"P", false},
        {"points without them", Send(u"P", u"1", u"2") + End, ExchangeFormat::Points, u"", true},
        {"nothing at all", "", ExchangeFormat::Drag, u"", false},
    };
    for (const Case& c : cases) {
        ExchangeRecordReader reader(c.bytes, c.format);
        EntryRecord record;
        std::u16string names;
        while (reader.next(record)) names += (names.empty() ? u"" : u",") + record.name;
        EXPECT_FALSE(reader.next(record)) << c.what;
        EXPECT_EQ(names, c.names) << c.what;
        EXPECT_EQ(reader.malformed(), c.malformed) << c.what;
        EXPECT_LE(reader.most(), c.bytes.size() / 8) << c.what;
    }
}

TEST(ExchangeRecords, TheDragFormOfTheSelectionIsMarkNameAndPlainCoordinates) {
    Document document;
    document.options.set(Option::DmsFormat, true);
    test::AddRows(document, {{u"Sol", u"-3° 42' 13.68\"", u"40° 25' 00.48\"", MarkDestinationVisited, true},
                             {u"Nada", u"", u"", MarkWaypoint, false},
                             {u"Vía", u"", u"", MarkWaypointVisited, true}});
    EXPECT_EQ(EncodeExchangeRecords(document, ExchangeFormat::Drag),
              Drag(3, u"Sol", u"-3.70380", u"40.41680") + Drag(1, u"Vía", u"", u"") + End);
    EXPECT_EQ(EncodeExchangeRecords(document, ExchangeFormat::Send),
              Send(u"Sol", u"-3.70380", u"40.41680") + Send(u"Vía", u"", u"") + End);
}

TEST(ExchangeRecords, ReceivedEntriesArriveAsDestinationsUnlessDraggedAsWaypoints) {
    struct Case {
        const char* what;
        std::string block;
        ExchangeFormat format;
        int position;
        std::u16string_view contents;
    } const cases[] = {
        {"sent entries at the end", Send(u"P", u"-3.7", u"") + End, ExchangeFormat::Send, 9,
         u"A|-3.00000|40.00000|3,B|-3.00001|40.00000|2,P|-3.70000||2"},
        {"points right after the visited run", Send(u"P", u"", u"") + Utf16z(u"nota") + Utf16z(u"") + End,
         ExchangeFormat::Points, 1, u"A|-3.00000|40.00000|3,P|||2,B|-3.00001|40.00000|2"},
        {"a dragged waypoint before a visited row", Drag(1, u"W", u"1.5", u"2.5") + End, ExchangeFormat::Drag, 0,
         u"W|1.50000|2.50000|1,A|-3.00000|40.00000|3,B|-3.00001|40.00000|2"},
        {"a malformed record after a whole one", Send(u"P", u"", u"") + Send(u"Q", u"9", u"").substr(0, 6),
         ExchangeFormat::Send, 2, u"A|-3.00000|40.00000|3,B|-3.00001|40.00000|2,P|||2"},
        {"a coordinate that is not one", Send(u"P", u"x", u"99") + End, ExchangeFormat::Send, 2,
         u"A|-3.00000|40.00000|3,B|-3.00001|40.00000|2,P|||2"},
    };
    for (const Case& c : cases) {
        Document document;
        test::ScriptedUi ui;
        document.attachPorts({.ui = &ui});
        Build(document, "vd", {0});
        ReceiveEntries(document, c.block, c.format, c.position);
        EXPECT_EQ(test::Contents(document.table), c.contents) << c.what;
        EXPECT_EQ(ui.statusTexts.front(), "Recibir datos ITN...") << c.what;
        Undo(document);
        EXPECT_EQ(document.table.rowCount(), 2) << c.what;
        EXPECT_FALSE(document.journal.CanUndo()) << c.what;
    }
}

TEST(ExchangeRecords, DuplicatesAreAskedAboutAndCounted) {
    Document document;
    test::ScriptedUi ui;
    document.attachPorts({.ui = &ui});
    document.options.set(Option::CheckName, true);
    Build(document, "dd", {});
    ui.duplicateAnswers = {DuplicateAnswer::DropAll};
    ReceiveEntries(document, Send(u"A", u"", u"") + Send(u"N", u"", u"") + Send(u"B", u"", u"") + End,
                   ExchangeFormat::Send, 2);
    EXPECT_EQ(Order(document.table), u"ABN");
    EXPECT_EQ(ui.duplicateQuestions.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Eliminados 2 ITNs duplicados");
}

}  // namespace
}  // namespace wayloom

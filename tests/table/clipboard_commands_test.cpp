// SPDX-License-Identifier: GPL-3.0-or-later
// Copy, Paste, Copy Coordinates and Paste Coordinates on the document.
#include "table/clipboard_commands.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/clipboard_bytes.h"
#include "support/rows.h"
#include "table/base_point.h"
#include "table/coordinate_cells.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::Int32;
using test::OwnRecord;
using test::SiblingRecord;

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { document.attachPorts({.ui = &ui}); }

    std::u16string Row(int row) const {
        const WorkTable& table = document.table;
        return table.text(row, ColumnName) + u"|" + table.text(row, ColumnLng) + u"|" + table.text(row, ColumnLat) +
               u"|" + static_cast<char16_t>(u'0' + table.mark(row));
    }
    std::vector<std::u16string> Rows() const {
        std::vector<std::u16string> rows;
        for (int row = 0; row < document.table.rowCount(); ++row) rows.push_back(Row(row));
        return rows;
    }

    Document document;
    test::ScriptedUi ui;
};

TEST_F(ClipboardTest, CopiedEntriesPasteAtTheEndInTheDisplayFormOfNow) {
    test::AddRows(document, {{u"Casa", u"4.12345", u"40.12345", MarkDestinationVisited, true},
                             {u"Madrid", u"-3.70380", u"40.41680", MarkWaypointVisited, true},
                             {u"Sin coordenadas", u"", u"", MarkDestination}});
    const std::optional<ClipboardEntries> copied = CopyEntries(document);
    ASSERT_TRUE(copied);
    EXPECT_EQ(ui.statusTexts, std::vector<std::string>{"Copiar datos de ITN..."});
    ReformatAllCoordinates(document, true);
    document.table.selectAll(false);

    PasteEntries(document, copied->records, EntryFormat::Own);
    // Appended: the visited bits are cleared at the end of the table.
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{
                          u"Casa|4° 07' 24.42\"|40° 07' 24.42\"|3", u"Madrid|-3° 42' 13.68\"|40° 25' 00.48\"|1",
                          u"Sin coordenadas|||2", u"Casa|4° 07' 24.42\"|40° 07' 24.42\"|2",
                          u"Madrid|-3° 42' 13.68\"|40° 25' 00.48\"|0"}));
    EXPECT_EQ(document.table.selectedCount(), 2);
    EXPECT_TRUE(document.table.isSelected(3) && document.table.isSelected(4));
    EXPECT_EQ(document.table.text(4, ColumnOrden), u"4");
    EXPECT_EQ(document.modified(), 1);
    EXPECT_EQ(ui.statusTexts.back(), "Pegar datos de ITN...");

    Undo(document);
    EXPECT_EQ(document.table.rowCount(), 3);
    EXPECT_EQ(document.modified(), 0);
}

TEST_F(ClipboardTest, PastedEntriesTakeTheVisitedBitOfTheRowAtThePosition) {
    test::AddRows(document, {{u"A", u"1.00000", u"1.00000", MarkDestinationVisited},
                             {u"B", u"1.00000", u"1.00000", MarkWaypointVisited, true},
                             {u"C", u"1.00000", u"1.00000", MarkDestination}});
    const std::string own = Int32(2) + OwnRecord(u"D", u"", u"", 2) + OwnRecord(u"W", u"", u"", 1);
    PasteEntries(document, own, EntryFormat::Own);
    EXPECT_EQ(test::Names(document.table), u"A,D,W,B,C");
    EXPECT_EQ(test::Marks(document.table), u"33112");

    // The sibling's entries are destinations, and visited too inside the visited run.
    test::SelectOnly(document.table, 1);
    const std::string sibling = Int32(1) + SiblingRecord(u"Museo", u"2.17340", u"41.38510", u"Calle", u"Tel");
    PasteEntries(document, sibling, EntryFormat::Sibling);
    EXPECT_EQ(Row(1), u"Museo|2.17340|41.38510|3");
    document.table.selectAll(false);
    PasteEntries(document, sibling, EntryFormat::Sibling);
    EXPECT_EQ(Row(document.table.rowCount() - 1), u"Museo|2.17340|41.38510|2");
}

TEST_F(ClipboardTest, CheckNameSkipsAndCountsDuplicatesAndReadsOnPastThem) {
    document.options.set(Option::CheckName, true);
    test::AddRows(document, {{u"Casa", u"1.00000", u"1.00000"}, {u"Otra", u"2.00000", u"2.00000"}});
    ui.duplicateAnswers = {DuplicateAnswer::Drop, DuplicateAnswer::Keep, DuplicateAnswer::Drop};
    const std::string own = Int32(5) + OwnRecord(u"Casa", u"9.00000", u"9.00000", 2) +
                            OwnRecord(u"Nueva", u"3.00000", u"4.00000", 2) + OwnRecord(u"Otra", u"8.00000", u"8.00000", 2) +
                            OwnRecord(u"Nueva", u"5.00000", u"6.00000", 0) +  // a duplicate of a pasted entry
                            OwnRecord(u"Ultima", u"7.00000", u"7.00000", 0);
    PasteEntries(document, own, EntryFormat::Own);
    EXPECT_EQ(ui.duplicateQuestions, (std::vector<std::string>{"Casa", "Otra", "Nueva"}));
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Casa|1.00000|1.00000|2", u"Otra|2.00000|2.00000|2",
                                                   u"Nueva|3.00000|4.00000|2", u"Otra|8.00000|8.00000|2",
                                                   u"Ultima|7.00000|7.00000|0"}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Eliminados 2 ITNs duplicados");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
}

TEST_F(ClipboardTest, NamesAreCleanedAndUnusableOnesDropped) {
    const std::string own = Int32(3) + OwnRecord(u" Madrid|Centro\t", u"", u"", 2) + OwnRecord(u" \r\n ", u"", u"", 2) +
                            OwnRecord(u"Bien", u"abc", u"95", 2);
    PasteEntries(document, own, EntryFormat::Own);
    // Coordinates that are no number or out of range leave the cell empty.
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Madrid Centro|||2", u"Bien|||2"}));
}

TEST_F(ClipboardTest, PasteGoesAfterTheAutomaticBaseEntryAndTheBaseRowFollowsItsEntry) {
    document.options.set(Option::ShowDistance, true);
    test::AddRows(document, {{u"Base", u"1.00000", u"1.00000", MarkDestination, true},
                             {u"A", u"2.00000", u"2.00000"}});
    document.setBaseRowInserted(true);
    SetBaseRow(document, 0);
    const std::string own = Int32(1) + OwnRecord(u"P", u"3.00000", u"3.00000", 2);
    PasteEntries(document, own, EntryFormat::Own);
    EXPECT_EQ(test::Names(document.table), u"Base,P,A");
    EXPECT_EQ(document.baseRow(), 0);

    document.setBaseRowInserted(false);
    SetBaseRow(document, 2);  // A
    test::SelectOnly(document.table, 0);
    PasteEntries(document, own, EntryFormat::Own);
    EXPECT_EQ(test::Names(document.table), u"P,Base,P,A");
    EXPECT_EQ(document.baseRow(), 3);
    EXPECT_EQ(document.table.itemData(3), BaseMarker);
}

TEST_F(ClipboardTest, MalformedRecordsPasteWhatCameBefore) {
    const std::string good = OwnRecord(u"A", u"1.00000", u"2.00000", 2);
    PasteEntries(document, Int32(3) + good + good.substr(0, 20), EntryFormat::Own);
    EXPECT_EQ(Rows(), std::vector<std::u16string>{u"A|1.00000|2.00000|2"});
    PasteEntries(document, "\xff\xff", EntryFormat::Sibling);
    EXPECT_EQ(document.table.rowCount(), 1);
}

TEST_F(ClipboardTest, CopiedCoordinatesAlwaysCarryCompassLetters) {
    struct Case {
        bool dms;
        bool compass;
        std::u16string text;
    };
    const Case cases[] = {
        {false, false, u"N 40.41680, W 3.70380"},
        {false, true, u"N 40.41680, W 3.70380"},
        {true, false, u"N 40° 25' 00.48\", W 3° 42' 13.68\""},
        {true, true, u"N 40° 25' 00.48\", W 3° 42' 13.68\""},
    };
    for (const Case& c : cases) {
        Document doc;
        test::AddRows(doc, {{u"Madrid", u"-3.70380", u"40.41680", MarkDestination, true}});
        if (c.dms) ReformatAllCoordinates(doc, true);
        if (c.compass) ReformatAllCoordinates(doc, false);
        EXPECT_EQ(CoordinatesText(doc), c.text) << c.dms << c.compass;
    }
    test::AddRows(document, {{u"Sin latitud", u"-3.70380", u"", MarkDestination, true}});
    EXPECT_EQ(CoordinatesText(document), u", W 3.70380");
}

TEST_F(ClipboardTest, PastedCoordinatesAreSplitAndAssigned) {
    struct Case {
        std::u16string text;
        bool lngFirst;
        std::u16string lng;
        std::u16string lat;
    };
    const std::u16string far = u"40.4168," + std::u16string(60, u' ') + u"-3.7038";
    const Case cases[] = {
        {u"40.4168, -3.7038", false, u"-3.70380", u"40.41680"},
        {u"40.4168, -3.7038", true, u"40.41680", u"-3.70380"},  // in the display order: longitude first
        {u"3.7038W 40.4168N", false, u"-3.70380", u"40.41680"},
        {u"N 40.4168, W 3.7038", false, u"-3.70380", u"40.41680"},
        {u"n 40.4168 w 3.7038", false, u"-3.70380", u"40.41680"},  // before the next letter
        {u"w 3.7038, 40.4168", false, u"-3.70380", u"40.41680"},
        {u"40.4168, 3.7038 W", false, u"-3.70380", u"40.41680"},   // only the second part has a letter
        {u"E 2.1734, N 41.3851", false, u"2.17340", u"41.38510"},
        {u"40.4168\t-3.7038", false, u"-3.70380", u"40.41680"},    // a TAB separates like a comma
        {u"  40.4168 -3.7038  ", false, u"-3.70380", u"40.41680"},  // at the first blank
        {u"40° 25' 00.48\" N, 3° 42' 13.68\" W", false, u"-3.70380", u"40.41680"},
        {u"40.4168", false, u"", u""},                             // a single number empties both
        {u"40.4168,", false, u"", u""},
        {u"N 40.4168", false, u"", u""},                           // no second letter to split before
        {far, false, u"", u""},                                    // the second number lies past 63 characters
        {u"40.4168, 200", false, u"", u"40.41680"},                // out of range for its column
        {u"abc, -3.7038", false, u"-3.70380", u""},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.options.set(Option::LngFirst, c.lngFirst);
        test::AddRows(doc, {{u"A", u"1.00000", u"1.00000", MarkDestination, true},
                            {u"B", u"1.00000", u"1.00000", MarkDestination, false},
                            {u"C", u"1.00000", u"1.00000", MarkDestination, true}});
        PasteCoordinates(doc, c.text);
        const std::string title = ToUtf8(c.text);
        for (const int row : {0, 2}) {
            EXPECT_EQ(doc.table.text(row, ColumnLng), c.lng) << title;
            EXPECT_EQ(doc.table.text(row, ColumnLat), c.lat) << title;
        }
        EXPECT_EQ(doc.table.text(1, ColumnLng), u"1.00000") << title;
    }
}

TEST_F(ClipboardTest, PastedCoordinatesAreOneUndoStepInTheDisplayForm) {
    test::AddRows(document, {{u"A", u"1.00000", u"1.00000", MarkDestination, true}});
    ReformatAllCoordinates(document, false);
    PasteCoordinates(document, u"40.4168, -3.7038");
    EXPECT_EQ(Row(0), u"A|W 3.70380|N 40.41680|2");
    EXPECT_EQ(document.table.text(0, ColumnOrden), u"1");
    EXPECT_EQ(document.modified(), 1);
    Undo(document);
    EXPECT_EQ(Row(0), u"A|E 1.00000|N 1.00000|2");

    // The automatic base entry alone changing does not modify the itinerary.
    Document base;
    test::AddRows(base, {{u"Base", u"1.00000", u"1.00000", MarkDestination, true}});
    base.setBaseRowInserted(true);
    PasteCoordinates(base, u"40.4168, -3.7038");
    EXPECT_EQ(base.table.text(0, ColumnLat), u"40.41680");
    EXPECT_EQ(base.modified(), 0);
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// A run of the checks: the order of the checks and groups, the distance the dialog gives, and the
// results following the work table.
#include "search/check_run.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "support/scripted_ui.h"
#include "support/rows.h"
#include "table/move_row.h"
#include "table/table_wrappers.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Names;

TEST(CheckSettings, TheDistanceEditGivesTheThresholdInMetres) {
    const struct {
        const char16_t* text;
        std::optional<int> number;
        DistanceUnit unit;
        bool metric;
        std::int32_t threshold;
    } cases[] = {
        {u"50", 50, DistanceUnit::Small, true, 50},
        {u" 3 ", 3, DistanceUnit::Large, true, 3000},
        {u"2", 2, DistanceUnit::Large, false, 3218},  // 3218.688
        {u"100", 100, DistanceUnit::Small, false, 30},  // 30.48 feet
        {u"", 0, DistanceUnit::Small, true, 0},        // only the very same place
        {u"999999999", 999999999, DistanceUnit::Large, true, LargestThreshold},
        {u"1,5", std::nullopt},
        {u"1.5", std::nullopt},
        {u"-5", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<int> number = ParseDistanceNumber(c.text);
        EXPECT_EQ(number, c.number) << ToUtf8(c.text);
        if (number) EXPECT_EQ(ThresholdMetres(*number, c.unit, c.metric), c.threshold) << ToUtf8(c.text);
    }
}

class CheckRunTest : public ::testing::Test {
protected:
    CheckRunTest() {
        document.attachPorts({.ui = &ui});
        document.attachPorts({.checkResults = &run});
    }

    // Item names of the group shown, "-" when the window is closed.
    std::u16string shown() const {
        if (!run.isOpen()) return u"-";
        std::u16string names;
        for (const CheckItem& item : run.items()) names += (names.empty() ? u"" : u",") + item.name;
        return names;
    }
    std::u16string distances() const {
        std::u16string texts;
        for (const CheckItem& item : run.items()) texts += item.distanceText + u';';
        return texts;
    }
    void start(bool similar, bool near, bool empty, std::int32_t threshold = 50) {
        run.begin(document, {similar, near, empty, 50, DistanceUnit::Small, threshold});
    }

    test::ScriptedUi ui;
    Document document;
    CheckRun run;
};

// A-B 40 m, A-C 45 m, B-C 10 m; names alike in nothing.
const test::TestRow A{u"Norte", u"-3.70380", u"40.41680"};
const test::TestRow B{u"Sur", u"-3.70380", u"40.41716"};
const test::TestRow C{u"Este", u"-3.70369", u"40.41720"};

TEST_F(CheckRunTest, GroupsComeOneAtATimeInTheOrderOfTheChecks) {
    AddRows(document, {A, B, {u"Sin punto", u"", u"1.00000"}, C, {u"plaza mayor"}, {u"Plaza-Mayor"}});
    start(true, true, true);
    EXPECT_EQ(run.scan(), ScanOutcome::Group);
    EXPECT_EQ(shown(), u"Sin punto,plaza mayor,Plaza-Mayor");
    EXPECT_EQ(ToUtf8(run.title()), "Coordenadas vacias en ITNs");
    EXPECT_EQ(run.continueScan(), ScanOutcome::Group);
    EXPECT_EQ(shown(), u"Norte,Sur,Este");
    EXPECT_EQ(distances(), u";40    m;45    m;");
    EXPECT_EQ(ToUtf8(run.title()), "ITNs Cercanos");
    EXPECT_TRUE(document.table.isSelected(0));  // the first item's row
    EXPECT_EQ(run.continueScan(), ScanOutcome::Group);
    EXPECT_EQ(shown(), u"Sur,Este");
    EXPECT_EQ(run.continueScan(), ScanOutcome::Group);
    EXPECT_EQ(shown(), u"plaza mayor,Plaza-Mayor");
    EXPECT_EQ(ToUtf8(run.title()), "Nombres Similares de ITNs");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(run.continueScan(), ScanOutcome::Finished);
    EXPECT_EQ(shown(), u"-");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Termine de comprobar los datos de ITN");
}

TEST_F(CheckRunTest, EndsWithTheMessageOrSilentlyOnEscape) {
    AddRows(document, {A, B, {u"Museo"}});
    start(true, false, false);
    EXPECT_EQ(run.scan(), ScanOutcome::Finished);
    EXPECT_EQ(ui.messages.size(), 1u);

    ui.messages.clear();
    ui.escapeAfterPumps = 0;
    start(true, true, false);
    EXPECT_EQ(run.scan(), ScanOutcome::Cancelled);
    EXPECT_FALSE(run.isOpen());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(CheckRunTest, DistancesFollowEditsOfTheGroupsFirstEntry) {
    AddRows(document, {A, B, C});
    start(false, true, false);
    ASSERT_EQ(run.scan(), ScanOutcome::Group);
    SetCellText(document, 0, ColumnLat, u"40.41700");
    EXPECT_EQ(distances(), u";17    m;24    m;");
    SetCellText(document, 1, ColumnName, u"Bee");
    EXPECT_EQ(shown(), u"Norte,Bee,Este");
    DeleteRow(document, 0);
    EXPECT_EQ(shown(), u"Bee,Este");
    EXPECT_EQ(distances(), u";;");
    // Continuar goes on with the entry that took the deleted one's place.
    EXPECT_EQ(run.continueScan(), ScanOutcome::Group);
    EXPECT_EQ(shown(), u"Bee,Este");
}

TEST_F(CheckRunTest, DeletingAnEarlierEntryDoesNotSkipTheNextGroup) {
    AddRows(document, {{u"Otro", u"1.00000", u"1.00000"}, A, B, C});
    start(false, true, false);
    ASSERT_EQ(run.scan(), ScanOutcome::Group);
    EXPECT_EQ(shown(), u"Norte,Sur,Este");
    DeleteRow(document, 0);
    EXPECT_EQ(run.continueScan(), ScanOutcome::Group);
    EXPECT_EQ(shown(), u"Sur,Este");
}

TEST_F(CheckRunTest, BorrarDeletesTheRowsAsOneUndoStep) {
    AddRows(document, {A, {u"Museo"}, B, C});
    start(false, true, false);
    ASSERT_EQ(run.scan(), ScanOutcome::Group);
    run.select({1, 2});
    run.deleteSelected();
    EXPECT_EQ(Names(document.table), u"Norte,Museo");
    EXPECT_EQ(shown(), u"Norte");
    EXPECT_EQ(document.modified(), 1);
    UndoCommand(document);
    EXPECT_EQ(Names(document.table), u"Norte,Museo,Sur,Este");
    run.deleteAll();
    EXPECT_EQ(Names(document.table), u"Museo,Sur,Este");
    EXPECT_EQ(shown(), u"");
}

TEST_F(CheckRunTest, ItemsKeepTheirEntriesWhenRowsMove) {
    AddRows(document, {A, B, {u"Museo"}});
    start(false, true, false);
    ASSERT_EQ(run.scan(), ScanOutcome::Group);
    test::SelectOnly(document.table, 1);
    MoveRow(document, false);  // B and Museo exchange their contents
    EXPECT_EQ(Names(document.table), u"Norte,Museo,Sur");
    EXPECT_EQ(document.table.findRow(run.items()[1].id), 2);
    run.select({1});
    run.showSelectedInTable();
    EXPECT_TRUE(document.table.isSelected(2));
    EXPECT_EQ(document.table.selectedCount(), 1);
}

TEST_F(CheckRunTest, SortingFlipsOnTheSameColumnAndKeepsTheDirectionOnAnother) {
    AddRows(document, {{u"Radar 10", u"1.00000", u"1.00000"}, {u"radar 2", u"1.00000", u"1.00010"},
                       {u"Radar 1", u"1.00000", u"1.00005"}});
    start(false, true, false, 100);
    ASSERT_EQ(run.scan(), ScanOutcome::Group);
    const auto order = [&] { return shown(); };
    EXPECT_TRUE(run.sortBy(ColumnName));  // first click: ascending
    EXPECT_EQ(order(), u"Radar 1,radar 2,Radar 10");
    EXPECT_TRUE(run.sortBy(ColumnLat));  // another column keeps ascending
    EXPECT_EQ(order(), u"Radar 10,Radar 1,radar 2");
    EXPECT_TRUE(run.sortBy(ColumnDistancia));
    EXPECT_EQ(order(), u"Radar 10,Radar 1,radar 2");
    EXPECT_TRUE(run.sortBy(ColumnDistancia));  // descending: the first entry last
    EXPECT_EQ(order(), u"radar 2,Radar 1,Radar 10");
}

}  // namespace
}  // namespace wayloom

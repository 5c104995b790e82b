// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/table_entries.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "table_test_support.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::WriteOut;

TEST(TableEntrySink, MakesRoomOnceForTheRowsTheWholeInputWillLikelyGive) {
    Document document;
    UiPort ui;
    ProgressReporter progress;
    TableEntrySink rows(document);
    ReadContext context(rows, ui, progress);
    context.checkName = document.options[Option::CheckName];
    for (int i = 0; i < 100; ++i) AppendEntry(context, u"A", MarkWaypoint);
    context.Advance(1600, 99);  // less than a sixteenth read: too early to tell
    const std::size_t grown = document.table.memoryBytes();
    context.Advance(1600, 100);  // 100 rows from a sixteenth: room for 1600, and an eighth more
    const std::size_t reserved = document.table.memoryBytes();
    EXPECT_GT(reserved, grown);
    for (int i = 100; i < 1800; ++i) AppendEntry(context, u"A", MarkWaypoint);
    context.Advance(1600, 1600);
    EXPECT_EQ(document.table.memoryBytes(), reserved);
    EXPECT_EQ(document.table.rowCount(), 1800);
}

TEST(TableEntrySink, ImportedRowsArriveSelectedWithTheFocusOnTheLast) {
    const std::string bytes = "1|1|A|1\r\n1|1|B|3\r\n1|1|C|2\r\n1|1|D|1\r\n";
    Document opened;
    ASSERT_EQ(test::ReadInto(opened, FileKind::Itn, bytes), std::nullopt);
    Document imported;
    ASSERT_EQ(test::ReadInto(imported, FileKind::Itn, bytes, /*importing=*/true), std::nullopt);
    EXPECT_EQ(imported.table.selectedCount(), 4);
    EXPECT_EQ(imported.table.focusedRow(), 3);
    EXPECT_EQ(opened.table.selectedCount(), 0);
}

TEST(DuplicateNameCheck, ComparesWithRowsAlreadyInTheTableCaseIncluded) {
    Document document;
    document.options.set(Option::CheckName, true);
    AddRow(document, u"Casa", u"1.00000", u"1.00000");
    test::ScriptedUi ui;
    ui.duplicateAnswers = {DuplicateAnswer::Drop};
    ASSERT_EQ(test::ReadInto(document, FileKind::Itn, "1|1|casa|2\r\n1|1| Casa |2\r\n", true, &ui), std::nullopt);
    EXPECT_EQ(ui.duplicateQuestions, std::vector<std::string>{"Casa"});
    EXPECT_EQ(document.table.rowCount(), 2);
}

TEST(ItnWrite, SaveSkipsTheAutomaticBaseRowAndExportWritesTheSelection) {
    Document document;
    AddRow(document, u"Base", u"1.00000", u"1.00000");
    AddRow(document, u"A", u"2.00000", u"2.00000", MarkDestination, true);
    AddRow(document, u"B", u"3.00000", u"3.00000");
    document.setBaseRowInserted(true);
    EXPECT_EQ(WriteOut(document, FileKind::Itn), "200000|200000|A|2\r\n300000|300000|B|2\r\n");
    EXPECT_EQ(WriteOut(document, FileKind::Itn, /*exporting=*/true), "200000|200000|A|2\r\n");
}

TEST(GpxWriter, SaveLeavesOutTheInsertedBaseRowAndExportTakesTheSelection) {
    Document document;
    AddRow(document, u"Base", u"1.00000", u"1.00000");
    AddRow(document, u"A", u"2.00000", u"2.00000", MarkDestination, true);
    AddRow(document, u"B", u"3.00000", u"3.00000");
    document.setBaseRowInserted(true);
    const std::string saved = WriteOut(document, FileKind::Gpx);
    EXPECT_EQ(saved.find("Base"), std::string::npos);
    EXPECT_NE(saved.find("<name>B</name>"), std::string::npos);
    const std::string exported = WriteOut(document, FileKind::Gpx, true);
    EXPECT_NE(exported.find("<name>A</name>"), std::string::npos);
    EXPECT_EQ(exported.find("<name>B</name>"), std::string::npos);
}

TEST(GoogleEarthRows, TakesEveryRowButTheInsertedBaseWhenNothingIsSelected) {
    Document document;
    AddRow(document, u"Base", u"1.00000", u"1.00000");
    AddRow(document, u"A", u"2.00000", u"2.00000");
    AddRow(document, u"B", u"3.00000", u"3.00000");
    EXPECT_EQ(GoogleEarthRows(document), (std::vector<int>{0, 1, 2}));
    document.setBaseRowInserted(true);
    EXPECT_EQ(GoogleEarthRows(document), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace wayloom

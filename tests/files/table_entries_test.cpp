// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/table_entries.h"

#include <gtest/gtest.h>

#include "formats/format_test_support.h"

namespace wayloom {
namespace {

using test::AddRow;

TEST(TableEntrySink, MakesRoomOnceForTheRowsTheWholeInputWillLikelyGive) {
    Document session;
    UiPort ui;
    ProgressReporter progress;
    TableEntrySink rows(session);
    ReadContext context(rows, ui, progress);
    context.checkName = session.options[Option::CheckName];
    for (int i = 0; i < 100; ++i) AppendEntry(context, u"A", MarkWaypoint);
    context.Advance(1600, 99);  // less than a sixteenth read: too early to tell
    const std::size_t grown = session.table.memoryBytes();
    context.Advance(1600, 100);  // 100 rows from a sixteenth: room for 1600, and an eighth more
    const std::size_t reserved = session.table.memoryBytes();
    EXPECT_GT(reserved, grown);
    for (int i = 100; i < 1800; ++i) AppendEntry(context, u"A", MarkWaypoint);
    context.Advance(1600, 1600);
    EXPECT_EQ(session.table.memoryBytes(), reserved);
    EXPECT_EQ(session.table.rowCount(), 1800);
}

TEST(GoogleEarthRows, TakesEveryRowButTheInsertedBaseWhenNothingIsSelected) {
    Document session;
    AddRow(session, u"Base", u"1.00000", u"1.00000");
    AddRow(session, u"A", u"2.00000", u"2.00000");
    AddRow(session, u"B", u"3.00000", u"3.00000");
    EXPECT_EQ(GoogleEarthRows(session), (std::vector<int>{0, 1, 2}));
    session.baseRowInserted = true;
    EXPECT_EQ(GoogleEarthRows(session), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace wayloom

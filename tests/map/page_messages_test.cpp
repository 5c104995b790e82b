// SPDX-License-Identifier: GPL-3.0-or-later
// The page's messages applied to the table: each map edit one undo step, entries found by name and
// five-decimal coordinates, the flush of pending marker changes, and messages that must be dropped.
#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "map/page_messages.h"
#include "support/rows.h"
#include "table/base_point.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Contents;
using test::Names;

class CountingMap final : public MapPagePort {
public:
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

class PageMessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.attachPorts({.mapPage = &map});
        host.pageReady = true;
        AddRows(document, {{u"A", u"1.00000", u"1.00000", MarkDestinationVisited},
                           {u"B", u"2.00000", u"2.00000"},
                           {u"C", u"3.00000", u"3.00000"}});
    }
    PageMessageOutcome Send(std::u16string_view text, bool editorOpen = false) {
        return HandlePageMessage(document, host, text, editorOpen);
    }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        for (int row = document.table.nextSelected(); row >= 0; row = document.table.nextSelected(row))
            rows.push_back(row);
        return rows;
    }
    Document document;
    CountingMap map;
    MapHostState host;
};

TEST(PageMessage, ParsesTheCommandAndItsFields) {
    const struct {
        std::u16string text;
        bool valid;
        int command;
        std::vector<std::u16string> fields;
    } cases[] = {
        {u"<\t2", true, 2, {}},
        {u"<\t0\tCasa\t-0.00000\t40.00000", true, 0, {u"Casa", u"0.00000", u"40.00000"}},
        {u"<\t2\ta\t1\t2\tb\t-0.00000\t-0.00000", true, 2, {u"a", u"1", u"2", u"b", u"0.00000", u"0.00000"}},
        {u"<\t5\tx\t\t\t1", true, 5, {u"x", u"", u"", u"1"}},
        {u"<\t6\tx", false, 0, {}},
        {u"<2", false, 0, {}},
        {u"<\t0x", false, 0, {}},
        {u"Wayloom", false, 0, {}},
    };
    for (const auto& c : cases) {
        const auto message = ParsePageMessage(c.text);
        ASSERT_EQ(message.has_value(), c.valid) << ToUtf8(c.text);
        if (!message) continue;
        EXPECT_EQ(message->command, c.command);
        EXPECT_EQ(message->fields, c.fields) << ToUtf8(c.text);
    }
}

TEST_F(PageMessagesTest, AddAppendsADestinationAsOneUndoStepAndSendsTheListAgain) {
    Send(u"<\t0\tNuevo | sitio\t-0.00000\t40.50000");
    EXPECT_EQ(Contents(document.table),
              u"A|1.00000|1.00000|3,B|2.00000|2.00000|2,C|3.00000|3.00000|2,Nuevo   sitio|0.00000|40.50000|2");
    EXPECT_EQ(Selected(), std::vector<int>{3});
    EXPECT_EQ(map.refreshes, 1);
    EXPECT_EQ(document.modified(), 1);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A,B,C");
}

TEST_F(PageMessagesTest, InsertGoesBeforeTheSelectedRowAndTakesItsVisitedMark) {
    const struct {
        std::vector<int> selected;
        bool automaticBase;
        std::u16string names;
    } cases[] = {
        {{0, 2}, false, u"N,A,B,C"},
        {{}, false, u"A,B,C,N"},
        {{0}, true, u"A,N,B,C"},
    };
    for (const auto& c : cases) {
        Document fresh;
        fresh.attachPorts({.mapPage = &map});
        AddRows(fresh, {{u"A", u"1.00000", u"1.00000", MarkDestinationVisited},
                        {u"B", u"2.00000", u"2.00000"},
                        {u"C", u"3.00000", u"3.00000"}});
        fresh.setBaseRowInserted(c.automaticBase);
        for (int row : c.selected) fresh.table.setSelected(row, true);
        HandlePageMessage(fresh, host, u"<\t1\tN\t5.00000\t5.00000", false);
        EXPECT_EQ(Names(fresh.table), c.names);
        const int inserted = static_cast<int>(Names(fresh.table).find(u'N')) / 2;
        const bool visitedBelow = inserted + 1 < fresh.table.rowCount() && (fresh.table.mark(inserted + 1) & VisitedBit);
        EXPECT_EQ((fresh.table.mark(inserted) & VisitedBit) != 0, visitedBelow) << ToUtf8(c.names);
    }
}

TEST_F(PageMessagesTest, ChangeFindsTheEntryByNameAndCoordinatesAndIsOneUndoStep) {
    Send(u"<\t2\tB\t2.00000\t2.00000\tB@Calle Mayor 1\t2.50000\t-0.00000");
    EXPECT_EQ(document.table.text(1, ColumnName), u"B@Calle Mayor 1");
    EXPECT_EQ(document.table.text(1, ColumnLng), u"2.50000");
    EXPECT_EQ(document.table.text(1, ColumnLat), u"0.00000");
    Undo(document);
    EXPECT_EQ(Contents(document.table), u"A|1.00000|1.00000|3,B|2.00000|2.00000|2,C|3.00000|3.00000|2");
}

TEST_F(PageMessagesTest, AMessageForNoEntryOnlyClearsTheSelection) {
    document.table.setSelected(2, true);
    for (const std::u16string_view text : {u"<\t2\tB\t2.00001\t2.00000\tX\t1\t1", u"<\t4\tb\t2.00000\t2.00000",
                                           u"<\t3\tZ\t2.00000\t2.00000"}) {
        Send(text);
        EXPECT_EQ(Names(document.table), u"A,B,C");
        EXPECT_TRUE(Selected().empty());
    }
    EXPECT_EQ(map.refreshes, 0);
    EXPECT_EQ(document.modified(), 0);
}

TEST_F(PageMessagesTest, SelectAndEditChooseTheRowWithoutAnUndoStep) {
    Send(u"<\t3\tC\t3.00000\t3.00000");
    EXPECT_EQ(Selected(), std::vector<int>{2});
    const PageMessageOutcome edit = Send(u"<\t5\tB\t2.00000\t2.00000\t2");
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(edit.editRow, 1);
    EXPECT_EQ(edit.editColumn, ColumnLat);
    EXPECT_FALSE(document.journal.CanUndo());
}

TEST_F(PageMessagesTest, DeletingTheAutomaticBaseEntryEndsItWithoutModifying) {
    document.setBaseRowInserted(true);
    Send(u"<\t4\tA\t1.00000\t1.00000");
    EXPECT_EQ(Names(document.table), u"B,C");
    EXPECT_FALSE(document.baseRowInserted());
    EXPECT_EQ(document.modified(), 0);
    Send(u"<\t4\tC\t3.00000\t3.00000");
    EXPECT_EQ(document.modified(), 1);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(PageMessagesTest, TheFlushAppliesEveryPendingChangeAsOneStepAndSendsTheListOnce) {
    const PageMessageOutcome outcome = Send(u"<\t2");
    ASSERT_TRUE(outcome.startFlush);
    ApplyFlush(document, host,
               {u"<\t2\tA\t1.00000\t1.00000\tA\t1.10000\t1.10000", u"<\t2\tB\t2.00000\t2.00000\tB\t2.20000\t2.20000",
                u"<\t2\tC\t3.00000\t3.00000\tC2\t3.30000\t3.30000"});
    EXPECT_EQ(Contents(document.table), u"A|1.10000|1.10000|3,B|2.20000|2.20000|2,C2|3.30000|3.30000|2");
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(map.refreshes, 1);
    EXPECT_FALSE(host.flushRunning);
    Undo(document);
    EXPECT_EQ(Contents(document.table), u"A|1.00000|1.00000|3,B|2.00000|2.00000|2,C|3.00000|3.00000|2");
}

TEST_F(PageMessagesTest, MessagesBeforeTheReadyMessageOrDuringAnEditAreDropped) {
    host.pageReady = false;
    Send(u"<\t0\tX\t1.00000\t1.00000");
    EXPECT_EQ(Send(u"Terminate Google Maps").closePane, true);
    Send(u"Wayloom");
    EXPECT_TRUE(host.pageReady);
    EXPECT_TRUE(host.syncRequested);
    EXPECT_TRUE(Send(u"<\t0\tX\t1.00000\t1.00000", true).cancelEdit);
    EXPECT_EQ(Names(document.table), u"A,B,C");
}

TEST_F(PageMessagesTest, DistancesFollowAnEntryMovedOnTheMap) {
    document.options.set(Option::ShowDistance, true);
    SetBaseRow(document, 0);
    const std::u16string before = document.table.text(1, ColumnDistancia);
    Send(u"<\t2\tB\t2.00000\t2.00000\tB\t1.00000\t1.00100");
    EXPECT_NE(document.table.text(1, ColumnDistancia), before);
}

}  // namespace
}  // namespace wayloom

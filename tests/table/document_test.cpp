// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/document.h"

#include <gtest/gtest.h>

#include "support/rows.h"
#include "table/table_wrappers.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRows;

struct ModifiedEvents final : DocumentEvents {
    void modifiedChanged() override { ++changes; }
    void titleChanged() override { ++titles; }
    int changes = 0;
    int titles = 0;
};

// The base row stays on its entry whichever row is removed, recorded or not.
TEST(Document, BaseRowFollowsItsEntryThroughDeletes) {
    struct Case {
        int base;
        int deleted;
        int expected;
    };
    for (const Case c : {Case{2, 0, 1}, Case{2, 2, -1}, Case{1, 3, 1}}) {
        for (const bool recorded : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.base << " " << c.deleted << " " << recorded);
            Document document;
            AddRows(document, {{u"A", u"1", u"1"}, {u"B", u"2", u"2"}, {u"C", u"3", u"3"}, {u"D", u"4", u"4"}});
            document.placeBaseRow(c.base);
            std::optional<UndoJournal::Suspended> replaying;
            if (!recorded) replaying.emplace(document.journal);
            DeleteRow(document, c.deleted);
            EXPECT_EQ(document.baseRow(), c.expected);
        }
    }
}

// Modified follows the journal: an edit, its undo back to the save point, its redo, a save, and an
// opened file that lost entries, which no undo brings back to the file.
TEST(Document, ModifiedFollowsTheSavePoint) {
    ModifiedEvents events;
    Document document({.events = &events});
    AddRows(document, {{u"A", u"1", u"1"}});
    document.markSaved();
    document.journal.BeginStep();
    SetCellText(document, 0, ColumnName, u"B");
    document.followJournal();
    EXPECT_TRUE(document.modified());
    Undo(document);
    EXPECT_FALSE(document.modified());
    Redo(document);
    EXPECT_TRUE(document.modified());
    document.markSaved();
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(events.changes, 4);

    document.markUnlikeFile();
    Undo(document);
    EXPECT_TRUE(document.modified());
}

TEST(Document, FileIdentityChangesTellTheWindow) {
    ModifiedEvents events;
    Document document({.events = &events});
    document.takeRecoveredFile({.path = u"/home/ana/ruta.itn", .title = u"ruta", .holdsUnkeptData = true});
    EXPECT_TRUE(document.fileUnconfirmed());
    EXPECT_TRUE(document.fileHoldsUnkeptData());
    EXPECT_TRUE(document.modified());
    document.takeFile(u"/home/ana/otra.itn", u"otra", FileKind::Itn);
    EXPECT_FALSE(document.fileUnconfirmed());
    EXPECT_TRUE(document.fileHoldsUnkeptData());  // only a save or an Open says what the file holds
    AddRows(document, {{u"A", u"1", u"1"}});
    document.placeBaseRow(0);
    document.becomeUntitled();
    EXPECT_EQ(document.fileTitle(), u"Sin titulo");
    EXPECT_EQ(document.filePath(), u"");
    EXPECT_FALSE(document.fileHoldsUnkeptData());
    EXPECT_EQ(document.table.rowCount(), 0);
    EXPECT_EQ(document.baseRow(), -1);
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(events.titles, 3);
}

}  // namespace
}  // namespace wayloom

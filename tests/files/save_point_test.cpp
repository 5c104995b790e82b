// SPDX-License-Identifier: GPL-3.0-or-later
// `modified` after undo and redo follows the step at which the file was last opened or saved.
#include <gtest/gtest.h>

#include <sstream>

#include "files/file_operation.h"
#include "table/edit_step.h"
#include "table/sort_rows.h"
#include "table/table_wrappers.h"
#include "table/undo_replay.h"
#include "support/temp_folder.h"
#include "table_test_support.h"

namespace wayloom {
namespace {

using test::ScriptedUi;
using test::TempFolder;

class SavePointTest : public testing::Test {
protected:
    // Runs blank-separated actions: open, save, autosave, asc, desc (sort by name), rename, undo, redo.
    void Run(const std::string& actions) {
        std::istringstream words(actions);
        for (std::string action; words >> action;) {
            if (action == "open") {
                ASSERT_TRUE(RunFileOperation(document, ui, {FileOperation::Open, path, FileKind::Itn}));
            } else if (action == "save" || action == "autosave") {
                document.autoSaving = action == "autosave";
                ASSERT_TRUE(RunFileOperation(document, ui, {FileOperation::Save, path, FileKind::Itn}));
                document.autoSaving = false;
            } else if (action == "asc" || action == "desc") {
                SortRows(document, ColumnName, action == "asc");
            } else if (action == "rename") {
                EditStep step(document);
                step.changed(0);
                SetCellText(document, 0, ColumnName, u"X" + document.table.text(0, ColumnName));
            } else if (action == "undo") {
                UndoCommand(document);
            } else if (action == "redo") {
                RedoCommand(document);
            } else {
                FAIL() << action;
            }
        }
    }
    TempFolder folder;
    std::u16string path = folder.file16("r.itn");
    Document document;
    ScriptedUi ui;
};

TEST_F(SavePointTest, ModifiedTellsWhetherTheRowsDifferFromTheFile) {
    const struct {
        const char* actions;
        int modified;
    } cases[] = {
        {"open asc undo", 0},                      // back to the opened state
        {"open asc asc undo undo", 0},
        {"open asc save desc undo", 0},            // back at the save
        {"open asc save desc undo undo", 1},       // before the save: rows differ from the file
        {"open asc save undo redo", 0},            // redo up to the save
        {"open asc save undo", 1},
        {"open asc autosave undo", 1},             // an automatic save is a save
        {"open asc autosave undo redo", 0},
        {"open asc save undo rename", 1},          // the saved step was overwritten...
        {"open asc save undo rename undo", 1},     // ...so nothing is clean any more
        {"open asc save undo rename save undo", 1},
        {"open asc save undo rename save undo redo", 0},  // a new save gives a new clean point
    };
    for (const auto& c : cases) {
        folder.write("r.itn", "100000|100000|B|2\r\n200000|200000|A|2\r\n300000|300000|C|2\r\n");
        Run(c.actions);
        EXPECT_EQ(document.modified(), c.modified) << c.actions;
    }
}

TEST_F(SavePointTest, ASavePushedOutOfTheHistoryIsNeverCleanAgain) {
    folder.write("r.itn", "100000|100000|B|2\r\n");
    Run("open");
    for (int i = 0; i < UndoJournal::StepCount + 1; ++i) Run("rename");
    while (document.journal.CanUndo()) Run("undo");
    EXPECT_EQ(document.modified(), 1);
}

TEST_F(SavePointTest, AFileThatLostDuplicatesOnLoadingStaysModifiedUnderUndo) {
    folder.write("r.itn", "100000|100000|A|2\r\n100000|100000|A|2\r\n200000|200000|B|2\r\n");
    document.options.set(Option::CheckName, true);
    ui.duplicateAnswers = {DuplicateAnswer::DropAll};
    Run("open");
    ASSERT_EQ(document.table.rowCount(), 2);
    EXPECT_EQ(document.modified(), 1);
    Run("rename undo");
    EXPECT_EQ(document.modified(), 1);
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The cell editor over the table: coordinates typed in every notation, the typing filter, refusals
// that keep it open, and the keyboard paths of a script.
#include "ui/table/cell_editor.h"
#include "ui/table/work_table_view.h"

#include <gtest/gtest.h>

#include "batch_fixture.h"
#include "support/coordinate_examples.h"
#include "table/cell_commit.h"
#include "ui/batch/editing_verbs.h"
#include "ui/qt_text.h"
#include "ui_fixture.h"

namespace wayloom {
namespace {

// One row, "Casa" at 1.00000 / 2.00000, in a shown window for every test.
class CellEditorTest : public ::testing::Test {
protected:
    CellEditorTest() {
        f.addRow(u"Casa", u"1.00000", u"2.00000");
        f.window->show();
    }
    CellEditor& editor() { return f.window->cellEditor(); }
    // Sets the current column before `open`, because `open` takes its column from the document and
    // may move it to Nombre.
    void Open(int row, int column) {
        f.session.document.currentColumn = column;
        editor().open(row);
    }
    test::WindowFixture f;
};

// What a user can type goes through the typing filter; the rest arrives as a paste would.
void Enter(MainWindow& window, std::u16string_view text, int column) {
    CellEditor& editor = window.cellEditor();
    // Text made only of characters the column's filter accepts is typed key by key. Anything else,
    // such as a '|' in a name, is set directly as a paste would arrive.
    const bool typeable = std::all_of(text.begin(), text.end(), [&](char16_t c) { return AcceptsTypedCharacter(column, c); });
    editor.clear();
    if (typeable) ASSERT_EQ(TypeIntoEditor(window.cellEditor(), ToUtf8(text)), "");
    else editor.setText(ToQString(text));
    // Checks that the editor holds the input unchanged, so the commit sees all of it.
    ASSERT_EQ(ToU16(editor.text()), text);
    // An ASSERT inside a helper only returns from the helper; the calling test keeps running.
    ASSERT_TRUE(editor.commit());
}

TEST_F(CellEditorTest, EveryNotationLandsInTheDisplayForm) {
    const struct {
        bool dms, compass;
    } forms[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& form : forms) {
        f.session.document.options.set(Option::DmsFormat, form.dms);
        f.session.document.options.set(Option::CompassDirection, form.compass);
        for (const test::WorkedExample& example : test::WorkedExamples) {
            SCOPED_TRACE(ToUtf8(example.input) + (form.dms ? " dms" : "") + (form.compass ? " compass" : ""));
            // Longitude examples go to the Lng column; every other kind goes to Lat.
            const int column = example.kind == CoordinateKind::Lng ? ColumnLng : ColumnLat;
            Open(0, column);
            Enter(*f.window, example.input, column);
            // Picks one of the four display forms. For example, DMS with compass letters expects
            // `dmsLettered`, while neither option expects `decimal`.
            const std::u16string_view expected = form.dms ? (form.compass ? example.dmsLettered : example.dms)
                                                          : (form.compass ? example.lettered : example.decimal);
            EXPECT_EQ(f.session.document.table.text(0, column), expected);
            EXPECT_FALSE(editor().isOpen());
        }
    }
}

TEST_F(CellEditorTest, TypingFilterDropsWhatTheColumnCannotHold) {
    Open(0, ColumnLat);
    editor().clear();
    // x, a, '|' and '>' are dropped. 'n', the comma, the space and 'W' are kept because a whole
    // pair may be typed here, which leaves "40.5n, 3W".
    ASSERT_EQ(TypeIntoEditor(f.window->cellEditor(), "x40.5a|>n, 3W"), "");
    EXPECT_EQ(editor().text(), QStringLiteral("40.5n, 3W"));  // a pair may be typed into either cell
    editor().cancel();
    Open(0, ColumnName);
    editor().clear();
    // Nombre drops only '|' and '>': "a|b>c" becomes "abc".
    ASSERT_EQ(TypeIntoEditor(f.window->cellEditor(), "a|b>c"), "");
    EXPECT_EQ(editor().text(), QStringLiteral("abc"));
}

TEST_F(CellEditorTest, ARefusedCommitKeepsTheEditorAndStopsTheClickThatAskedForIt) {
    Open(0, ColumnLat);
    editor().setText(QStringLiteral("W 3.5"));
    // The same editor, reached through the window's environment as a click would reach it.
    EXPECT_FALSE(f.window->env().cellEditor->commit());
    EXPECT_TRUE(editor().isOpen());
    // The whole refused text is left selected, so the next typing replaces it.
    EXPECT_EQ(editor().selectedText(), QStringLiteral("W 3.5"));
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "El formato de coordenadas es erroneo\n\nRango de latitudes: [-90, 90]");
    // The table's own keys are not applied while it is open: Enter commits it, not a new entry.
    editor().setText(QStringLiteral("41"));
    // Enter goes to the open editor and commits "41" as "41.00000". The row count stays 1, so the
    // table's own Enter, which asks for Add, did not also run.
    ASSERT_EQ(PressKeys(f.window->cellEditor(), f.window->tableView(), "Enter"), "");
    EXPECT_FALSE(editor().isOpen());
    EXPECT_EQ(f.session.document.table.text(0, ColumnLat), u"41.00000");
    EXPECT_EQ(f.session.document.table.rowCount(), 1);
}

TEST_F(CellEditorTest, OpensOnNombreUnlessACoordinateColumnIsCurrent) {
    // Distancia cannot be edited, so the editor opens on Nombre and writes that column back as the
    // current one.
    Open(0, ColumnDistancia);
    EXPECT_EQ(editor().column(), ColumnName);
    EXPECT_EQ(f.session.document.currentColumn, ColumnName);
    EXPECT_EQ(editor().maxLength(), NameTextLimit);
    EXPECT_EQ(editor().text(), QStringLiteral("Casa"));
    EXPECT_EQ(f.ui.statusTexts.back(), "Escribe el nombre del ITN (Tab/Shift+Tab: Mover a la próximo/anterior columna)");
    editor().cancel();
    Open(0, ColumnLng);
    // Coordinate cells accept a longer text, since a full pair may be typed into one cell.
    EXPECT_EQ(editor().maxLength(), CoordinatePairTextLimit);
    EXPECT_EQ(f.ui.statusTexts.back(), "Escribe la longitud del ITN (Tab/Shift+Tab: Mover a la próximo/anterior columna)");
}

TEST_F(CellEditorTest, AddOffersTheDefaultNameAndEscapeLeavesNoTrace) {
    // A fixed clock makes the default name predictable. `tm_mon` counts from 0, so 11 shows as 12;
    // 14:05:07 shows as "PM 2:05:07".
    editor().clock = [] {
        std::tm t{};
        t.tm_mon = 11;
        t.tm_mday = 9;
        t.tm_hour = 14;
        t.tm_min = 5;
        t.tm_sec = 7;
        return t;
    };
    // Remembered so the cancelled Add can be shown to leave the journal as it was.
    const bool couldUndo = f.session.document.journal.CanUndo();
    ASSERT_EQ(f.window->runCommand(CommandId::Add), RunResult::Ran);
    ASSERT_TRUE(editor().isOpen());
    // The new row comes after the only existing row, at index 1.
    EXPECT_EQ(editor().row(), 1);
    EXPECT_EQ(editor().text(), QStringLiteral("Nuevo ITN 12/9 PM 2:05:07"));
    EXPECT_EQ(editor().selectedText(), editor().text());
    ASSERT_EQ(PressKeys(f.window->cellEditor(), f.window->tableView(), "Escape"), "");
    // Escape removes the row that Add inserted, leaving only the original row.
    EXPECT_EQ(f.session.document.table.rowCount(), 1);
    EXPECT_EQ(f.session.document.journal.CanUndo(), couldUndo);

    ASSERT_EQ(f.window->runCommand(CommandId::Add), RunResult::Ran);
    // Enter keeps the default name; the row stays and the journal gains an undo step.
    ASSERT_EQ(PressKeys(f.window->cellEditor(), f.window->tableView(), "Enter"), "");
    EXPECT_EQ(f.session.document.table.text(1, ColumnName), u"Nuevo ITN 12/9 PM 2:05:07");
    EXPECT_TRUE(f.session.document.journal.CanUndo());
}

using test::BatchTest;

TEST_F(BatchTest, TheCellEditorByKeys) {
    // Coordinates are stored in hundred-thousandths, so 100000|200000 shows as 1.00000 / 2.00000
    // and -370380 as -3.70380.
    folder.write("ruta.itn", "100000|200000|Casa|2|\r\n-370380|4041680|Madrid|2|\r\n");
    // The editor lines read row, column, text, with column 2 being Lat. After the name refusal the
    // selected text is replaced by the typed "x|y", filtered to "xy". Tab commits each cell and
    // moves on, so "N40.5" lands as 40.50000. After Escape, typing finds no editor open.
    EXPECT_EQ(Run("open ruta.itn\n"
                  "edit 1 2 \"W 3\"\n"         // refused: the editor stays open
                  "editor\n"
                  "key Escape\n"
                  "editor\n"
                  "edit 0 0 \"bad|name\"\n"    // a paste may bring '|'; Enter refuses it
                  "type \"x|y\"\n"             // typing cannot
                  "editor\n"
                  "key Tab\n"                  // Nombre -> Lat (shown before Lng)
                  "editor\n"
                  "type N40.5\n"
                  "key Tab\n"                  // Lat -> Lng
                  "editor\n"
                  "key Shift+Tab\n"
                  "editor\n"
                  "key Escape\n"
                  "editor\n"
                  "type 1\n"
                  "dump\n"),
              "dialog: Abrir\n"
              "message: El formato de coordenadas es erroneo\\n\\nRango de latitudes: [-90, 90]\n"
              "note: no answer queued, default 1\n"
              "editor: 1 2 W 3\n"
              "editor: closed\n"
              "message: El nombre del ITN no puede incluir los siguientes caracteres:\\n\\n> |\n"
              "note: no answer queued, default 1\n"
              "editor: 0 0 xy\n"
              "editor: 0 2 2.00000\n"
              "editor: 0 1 1.00000\n"
              "editor: 0 2 40.50000\n"
              "editor: closed\n"
              "error: no cell editor is open\n"
              "0\txy\t1.00000\t40.50000\t2\t1\t\t*\n"
              "1\tMadrid\t-3.70380\t40.41680\t2\t2\t398.5  km\t-\n");
}

TEST_F(BatchTest, ListKeysMoveAndExtendTheSelection) {
    // Four rows, A to D.
    folder.write("ruta.itn", "1|1|A|2|\r\n2|2|B|2|\r\n3|3|C|2|\r\n4|4|D|2|\r\n");
    const std::string out = Run("open ruta.itn\n"
                                "select 1\n"
                                "key End\n"
                                "dump\n"
                                "key Home\n"
                                "key Shift+Down\n"
                                "dump\n"
                                "key Ctrl+End\n"
                                "key Shift+Up\n"
                                "dump\n");
    // Each dump line ends in '*' or '-'; the expectations treat '*' as a selected row. Each dump
    // adds four marks, and lines ending otherwise, such as "dialog: Abrir", are skipped.
    std::string marks;
    // `at > 0` keeps `at - 1` inside the string; the scan starts at the first newline and steps
    // from one newline to the next.
    for (std::size_t at = out.find('\n'); at != std::string::npos && at > 0; at = out.find('\n', at + 1))
        if (out[at - 1] == '*' || out[at - 1] == '-') marks += out[at - 1];
    // End selects only the last row. Home then Shift+Down selects the first two, and Ctrl+End then
    // Shift+Up selects the last two.
    EXPECT_EQ(marks, "---*" "**--" "--**") << out;
}

}  // namespace
}  // namespace wayloom

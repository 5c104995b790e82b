// SPDX-License-Identifier: GPL-3.0-or-later
// The main window offscreen: title, closing, the splitter, dropped files, column order and fitting.
#include "ui/window/main_window.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "commands/command_ids.h"
#include "app/recent_files.h"
#include "app/settings_profile.h"
#include "support/temp_folder.h"
#include "ui/window/main_area.h"
#include "ui/window/status_bar.h"
#include "ui/table/table_header.h"
#include "ui/ui_fixture.h"
#include "ui/table/work_table_view.h"
#include "base/text_codec.h"

namespace wayloom {
namespace {

using test::WindowFixture;

// Runs a local event loop for the given milliseconds, so that timers and queued events fire
// meanwhile; a plain sleep would block them.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Stands in for the map page and records, in order, each command number sent to it.
class MapRecorder final : public MapPagePort {
public:
    void sendCommand(int command) override { commands.push_back(command); }
    std::vector<int> commands;
};

// tick brings the title up to date. The asterisk for unsaved changes appears on the next turn of
// the event loop.
TEST(MainWindow, TitleOfTheUntitledDocument) {
    WindowFixture f;
    f.window->tick();
    EXPECT_EQ(f.window->windowTitle(), QString::fromUtf8("Sin titulo - Wayloom"));
    // The modified mark shows as soon as the loop turns, without a tick.
    f.session.document.markUnlikeFile();
    QApplication::processEvents();
    EXPECT_EQ(f.window->windowTitle(), QString::fromUtf8("Sin titulo* - Wayloom"));
    // Gives the document the title "ruta" with an empty path. requestTitle then asks for the title
    // to be redrawn.
    f.session.document.takeFile(u"", u"ruta", FileKind::Itn);
    f.session.document.requestTitle();
    QApplication::processEvents();
    EXPECT_EQ(f.window->windowTitle(), QString::fromUtf8("ruta* - Wayloom"));
}

TEST(MainWindow, StartsWithTheCommandLinePathOrTheLastFile) {
    test::TempFolder folder;
    folder.write("arg.txt", "Casa\t4.5\t40.25\r\n");
    folder.write("last.txt", "Faro\t-8.1\t43.75\r\nCabo\t-9.3\t42.88\r\n");
    test::ScriptedUi ui;
    test::NoFileDialogs dialogs;
    // Each case gets a fresh session with OpenLast on and last.txt as the only recent file, so the
    // resulting title or row count shows which file was opened. The window is destroyed in the
    // inner scope before the session is returned, because the window refers to that session.
    auto start = [&](const std::u16string& path) {
        auto session = std::make_unique<CommandSession>();
        session->document.options.set(Option::OpenLast, true);
        session->recentFiles = {folder.file16("last.txt")};
        {
            MainWindow window(*session, nullptr, {&ui, &dialogs, false});
            window.start(path);
            QCoreApplication::processEvents();
        }
        return session;
    };
    EXPECT_EQ(start(folder.file16("arg.txt"))->document.fileTitle(), u"arg");
    // A folder on the command line is not opened: the last file is.
    EXPECT_EQ(start(FromUtf8(folder.path().string()))->document.fileTitle(), u"last");
    // A command-line path that does not exist falls back to the last file, which has two rows.
    EXPECT_EQ(start(folder.file16("missing.itn"))->document.table.rowCount(), 2);
}

// RecoveryStore saves a session's document into the state folder and nothing removes it, as after
// a crash. Starting with that folder must report the bad close and reopen that copy, still marked
// modified, in place of the last file.
TEST(MainWindow, OffersACrashedRunsCopyAtStartAndRemovesItsOwnFilesAtANormalClose) {
    test::TempFolder folder, state;
    folder.write("last.txt", "Faro\t-8.1\t43.75\r\n");
    {
        Session crashed;
        test::AddRow(crashed.document, {u"Casa", u"1.00000", u"2.00000"});
        crashed.document.takeFile(u"", u"Sin titulo", FileKind::Itn);
        ASSERT_TRUE(RecoveryStore(state.path().string()).save(crashed.document));
    }  // no normal close
    CommandSession session;
    session.document.options.set(Option::OpenLast, true);
    session.recentFiles = {folder.file16("last.txt")};
    test::ScriptedUi ui;
    test::NoFileDialogs dialogs;
    MainWindow window(session, nullptr, {&ui, &dialogs, false});
    window.start({}, state.path().string());
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.starts_with("Wayloom no se cerró correctamente")) << ui.messages[0].text;
    // The copy, not the last file, and with its changes unsaved.
    EXPECT_EQ(session.document.table.rowCount(), 1);
    EXPECT_EQ(session.document.table.text(0, ColumnName), u"Casa");
    EXPECT_EQ(session.document.modified(), 1);
    EXPECT_EQ(state.names().size(), 3u);  // this run's lock, and its copy of the reopened work
    window.show();
    // The document is modified, so closing asks whether to save. Answering No lets the window
    // close and clear the state folder.
    ui.messageAnswers = {MessageAnswer::No};  // the save prompt: give the changes up
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(state.names().empty());
}

// Resizing below the minimum leaves the window at least 480 by 320.
TEST(MainWindow, MinimumSize) {
    WindowFixture f;
    f.window->resize(100, 100);
    EXPECT_GE(f.window->width(), 480);
    EXPECT_GE(f.window->height(), 320);
}

// Closing first asks the cell editor to commit. While the editor refuses, close returns false and
// the window stays shown.
TEST(MainWindow, CloseWithARejectedCellEditStaysOpen) {
    struct RefusingEditor : CellEditorPort {
        bool refuses = true;
        bool commit() override { return !refuses; }
    } editor;
    WindowFixture f;
    f.window->env().cellEditor = &editor;
    f.window->show();
    EXPECT_FALSE(f.window->close());
    EXPECT_TRUE(f.window->isVisible());
    editor.refuses = false;
    EXPECT_TRUE(f.window->close());
}

// Cancel in the save prompt must leave both the window and the map pane as they were. The prompt
// is the only message shown.
TEST(MainWindow, CancelInTheSavePromptKeepsTheWindowAndTheMapPane) {
    WindowFixture f;
    f.addRow(u"Casa", u"1.00000", u"2.00000");
    f.session.document.markUnlikeFile();
    f.window->show();
    f.window->area().showMapPane(300);
    f.ui.messageAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(f.window->close());
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_TRUE(f.window->area().mapPaneShown());
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].text, "Guarda el archivo actual?\n\nSin titulo");
}

// With the map pane shown, close hides the window at once. The pane's width of 250 reaches the
// profile only about two seconds later, and the 2300 ms wait leaves a margin for that.
TEST(MainWindow, ClosingWithTheMapPaneHidesAtOnceAndEndsTwoSecondsLater) {
    test::TempFolder folder;
    CommandSession session;
    test::ScriptedUi ui;
    test::NoFileDialogs dialogs;
    SettingsProfile profile(folder.file("w.ini"));
    MainWindow window(session, &profile, {&ui, &dialogs, true});
    window.start();
    window.resize(800, 600);
    window.show();
    window.area().showMapPane(250);
    window.close();
    EXPECT_TRUE(window.isHidden());
    EXPECT_FALSE(profile.hasKey("Window", "IE Pane"));  // not destroyed yet
    Wait(2300);
    EXPECT_EQ(profile.readInt("Window", "IE Pane", 0), 250);
}

// The same limits as DraggedMapPaneLeft and ClampMapPaneWidth, checked on the live widgets. The
// pane's left edge stays at 100 or more, and its width never drops below 100.
TEST(MainWindow, SplitterLimits) {
    WindowFixture f;
    f.window->show();
    MainArea& area = f.window->area();
    area.showMapPane(300);
    const int width = area.width();
    EXPECT_EQ(area.mapPane()->x(), width - 300);
    // The 300-pixel pane sits flush right, with a 6-pixel band between it and the table. For
    // example, an area 800 wide puts the table's right edge at 494.
    EXPECT_EQ(area.tableRight(), width - 306);
    area.dragSplitterTo(0);
    EXPECT_EQ(area.mapPane()->x(), 100);
    area.dragSplitterTo(width + 50);
    EXPECT_EQ(area.mapPaneWidth(), 100);
    // A double click on the band closes the pane.
    area.hideMapPane();
    EXPECT_FALSE(area.mapPaneShown());
    EXPECT_EQ(area.tableRight(), width);
}

// A file with an unsupported extension, or more than one file at a time, only produces a message;
// the table stays empty.
TEST(MainWindow, DroppedFiles) {
    test::TempFolder folder;
    folder.write("ROUTE.DAT", "Casa\t4.5\t40.25\r\n");
    folder.write("ruta.txt", "Casa\t4.5\t40.25\r\n");
    WindowFixture f;
    f.window->show();
    f.window->dropFiles({folder.file16("ROUTE.DAT")}, {10, 100});
    f.window->dropFiles({folder.file16("ruta.txt"), folder.file16("ROUTE.DAT")}, {10, 100});
    ASSERT_EQ(f.ui.messages.size(), 2u);
    EXPECT_EQ(f.ui.messages[0].text, "La extensión de archivo no es compatible\n\nROUTE.DAT");
    EXPECT_EQ(f.ui.messages[1].text, "Sólo puede abrir un archivo de ITN");
    EXPECT_EQ(f.session.document.table.rowCount(), 0);

    // Dropped on the map pane: ignored.
    f.window->area().showMapPane(300);
    // dropFiles takes a point in the window's coordinates, so the pane's centre is mapped from the
    // main area into the window.
    const QPoint onMap = f.window->area().mapTo(f.window.get(), f.window->area().mapPane()->geometry().center());
    f.window->dropFiles({folder.file16("ruta.txt")}, onMap);
    EXPECT_EQ(f.session.document.table.rowCount(), 0);
    f.window->dropFiles({folder.file16("ruta.txt")}, {10, 100});
    EXPECT_EQ(f.session.document.table.rowCount(), 1);
    EXPECT_EQ(f.session.document.fileTitle(), u"ruta");
}

// Answers every file dialog with one path, in the first filter entry.
class OnePathDialogs final : public FileDialogPort {
public:
    std::optional<FileDialogAnswer> askFilePath(const FileDialogRequest&) override { return FileDialogAnswer{path, 1}; }
    std::u16string path;
};

// Opening a puts it on the recent list, and Save As to b puts b in front of a. A plain Save of b,
// with the list set to {a, b}, must leave the order unchanged.
TEST(MainWindow, PlainSaveLeavesTheRecentListAlone) {
    test::TempFolder folder;
    folder.write("a.itn", "100000|200000|A|2|\r\n");
    const std::u16string a = folder.file16("a.itn");
    const std::u16string b = folder.file16("b.itn");
    CommandSession session;
    test::ScriptedUi ui;
    OnePathDialogs dialogs;
    MainWindow window(session, nullptr, {&ui, &dialogs, true});
    window.start();
    window.openPath(a);
    EXPECT_EQ(session.recentFiles, RecentFiles{a});
    dialogs.path = b;
    window.runCommand(ToInt(CommandId::SaveAs));
    EXPECT_EQ(session.recentFiles, (RecentFiles{b, a}));
    // The document is b, below the top of the list: saving it back moves nothing.
    session.recentFiles = {a, b};
    session.document.markUnlikeFile();
    window.runCommand(ToInt(CommandId::Save));
    EXPECT_EQ(session.document.modified(), 0);
    EXPECT_EQ(session.recentFiles, (RecentFiles{a, b}));
}

// By default the header shows Lat before Lng. LngFirst swaps them and sends the map 4; running it
// again sends 5.
TEST(MainWindow, ColumnOrderFollowsLngFirst) {
    WindowFixture f;
    const DocumentPorts before = f.session.document.ports();
    MapRecorder map;
    f.session.document.attachPorts({.mapPage = &map});
    const QHeaderView& header = f.window->header();
    auto order = [&] {
        std::vector<int> logical;
        for (int visual = 0; visual < header.count(); ++visual) logical.push_back(header.logicalIndex(visual));
        return logical;
    };
    EXPECT_EQ(order(), (std::vector<int>{ColumnOrden, ColumnDistancia, ColumnName, ColumnLat, ColumnLng}));
    f.window->runCommand(ToInt(CommandId::LngFirst));
    EXPECT_EQ(order(), (std::vector<int>{ColumnOrden, ColumnDistancia, ColumnName, ColumnLng, ColumnLat}));
    EXPECT_EQ(map.commands, std::vector<int>{4});
    // The list follows its header.
    EXPECT_EQ(f.window->tableView().horizontalHeader()->visualIndex(ColumnLng), 3);
    f.window->runCommand(ToInt(CommandId::LngFirst));
    EXPECT_EQ(map.commands, (std::vector<int>{4, 5}));
    // The recorder is declared after the fixture and is destroyed first. Restoring the previous
    // map page keeps the document from pointing at a destroyed recorder while the fixture tears
    // down.
    f.session.document.attachPorts({.mapPage = before.mapPage});
}

// FitColumns makes the name section wider than its longest text, and the table view's width
// follows the header. With ShowDistance off, FitColumns hides Distancia in both the header and the
// view.
TEST(MainWindow, FitColumnsAndTheHiddenDistancia) {
    WindowFixture f;
    f.addRow(u"Un nombre bastante largo para la columna", u"-123.45678", u"45.00000");
    f.window->runCommand(ToInt(CommandId::FitColumns));
    const QFontMetrics metrics(f.window->tableView().font());
    EXPECT_GT(f.window->header().sectionSize(ColumnName),
              metrics.horizontalAdvance(QStringLiteral("Un nombre bastante largo para la columna")));
    EXPECT_EQ(f.window->tableView().columnWidth(ColumnName), f.window->header().sectionSize(ColumnName));
    EXPECT_FALSE(f.window->header().isSectionHidden(ColumnDistancia));
    f.session.document.options.set(Option::ShowDistance, false);
    f.window->runCommand(ToInt(CommandId::FitColumns));
    EXPECT_TRUE(f.window->header().isSectionHidden(ColumnDistancia));
    EXPECT_TRUE(f.window->tableView().isColumnHidden(ColumnDistancia));
}

// With three rows and nothing selected, asking for row 7 selects and focuses row 2, the last one.
// The second call changes nothing because a row is already selected.
TEST(MainWindow, SelectRowIfNoneIsSelected) {
    WindowFixture f;
    for (int i = 0; i < 3; ++i) f.addRow(u"ITN", u"1.00000", u"2.00000");
    f.window->runCommand(ToInt(CommandId::SelectRowIfNone), 7);
    EXPECT_TRUE(f.session.document.table.isSelected(2));
    EXPECT_EQ(f.session.document.table.focusedRow(), 2);
    f.window->runCommand(ToInt(CommandId::SelectRowIfNone), 0);
    EXPECT_FALSE(f.session.document.table.isSelected(0));  // a row is selected already
}

// With 300 rows the table can scroll, and a wheel event sent to the status panes must move the
// table's scroll bar.
TEST(MainWindow, WheelAnywhereScrollsTheTable) {
    WindowFixture f;
    for (int i = 0; i < 300; ++i) f.addRow(u"ITN", u"1.00000", u"2.00000");
    f.window->show();
    QScrollBar* bar = f.window->tableView().verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    QWidget* target = &f.window->statusPanes();
    // An angle delta of (0, -120) is one standard notch of the wheel turned toward the user, which
    // scrolls down.
    QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    EXPECT_GT(bar->value(), 0);
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar's panes and the progress display through the Qt side of the reporter.
#include "ui/window/status_bar.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTime>

#include "app/auto_save.h"
#include "app/startup_values.h"
#include "commands/command_ids.h"
#include "base/progress_reporter.h"
#include "support/temp_folder.h"
#include "ui/commands/command_bars.h"
#include "ui/commands/command_toolbar.h"
#include "ui/window/message_pump.h"
#include "ui/window/qt_ui_port.h"
#include "ui/ui_fixture.h"

namespace wayloom {
namespace {

// Set texts gain a leading space and lose a single trailing period. "Guardado." becomes "
// Guardado", while "..." is kept. A text that already starts with a space is shown as given,
// period included.
TEST(StatusBar, MessagesAreNormalised) {
    QWidget parent;
    StatusBar bar(&parent);
    EXPECT_EQ(bar.message(), QStringLiteral(" Listo"));
    bar.setStatusText(u"Guardado.");
    EXPECT_EQ(bar.message(), QStringLiteral(" Guardado"));
    bar.setStatusText(u"Ajustar ancho de columnas...");
    EXPECT_EQ(bar.message(), QStringLiteral(" Ajustar ancho de columnas..."));
    bar.setStatusText(u" ya con espacio.");
    EXPECT_EQ(bar.message(), QStringLiteral(" ya con espacio."));
}

TEST(StatusBar, ResetShowsListoAndTheInformationPaneCounts) {
    QWidget parent;
    StatusBar bar(&parent);
    bar.setStatusText(u"Leyendo");
    bool statusReset = true;
    // After the reset, `statusReset` is cleared and the message is back to " Listo". The second
    // argument shows one higher than passed, so 4 becomes 5. The fourth appears as the middle
    // count, and the fifth as the total.
    bar.refresh(statusReset, -1, -1, 0, 12);
    EXPECT_EQ(statusReset, 0);
    EXPECT_EQ(bar.message(), QStringLiteral(" Listo"));
    EXPECT_EQ(bar.infoText(), QStringLiteral("  ITN  0 - 0 / 12  "));
    bar.refresh(statusReset, -1, 4, 2, 12);
    EXPECT_EQ(bar.infoText(), QStringLiteral("  ITN  5 - 2 / 12  "));
    // While a cell is edited its row is the current one.
    bar.refresh(statusReset, 7, 4, 2, 12);
    EXPECT_EQ(bar.infoText(), QStringLiteral("  ITN  8 - 2 / 12  "));
}

// The clock shows the local time: "  AM 12:05  " at 00:05, its colon a blank in the first half of
// a second where both are equally wide.
TEST(StatusBar, ClockShowsTheLocalTime) {
    QWidget parent;
    StatusBar bar(&parent);
    // Builds the expected text in 12-hour form: hour 0 becomes 12 AM, and hour 13 becomes 1 PM.
    // Minutes are padded to two digits.
    const auto shown = [](const QTime& time) {
        const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        return QStringLiteral("  %1M %2:%3  ")
            .arg(time.hour() < 12 ? QLatin1Char('A') : QLatin1Char('P'))
            .arg(hour)
            .arg(time.minute(), 2, 10, QLatin1Char('0'));
    };
    // Times taken before and after the refresh bracket it, so a minute turning over during the
    // call still matches one of the two.
    const QTime before = QTime::currentTime();
    bar.refreshClock();
    const QTime after = QTime::currentTime();
    QString text = bar.clockText();
    // Puts back a colon where the clock may show a blank. In "  AM 12:05  " (12 characters), index
    // 12 − 5 = 7 is the colon.
    text.replace(text.size() - 5, 1, QLatin1Char(':'));
    EXPECT_TRUE(text == shown(before) || text == shown(after)) << text.toStdString();
}

TEST(StatusBar, SimpleModeIsLeftAloneByTheTick) {
    QWidget parent;
    StatusBar bar(&parent);
    bar.setStatusText(u"Leyendo");
    // In simple mode the pane shows the given text in place of the stored message.
    bar.enterSimpleMode(QStringLiteral("Crear archivo nuevo ITN"));
    const QLabel* pane = bar.findChild<QLabel*>(QStringLiteral("MessagePane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(), QStringLiteral(" Crear archivo nuevo ITN"));
    bool statusReset = true;
    // The refresh leaves the pane alone and `statusReset` still set, so the stored message "
    // Leyendo" is what leaveSimpleMode brings back.
    bar.refresh(statusReset, -1, -1, 0, 3);
    EXPECT_EQ(statusReset, 1);
    EXPECT_EQ(pane->text(), QStringLiteral(" Crear archivo nuevo ITN"));
    EXPECT_EQ(bar.message(), QStringLiteral(" Leyendo"));  // kept for when the menu closes
    bar.leaveSimpleMode();
    EXPECT_EQ(pane->text(), QStringLiteral(" Leyendo"));
}

TEST(ProgressDisplay, ThreeOfSevenIsFortyTwoPercent) {
    test::WindowFixture f;
    f.window->show();
    StatusBar& bar = f.window->statusPanes();
    QtUiPort ui(f.session, *f.window, bar, f.window->messagePump());
    // Counts how many times the display asked the window to run a tick.
    int ticks = 0;
    ui.runTick = [&] {
        ++ticks;
        f.window->tick();
    };
    ProgressReporter progress(ui, FileProgressText(FileOperation::Open, FileKind::Itn));
    ui.beginProgress();
    // 3 of 7 is 42.86%, shown as 42, so the percentage is truncated rather than rounded.
    progress.Report(7, 3);
    EXPECT_EQ(bar.message(), QStringLiteral(" Leyendo datos del archivo...  42%"));
    ASSERT_TRUE(bar.progressShown());
    const QProgressBar* progressBar = bar.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    ASSERT_NE(progressBar, nullptr);
    EXPECT_EQ(progressBar->value(), 42);
    // The bar starts after the text, 4 pixels from the top.
    const QLabel* pane = bar.findChild<QLabel*>(QStringLiteral("MessagePane"));
    // The bar's left edge is at least 12 pixels past the rendered width of the message text.
    EXPECT_GE(bar.progressGeometry().left(), pane->x() + pane->fontMetrics().horizontalAdvance(bar.message()) + 12);
    EXPECT_EQ(bar.progressGeometry().top(), 4);
    EXPECT_EQ(ticks, 1);

    // Each report that changes the display costs one tick. A repeat of 42% and a report of 0 of 0
    // change nothing, so the count stays at 1.
    progress.Report(7, 3);  // the same percentage: nothing happens
    EXPECT_EQ(ticks, 1);
    progress.Report(0, 0);
    EXPECT_EQ(ticks, 1);
    progress.Report(7, 7);
    EXPECT_EQ(bar.message(), QStringLiteral(" Leyendo datos del archivo...  100%"));

    // Clearing the flag first shows that endProgress itself asks for the reset, which the
    // following tick carries out by showing " Listo".
    f.session.document.clearStatusReset();
    ui.endProgress();
    EXPECT_FALSE(bar.progressShown());
    EXPECT_TRUE(f.session.document.statusResetPending());
    f.window->tick();
    EXPECT_EQ(bar.message(), QStringLiteral(" Listo"));
}

// A fast read reports every percentage within a fraction of a second; each display repaints the
// window, so it follows at a bounded rate: the first percentage and the last are always shown.
TEST(ProgressDisplay, FollowsAFastOperationAtABoundedRate) {
    test::WindowFixture f;
    f.window->show();
    StatusBar& bar = f.window->statusPanes();
    QtUiPort ui(f.session, *f.window, bar, f.window->messagePump());
    int shown = 0;
    ui.runTick = [&] { ++shown; };
    const QProgressBar* progressBar = nullptr;
    for (const bool bounded : {true, false}) {
        // With a one-hour interval only the first report is displayed. With zero, each of the 99
        // reports is displayed.
        ui.progressInterval = bounded ? std::chrono::hours(1) : std::chrono::milliseconds(0);
        shown = 0;
        ProgressReporter progress(ui, FileProgressText(FileOperation::Open, FileKind::Itn));
        ui.beginProgress();
        for (int done = 1; done < 100; ++done) progress.Report(100, done);
        EXPECT_EQ(shown, bounded ? 1 : 99);
        progressBar = bar.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        ASSERT_NE(progressBar, nullptr);
        EXPECT_EQ(progressBar->value(), bounded ? 1 : 99);
        // The final 100% is shown even when the interval would hold it back.
        progress.Report(100, 100);
        EXPECT_EQ(progressBar->value(), 100);
        EXPECT_EQ(bar.message(), QStringLiteral(" Leyendo datos del archivo...  100%"));
        ui.endProgress();
    }
}

// The window's own progress display, through a save by hand and an automatic one.
TEST(ProgressDisplay, AutomaticSaveIsSilent) {
    test::TempFolder folder;
    CommandSession session;
    test::NoFileDialogs dialogs;
    MainWindow window(session, nullptr, {nullptr, &dialogs, true});
    window.start();
    window.show();
    RowItem item;
    item.name = u"Casa";
    item.lng = u"1.00000";
    item.lat = u"2.00000";
    InsertRow(session.document, item);
    session.document.takeFile(folder.file16("auto.itn"), session.document.fileTitle(), FileKind::Itn);
    // Marks the document as different from its file, so both saves below have something to write.
    session.document.markUnlikeFile();
    window.tick();
    ASSERT_EQ(window.statusPanes().message(), QStringLiteral(" Listo"));

    // The second callback fails the test if it is ever called. The automatic save must run the
    // Save command and leave the message at " Listo".
    ASSERT_TRUE(RunAutoSave(
        session, [&] { window.runCommand(ToInt(CommandId::Save)); },
        [] { ADD_FAILURE() << "a plain ITN file is saved in place"; }));
    EXPECT_TRUE(folder.exists("auto.itn"));
    EXPECT_EQ(session.document.modified(), 0);
    EXPECT_EQ(window.statusPanes().message(), QStringLiteral(" Listo"));

    session.document.markUnlikeFile();
    // A save run by hand leaves its final progress text in the pane.
    window.runCommand(ToInt(CommandId::Save));
    EXPECT_EQ(window.statusPanes().message(), QStringLiteral(" Escribiendo datos en archivo...  100%"));
}

// A file with only a route opens empty; its note stays through the ticks and the toolbar's hints
// until New.
TEST(StatusBar, RouteOnlyNoteStaysThroughHintsUntilTheNextDocument) {
    test::TempFolder folder;
    // A GPX file whose only point belongs to a route, so the read finds no rows.
    folder.write("ida.gpx", "<gpx><rte><rtept lat=\"40.4\" lon=\"-3.7\"></rtept></rte></gpx>");
    CommandSession session;
    test::NoFileDialogs dialogs;
    MainWindow window(session, nullptr, {nullptr, &dialogs, true});
    window.start();
    window.show();
    const QString note = QStringLiteral(" El archivo no contiene ITNs: sólo rutas o tracks (Archivo > Importar ruta o track...)");
    window.openPath(folder.file16("ida.gpx"));
    EXPECT_EQ(session.document.table.rowCount(), 0);
    // Two ticks in a row must not replace the note with " Listo".
    window.tick();
    window.tick();
    EXPECT_EQ(window.statusPanes().message(), note);
    CommandBars bars(window, nullptr);
    // Two passes show that the note returns after each hint is hidden, not only the first time.
    for (int pass = 0; pass < 2; ++pass) {
        bars.toolbar().showHelp(ToInt(CommandId::Save));
        window.tick();
        EXPECT_NE(window.statusPanes().message(), note);
        bars.toolbar().helpHidden();
        window.tick();
        EXPECT_EQ(window.statusPanes().message(), note);
    }
    window.runCommand(ToInt(CommandId::New));
    window.tick();
    EXPECT_EQ(window.statusPanes().message(), QStringLiteral(" Listo"));
}

// A text cut at the message pane's edge is whole in the pane's tooltip, for as long as it does not fit.
TEST(StatusBar, ATextCutAtThePanesEdgeIsWholeInItsTooltip) {
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    const QLabel* pane = bar->findChild<QLabel*>(QStringLiteral("MessagePane"));
    ASSERT_NE(pane, nullptr);
    // Processes events after each resize so the layout, and with it the tooltip, is updated before
    // checking.
    const auto resize = [&window](int width) {
        window.resize(width, MinimumWindowHeight);
        QCoreApplication::processEvents();
    };
    window.show();
    resize(MinimumWindowWidth);
    bar->setNote(QStringLiteral("El archivo no contiene ITNs: sólo rutas o tracks (Archivo > Importar ruta o track...)"));
    EXPECT_EQ(pane->toolTip().toStdString(), bar->message().toStdString());
    resize(2000);
    // At 2000 pixels the whole text fits, so the tooltip is empty.
    EXPECT_EQ(pane->toolTip().toStdString(), "");
    resize(MinimumWindowWidth);
    EXPECT_EQ(pane->toolTip().toStdString(), bar->message().toStdString());
    // A short text that fits clears the tooltip even at the narrow width.
    bar->setStatusText(u"Listo");
    EXPECT_EQ(pane->toolTip().toStdString(), "");
}

TEST(ProgressDisplay, EscapeStopsAndOtherKeysAreLost) {
    QWidget window;
    window.show();
    MessagePump pump;
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Keys arriving while the operation pumps are taken by the pump.
    QCoreApplication::postEvent(&window, letter.clone());
    EXPECT_FALSE(pump.pump(true));
    QCoreApplication::postEvent(&window, escape.clone());
    EXPECT_FALSE(pump.pump(false));  // noted, not reported without allowEscape
    // The Escape noted before is reported on the first pump that allows it, and only once.
    EXPECT_TRUE(pump.pump(true));
    EXPECT_FALSE(pump.pump(true));
}

}  // namespace
}  // namespace wayloom

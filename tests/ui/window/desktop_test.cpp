// SPDX-License-Identifier: GPL-3.0-or-later
// How the program fits the desktop it runs on: the theme's colours, Qt's dialogs in Spanish.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAbstractProxyModel>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/temp_folder.h"
#include <QLocale>
#include <QMimeDatabase>
#include <QTranslator>

#include "ui/table/table_font.h"
#include "ui/window/qt_translations.h"

namespace wayloom {
namespace {

// Builds a palette with only the four roles that table colouring reads: base, text, link and
// highlight. Every other role keeps the default of a fresh QPalette.
QPalette Theme(QColor base, QColor text, QColor link, QColor highlight) {
    QPalette theme;
    theme.setColor(QPalette::Base, base);
    theme.setColor(QPalette::Text, text);
    theme.setColor(QPalette::Link, link);
    theme.setColor(QPalette::Highlight, highlight);
    return theme;
}

// The cases pin the rule down. With no colour chosen, text follows the theme's Text and the base
// row follows its Link. With a colour chosen, text becomes that colour and the base row becomes
// pure blue (0, 0, 255) in either theme. The light theme's selection is always (204, 232, 255),
// not its Highlight (48, 140, 198), while the dark theme's selection is its own Highlight.
TEST(TableColours, FollowTheThemeUntilTheUserChoosesAColour) {
    const QPalette light = Theme(Qt::white, Qt::black, QColor(0, 0, 238), QColor(48, 140, 198));
    const QPalette dark = Theme(QColor(30, 30, 30), QColor(230, 230, 230), QColor(100, 170, 255), QColor(40, 80, 140));
    const QColor lightSelection(204, 232, 255);
    const struct {
        const char* what;
        const QPalette& theme;
        Colour chosen;
        QColor text, baseRow, selection;
    } cases[] = {
        {"light theme, no colour chosen", light, 0, Qt::black, QColor(0, 0, 238), lightSelection},
        {"dark theme, no colour chosen", dark, 0, QColor(230, 230, 230), QColor(100, 170, 255), QColor(40, 80, 140)},
        {"light theme, maroon chosen", light, Rgb(128, 0, 0), QColor(128, 0, 0), QColor(0, 0, 255), lightSelection},
        {"dark theme, silver chosen", dark, Rgb(192, 192, 192), QColor(192, 192, 192), QColor(0, 0, 255),
         QColor(40, 80, 140)},
    };
    // SCOPED_TRACE tags each failed expectation with the case's label, since all four cases run in
    // one test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TableColours colours = ChooseTableColours(c.theme, c.chosen);
        EXPECT_EQ(colours.text, c.text);
        EXPECT_EQ(colours.baseRow, c.baseRow);
        EXPECT_EQ(colours.selection, c.selection);
    }
}

// The first assertion proves no Spanish translator is installed yet, so the later expectations
// show only what InstallQtSpanish changed. The test is skipped when that call returns false.
TEST(QtTranslations, QtsOwnTextsSpeakSpanish) {
    ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    if (!InstallQtSpanish(*qApp)) GTEST_SKIP() << "Qt's Spanish translations are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nombre de fichero:"));
    // The file dialog's dates and file types.
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 13), QStringLiteral("d MMM yyyy")), QStringLiteral("13 dic 2026"));
    // The shared MIME database reports "folder" when it has no translations, and then there is
    // nothing to check.
    const QString folderType = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
    if (folderType != QStringLiteral("folder")) {  // the MIME database has no translations when it is not
        EXPECT_EQ(folderType, QStringLiteral("carpeta"));
    }
    // Puts the default locale back to the system's after InstallQtSpanish made it Spanish. Spanish
    // dates in the file list can then come only from what SpeakSpanish does to the dialog.
    QLocale::setDefault(QLocale::system());
    // Qt's Spanish translations have no word for a folder's type in the file dialog.
    QFileDialog dialog;
    // Qt's own catalogue lacks a Spanish word for a folder's type, so the dialog needs
    // SpeakSpanish on top of the installed translators.
    SpeakSpanish(dialog);
    EXPECT_EQ(dialog.iconProvider()->type(QFileInfo(QDir::tempPath())), QStringLiteral("Carpeta"));
    // Its file list's dates, which Qt writes in the system's locale.
    test::TempFolder folder;
    folder.write("ruta.itn", "");
    // Moves the file's modification time forty days back, so the date column shows a day that is
    // not today.
    std::filesystem::last_write_time(folder.path() / "ruta.itn",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 40));
    dialog.setDirectory(QString::fromStdString(folder.path().string()));
    // The dialog's view reads a proxy over a QFileSystemModel. The folder's index is looked up in
    // the source model, then mapped into the proxy so rows can be counted under it.
    QAbstractItemModel& files = *dialog.proxyModel();
    const QModelIndex root = dialog.proxyModel()->mapFromSource(
        static_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel())->index(QString::fromStdString(folder.path().string())));
    // QFileSystemModel fills its rows asynchronously. The loop pumps events and sleeps in 20 ms
    // steps, at most 100 times, until the file shows up.
    for (int wait = 0; wait < 100 && files.rowCount(root) == 0; ++wait) QCoreApplication::processEvents(QEventLoop::AllEvents, 20), std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(files.rowCount(root), 1);
    const QDateTime modified = QFileInfo(QString::fromStdString(folder.file("ruta.itn"))).lastModified();
    // Column 3 of a QFileSystemModel is the modification date. It must match the file's
    // modification time written in Spain's Spanish short format.
    EXPECT_EQ(files.index(0, 3, root).data().toString(),
              QLocale(QLocale::Spanish, QLocale::Spain).toString(modified, QLocale::ShortFormat));
    // The other tests expect Qt's texts untranslated.
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        // Removes and then deletes every translator parented to the application, so the tests that
        // follow see Qt's texts untranslated.
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The folder browsers' status text, OK and remembered choice; dialog 6001's answers; command 1029
// handing the selected entry to TomTom HOME only while the desktop has a handler for its links.
#include <gtest/gtest.h>

#include <QDir>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "commands/command_ids.h"
#include "commands/command_states.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/rows.h"
#include "ui/dialogs/folder_browser.h"
#include "ui/dialogs/same_file_dialog.h"
#include "ui/qt_text.h"
#include "ui_fixture.h"

namespace wayloom {
namespace {

// Every test gets a fresh temporary tree: Desktop/dev holds an empty MapSettings.cfg and
// Desktop/empty holds nothing. The Favorites cases turn on exactly that difference.
class FolderBrowserTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "Desktop" / "dev");
        std::filesystem::create_directories(folder.path() / "Desktop" / "empty");
        folder.write("Desktop/dev/MapSettings.cfg", "");
    }
    // Gives the full path of a file in the temporary tree as a QString, the form in which the
    // browser reports its choice and status.
    QString In(const char* path) const { return QString::fromStdString(folder.file(path)); }

    test::TempFolder folder;
};

// The status text names the whole path of the choice; the conversion starts at the home folder,
// not among the system's folders.
TEST_F(FolderBrowserTest, StatusTextNamesTheChoiceAndOkNeedsAFolderOrTheFavoritesFile) {
    struct Case {
        FolderBrowserKind kind;
        const char* folder;  // nullptr: nothing chosen
        QString status;
        bool ok;
    };
    const QString conversion = QStringLiteral("Posición de la carpeta:  ");
    const QString favorites = QStringLiteral("Posición de Favoritos:  ");
    // Conversion allows OK with or without a choice, and with nothing chosen it starts at the home
    // folder. Favorites always names MapSettings.cfg, bare when nothing is chosen, and allows OK
    // only where that file exists: here only Desktop/dev.
    const Case cases[] = {
        {FolderBrowserKind::Conversion, nullptr, conversion + QDir::homePath(), true},
        {FolderBrowserKind::Conversion, "Desktop/empty", conversion + In("Desktop/empty"), true},
        {FolderBrowserKind::Favorites, nullptr, favorites + QStringLiteral("MapSettings.cfg"), false},
        {FolderBrowserKind::Favorites, "Desktop/empty", favorites + In("Desktop/empty/MapSettings.cfg"), false},
        {FolderBrowserKind::Favorites, "Desktop/dev", favorites + In("Desktop/dev/MapSettings.cfg"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        // Each case builds a fresh browser with an empty last choice, so no case inherits the
        // selection of the one before.
        FolderBrowser browser(c.kind, {}, false, nullptr);
        if (c.folder) {
            // An assertion, so that a failed selection stops the case instead of comparing the
            // status of the start folder.
            ASSERT_TRUE(browser.selectFolder(In(c.folder)));
        }
        EXPECT_EQ(browser.statusText(), c.status);
        EXPECT_EQ(FindControl(browser, 1)->isEnabled(), c.ok);
    }
}

TEST_F(FolderBrowserTest, StartsFromTheLastChoiceAndTheRadiosRuleTheList) {
    // The remembered choice names Desktop/dev with the ITN radio on and target 5. The browser
    // opens there and shows entry 5, but keeps the target list disabled while the ITN radio is on.
    FolderBrowserChoice last{ToU16(In("Desktop/dev")), true, 5, false};
    FolderBrowser browser(FolderBrowserKind::Conversion, last, false, nullptr);
    auto* list = qobject_cast<QComboBox*>(FindControl(browser, FolderBrowser::TargetList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 14);
    EXPECT_EQ(list->currentText(), QStringLiteral("asc (ANSI)"));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(browser.selectedFolder(), In("Desktop/dev"));

    // Turning the target radio on enables the list. The choice read back afterwards carries the
    // new folder, toItn false, and the list index set just before.
    qobject_cast<QRadioButton*>(FindControl(browser, FolderBrowser::ToTargetRadio))->setChecked(true);
    EXPECT_TRUE(list->isEnabled());
    list->setCurrentIndex(1);
    ASSERT_TRUE(browser.selectFolder(In("Desktop/empty")));
    const FolderBrowserChoice chosen = browser.choice();
    EXPECT_EQ(chosen.folder, ToU16(In("Desktop/empty")));
    EXPECT_FALSE(chosen.toItn);
    EXPECT_EQ(chosen.target, 1);

    // The Favorites browser keeps its own box; a folder gone since is simply not chosen.
    std::filesystem::remove_all(folder.path() / "Desktop" / "dev");
    // Only the home-and-recent flag changes. A Favorites browser shows it in its own box, and the
    // remembered folder, deleted above, leaves the selection empty.
    last.includeHomeAndRecent = true;
    FolderBrowser favorites(FolderBrowserKind::Favorites, last, false, nullptr);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(FindControl(favorites, FolderBrowser::HomeAndRecentBox))->isChecked());
    EXPECT_EQ(favorites.selectedFolder(), QString());
}

// Presses the button of the dialog that opens next, or closes it when `button` is null.
void AnswerNextDialog(const char* button) {
    // The answer is queued with a zero timer before AskSameFile is called, because that call
    // blocks in its modal loop. The timer then fires inside that loop, while the dialog is the
    // active modal widget.
    QTimer::singleShot(0, [button] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The buttons are found by the object name "Answer" plus the answer's number. Closing the
        // window instead of pressing a button must yield Cancel.
        if (button) dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        else dialog->close();
    });
}

TEST(SameFileDialog, EachButtonAnswersAndClosingCancels) {
    const std::pair<const char*, SameFileAnswer> cases[] = {
        {"Answer6", SameFileAnswer::Yes},       {"Answer5002", SameFileAnswer::YesToAll},
        {"Answer7", SameFileAnswer::No},        {"Answer5003", SameFileAnswer::NoToAll},
        {"Answer2", SameFileAnswer::Cancel},    {nullptr, SameFileAnswer::Cancel},
    };
    for (const auto& [button, answer] : cases) {
        AnswerNextDialog(button);
        EXPECT_EQ(AskSameFile(QStringLiteral("ruta.gpx"), false, nullptr), answer) << (button ? button : "closed");
    }
}

class LinkRecorder final : public DesktopPort {
public:
    bool present = false;
    std::vector<std::u16string> links;
    bool homeServicePresent() const override { return present; }
    bool openLink(std::u16string_view link) override {
        links.emplace_back(link);
        return true;
    }
};

TEST(AddFavorite, HandsTheSelectedEntryToTheHomeLinkHandlerOnlyWhenThereIsOne) {
    LinkRecorder desktop;
    test::WindowFixture f(&desktop);
    CommandSession& session = f.session;
    MainWindow& window = *f.window;
    // Row 0 has coordinates and starts selected. Row 1 has none and starts unselected, as the
    // later selection changes show.
    test::AddRow(session.document, {u"Café & Bar", u"4.89355", u"52.37187", MarkDestination, true});
    test::AddRow(session.document, {u"Sin posición", u"", u"", MarkDestination, false});
    // Command states are refreshed before each read, so a change to `present` or to the selection
    // shows up at once.
    const auto enabled = [&] {
        window.updateCommandStates();
        return MenuItemState(ToInt(CommandId::AddFavorite), session, window.env().context(), &window.registry()).enabled;
    };

    // One selected row with coordinates is not enough while no handler is present.
    EXPECT_FALSE(enabled());
    desktop.present = true;
    EXPECT_TRUE(enabled());
    window.runCommand(CommandId::AddFavorite);
    // The row's second and third fields become long and lat. The name is percent-encoded as UTF-8:
    // é becomes %C3%A9, and " & " turns into three %20.
    EXPECT_EQ(desktop.links, std::vector<std::u16string>{u"tomtomhome:geo:lat=52.37187&long=4.89355&name=Caf%C3%A9%20%20%20Bar"});
    // With two rows selected the command is disabled. With only row 1, which lacks coordinates, it
    // stays disabled.
    session.document.table.setSelected(1, true);
    EXPECT_FALSE(enabled());
    session.document.table.setSelected(0, false);
    EXPECT_FALSE(enabled());  // one row, without coordinates
}

}  // namespace
}  // namespace wayloom

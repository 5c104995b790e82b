// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "ui/dialogs/base_points_dialog.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/online/online_dialogs.h"
#include "ui_fixture.h"

namespace wayloom {
namespace {

// Plays dialog 6009 with a function of the test.
class PlayedDialog final : public DialogScript {
public:
    // Set by each test before the command runs; it drives the dialog by clicking its controls, and
    // the value run returns is the dialog's result once play has finished.
    std::function<void(BasePointsDialog&)> play;
    int run(QDialog& dialog, int templateId) override {
        // Fails the test if the program hands this script any dialog other than the base points
        // one.
        EXPECT_EQ(templateId, BasePointsDialog::TemplateId);
        play(static_cast<BasePointsDialog&>(dialog));
        return dialog.result();
    }
};

// Controls are looked up by numeric id; the tests treat button 1 as accept and button 2 as cancel.
QPushButton& Button(QDialog& dialog, int id) { return *static_cast<QPushButton*>(FindControl(dialog, id)); }
QTreeWidget& List(QDialog& dialog) { return *static_cast<QTreeWidget*>(FindControl(dialog, BasePointsDialog::List)); }

struct BasePointsWindow : ::testing::Test, test::WindowFixture {
    QTemporaryDir folder;
    SettingsProfile profile{folder.filePath(QStringLiteral("wayloom.ini")).toStdString()};
    PlayedDialog script;
    // The profile starts with three places, P1 to P3, at longitude i and latitude 2. The chosen
    // list is 2 and the stored size is 500 by 200. Both env.profile and env.written point at this
    // one profile, so whatever the dialog writes can be read back. ReadOnlineSettings must run
    // before OnlineDialogs is built.
    BasePointsWindow() {
        session.document.options.set(Option::ShowDistance, true);
        for (int i = 1; i <= 3; ++i)
            profile.writeString("Base Points", "BP List " + std::to_string(i), u"P" + NumberText(i) + u">" + NumberText(i) + u">2");
        profile.writeInt("Base Points", "Insert List", 2);
        profile.writeInt("Base Points", "Width", 500);
        profile.writeInt("Base Points", "Height", 200);
        CommandEnv& env = window->env();
        env.profile = &profile;
        env.written = &profile;
        ReadOnlineSettings(env);
        env.online = new OnlineDialogs(*window, window->ui(), session.document.options, &script);
    }
};

TEST_F(BasePointsWindow, AcceptingAMovedListRewritesTheKeysAndKeepsTheChosenNumber) {
    script.play = [](BasePointsDialog& dialog) {
        // The stored height of 200 is below the 360 minimum, so the dialog opens 500 by 360.
        EXPECT_EQ(dialog.size(), QSize(500, 360));  // a stored side below the minimum gives the minimum
        EXPECT_EQ(dialog.minimumSize(), QSize(360, 360));
        EXPECT_EQ(List(dialog).topLevelItemCount(), 3);
        EXPECT_TRUE(List(dialog).topLevelItem(1)->isSelected());  // "Insert List" 2
        // Accept stays disabled until the list has changed; after the move below it becomes
        // enabled.
        EXPECT_FALSE(Button(dialog, 1).isEnabled());
        EXPECT_FALSE(Button(dialog, BasePointsDialog::Add).isEnabled());  // no selected row
        Button(dialog, BasePointsDialog::MoveDown).click();
        EXPECT_TRUE(List(dialog).topLevelItem(2)->isSelected());
        EXPECT_FALSE(Button(dialog, BasePointsDialog::MoveDown).isEnabled());  // now the last
        EXPECT_TRUE(Button(dialog, 1).isEnabled());
        Button(dialog, 1).click();
    };
    window->runCommand(CommandId::MyBase);
    // After the move, P2 is last and P3 comes second. Every value is rewritten with five decimals.
    EXPECT_EQ(ReadStoredBasePlaces(profile), (std::vector<std::u16string>{u"P1>1.00000>2.00000", u"P3>3.00000>2.00000",
                                                                         u"P2>2.00000>2.00000"}));
    // The chosen number stays 2 even though P2 is now third in the list.
    EXPECT_EQ(profile.readInt("Base Points", "Insert List", 0), 2);
    // The size stored is the one the dialog was clamped to, not the 500 by 200 it read.
    EXPECT_EQ(ReadBasePointsSize(profile), std::make_pair(500, 360));
    EXPECT_EQ(session.document.table.rowCount(), 0);
}

TEST_F(BasePointsWindow, FixingPutsThePlaceInFrontAndCancelKeepsTheList) {
    // Fixing the third place inserts P3 before the existing row A and records 3 as the chosen
    // list.
    addRow(u"A", u"1", u"1");
    script.play = [](BasePointsDialog& dialog) {
        List(dialog).clearSelection();
        List(dialog).topLevelItem(2)->setSelected(true);
        Button(dialog, BasePointsDialog::Fix).click();
    };
    window->runCommand(CommandId::MyBase);
    EXPECT_EQ(test::Names(session.document.table), u"P3,A");
    EXPECT_TRUE(session.document.baseRowInserted());
    EXPECT_EQ(profile.readInt("Base Points", "Insert List", 0), 3);

    // On the second run the list opens at the stored choice 3. Delete All and then cancel leave
    // the three stored places in place, but the new 400 by 420 size is still written.
    script.play = [](BasePointsDialog& dialog) {
        EXPECT_TRUE(List(dialog).topLevelItem(2)->isSelected());  // the chosen place
        Button(dialog, BasePointsDialog::DeleteAll).click();
        dialog.resize(400, 420);
        Button(dialog, 2).click();
    };
    window->runCommand(CommandId::MyBase);
    EXPECT_EQ(ReadStoredBasePlaces(profile).size(), 3u);
    EXPECT_EQ(ReadBasePointsSize(profile), std::make_pair(400, 420));
}

TEST_F(BasePointsWindow, OpeningWithAutoBasePointFallsBackToAStoredPlaceAndNotesIt) {
    // Choice 3 points at a deleted key, so the automatic base point falls back to P2 and rewrites
    // the choice to 2.
    profile.writeInt("Base Points", "Insert List", 3);
    profile.deleteKey("Base Points", "BP List 3");
    ReadOnlineSettings(window->env());  // "Insert List" is read before the first command
    session.document.options.set(Option::AutoBP, true);
    addRow(u"A", u"1", u"1");
    AutomaticBasePointOf(window->env())(session.document);
    EXPECT_EQ(test::Names(session.document.table), u"P2,A");
    EXPECT_EQ(profile.readInt("Base Points", "Insert List", 0), 2);
}

}  // namespace
}  // namespace wayloom

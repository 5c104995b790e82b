// SPDX-License-Identifier: GPL-3.0-or-later
// "Opciones..." run through the registry in a session without a window: the dialog is a scripted
// port, the session's events tell what a window would follow.
#include "commands/options_run.h"

#include <gtest/gtest.h>

#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "commands/command_registry.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

// Returns the same answer on every call and ignores the options it is shown.
class ScriptedOptions final : public OptionsDialogPort {
public:
    std::optional<Options> answer;  // nullopt: Cancel
    std::optional<Options> askOptions(const Options&) override { return answer; }
};

class EventLog final : public SessionEvents {
public:
    std::vector<std::string> lines;
    void recentListChanged() override { lines.push_back("recent"); }
    void optionsChanged(const Options& before) override {
        // The event carries the options from before the change, so this line shows whether the
        // handler saw the old value or the new one.
        lines.push_back(before[Option::LngFirst] ? "options from lng first" : "options from lat first");
    }
};

TEST(OptionsRun, TheChoicesTakeTheirCommandsPathsTheRecentListFollowsAndTheProfileIsWrittenAtOnce) {
    test::TempFolder folder;
    SettingsProfile profile(folder.file("wayloom.ini"));
    CommandSession session;
    CommandRegistry registry;
    CommandEnv env{session};
    ScriptedOptions dialog;
    EventLog events;
    env.optionsDialog = &dialog;
    env.written = &profile;
    session.events = &events;
    session.document.options.set(Option::RecentFile, true);
    // Three entries, so lowering fileCount to 1 below leaves two to drop.
    session.recentFiles = {u"/a.itn", u"/b.itn", u"/c.itn"};

    EXPECT_EQ(registry.run(CommandId::Options, env), RunResult::Ran);  // Cancel
    EXPECT_TRUE(events.lines.empty());
    // A cancel also writes nothing to the profile.
    EXPECT_FALSE(profile.hasKey("Options", "Lng First"));

    Options chosen = session.document.options;
    chosen.set(Option::LngFirst, true);
    chosen.fileCount = 1;
    dialog.answer = chosen;
    registry.run(CommandId::Options, env);
    EXPECT_TRUE(session.document.options[Option::LngFirst]);
    EXPECT_EQ(session.recentFiles, RecentFiles{u"/a.itn"});
    // Trimming the list to fileCount raises recentListChanged before optionsChanged.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"recent", "options from lat first"}));
    // A fresh Session read from the same file shows the choices were written at once, without any
    // separate save.
    Session next;
    ReadSettings(profile, next);
    EXPECT_TRUE(next.document.options[Option::LngFirst]);
    EXPECT_EQ(next.document.options.fileCount, 1);
    EXPECT_EQ(next.recentFiles, RecentFiles{u"/a.itn"});
}

}  // namespace
}  // namespace wayloom

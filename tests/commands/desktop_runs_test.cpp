// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that hand something to another program of the desktop, run through the registry in
// a session without a window.
#include "commands/desktop_runs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "commands/command_registry.h"
#include "commands/command_states.h"
#include "support/rows.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

// Records every link it is asked to open. Only mailto links can fail, and only while mailWorks is
// false.
class RecordingDesktop final : public DesktopPort {
public:
    std::vector<std::u16string> links;
    bool mailWorks = true;
    bool earthAvailable() const override { return true; }
    bool openLink(std::u16string_view link) override {
        links.emplace_back(link);
        return !link.starts_with(u"mailto:") || mailWorks;
    }
};

// The environment variables of a run, set for one test.
class Environment {
public:
    // Keeps the earlier value, if any, so the destructor can put it back; the 1 passed to setenv
    // overwrites an existing value.
    Environment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        // An empty old_ means the variable was unset before, so it is unset again.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A window-less session with the scripted UI attached and the recording desktop in the run's env.
struct DesktopRuns {
    // Only the addresses of ui and desktop are taken here, and the constructor body runs after all
    // members are built.
    DesktopRuns() {
        session.document.attachPorts({.ui = &ui});
        env.desktop = &desktop;
    }
    CommandSession session;
    CommandRegistry registry;
    // Built from `session`, which is declared before it and so is ready first.
    CommandEnv env{session};
    test::ScriptedUi ui;
    RecordingDesktop desktop;
};

TEST(DesktopRuns, HelpCommandsOpenTheirAddressesAndAMailProgramThatCannotStartIsSaid) {
    DesktopRuns r;
    // Each help command must run and open its own link, in this order.
    for (const CommandId command : {CommandId::HelpTomTom, CommandId::HelpForum, CommandId::HelpProduct, CommandId::HelpMail})
        EXPECT_EQ(r.registry.run(command, r.env), RunResult::Ran);
    EXPECT_EQ(r.desktop.links, (std::vector<std::u16string>{u"https://www.tomtom.com/es_es/", u"https://wayloom.example.org/forum.php",
                                                            u"https://wayloom.example.org", u"mailto:wayloom@example.org"}));
    EXPECT_TRUE(r.ui.messages.empty());
    // When the mail program cannot start, one message says so and HelpMail is not left pressed.
    r.desktop.mailWorks = false;
    r.registry.run(CommandId::HelpMail, r.env);
    ASSERT_EQ(r.ui.messages.size(), 1u);
    EXPECT_EQ(r.ui.messages[0].text, "No se puede ejecutar la aplicación de correo electrónico predeterminado");
    EXPECT_FALSE(r.session.commands.isPressed(CommandId::HelpMail));
}

TEST(DesktopRuns, GoogleEarthWritesAPrivateFileOfItsOwnInTheRuntimeFolderAndRemovesItAtTheEnd) {
    namespace fs = std::filesystem;
    test::TempFolder folder;
    // The runtime folder is owner-only. A symbolic link to a file of the user's sits in the
    // temporary folder under the name the KML file once had there.
    fs::create_directory(folder.file("run"));
    fs::permissions(folder.file("run"), fs::perms::owner_all);
    fs::create_directory(folder.file("tmp"));
    folder.write("victim.txt", "the user's own file");
    // What another user may have planted under the name the file had in the shared folder.
    fs::create_symlink(folder.file("victim.txt"), folder.file("tmp/WLMtmp.kml"));
    // Both variables point into the scratch folder for the whole test and are restored after `r`
    // has ended.
    const Environment runtime("XDG_RUNTIME_DIR", folder.file("run"));
    const Environment temporary("TMPDIR", folder.file("tmp"));

    std::string earth;
    {
        DesktopRuns r;
        test::AddRow(r.session.document, {u"Casa", u"-3.70380", u"40.41680", MarkDestination, false},
                     test::Recorded::Yes);
        EXPECT_EQ(r.registry.run(CommandId::GoogleEarth, r.env), RunResult::Ran);
        ASSERT_EQ(r.desktop.links.size(), 1u);
        const std::u16string& link = r.desktop.links[0];
        ASSERT_TRUE(link.starts_with(u"file://")) << ToUtf8(link);
        earth = ToUtf8(link.substr(7));
        EXPECT_EQ(fs::path(earth).parent_path(), fs::path(folder.file("run/wayloom")));
        struct stat info {};
        // lstat, not stat, so a symbolic link at that path shows up as a link rather than as its
        // target. Mode 0600 means only the owner may read or write it.
        ASSERT_EQ(lstat(earth.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_TRUE(r.ui.messages.empty());
    }
    // The file is removed when the session ends, while the linked file and the link itself are
    // left as they were.
    EXPECT_FALSE(fs::exists(earth));
    EXPECT_EQ(folder.read("victim.txt"), "the user's own file");
    EXPECT_TRUE(fs::is_symlink(folder.file("tmp/WLMtmp.kml")));
}

// "Google Maps" is checked while the map pane shows its page.
TEST(DesktopRuns, GoogleMapsIsCheckedWhileThePaneShows) {
    class Pane final : public MapPagePort {
    public:
        bool visible = false;
        bool shown() const override { return visible; }
    };
    DesktopRuns r;
    Pane pane;
    r.session.document.attachPorts({.mapPage = &pane});
    // The pane's own part registers the run; the rule is the core's.
    const auto checked = [&] {
        UpdateCommandStates(r.session, r.env.context());
        return MenuItemState(CommandId::GoogleMaps, r.session, r.env.context()).checked;
    };
    EXPECT_FALSE(checked());
    pane.visible = true;
    EXPECT_TRUE(checked());
    // `pane` is declared after `r` and so is destroyed first; detaching keeps the session from
    // holding it afterwards.
    r.session.document.detachPorts({.mapPage = &pane});
}

}  // namespace
}  // namespace wayloom

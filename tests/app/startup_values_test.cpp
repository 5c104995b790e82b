// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup_values.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "base/string_table.h"
#include "base/text_codec.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

TEST(StartupPathFromCommandLine, QuotedAndUnquoted) {
    EXPECT_EQ(StartupPathFromCommandLine(u"\"/home/ana/Mis rutas/viaje.itn\""), u"/home/ana/Mis rutas/viaje.itn");
    EXPECT_EQ(StartupPathFromCommandLine(u"/home/ana/Mis rutas/viaje.itn"), u"/home/ana/Mis rutas/viaje.itn");
    // Cut at the last quote: whatever follows it is dropped.
    EXPECT_EQ(StartupPathFromCommandLine(u"\"a b.itn\" extra"), u"a b.itn");
    EXPECT_EQ(StartupPathFromCommandLine(u"\"sin cierre.itn"), u"sin cierre.itn");
    EXPECT_EQ(StartupPathFromCommandLine(u""), u"");
}

TEST(ReadStartupCommandLine, JoinsTheArgumentsAndRefusesOnlyWhatNamesNothing) {
    // Existing on this imaginary disk: a name with blanks, a plain one and one that looks like an option.
    const auto exists = [](const std::u16string& path) {
        return path == u"/rutas/Mi viaje.itn" || path == u"a.itn" || path == u"b.itn" || path == u"-raro.itn";
    };
    const struct {
        std::vector<std::u16string> arguments;
        std::u16string path;
        StartupRefusal refusal;
        std::u16string option;
    } cases[] = {
        {{}, u"", StartupRefusal::None, u""},
        {{u"a.itn"}, u"a.itn", StartupRefusal::None, u""},
        // A name with blanks given unquoted is one path when the joined text exists.
        {{u"/rutas/Mi", u"viaje.itn"}, u"/rutas/Mi viaje.itn", StartupRefusal::None, u""},
        {{u"\"/rutas/Mi", u"viaje.itn\""}, u"/rutas/Mi viaje.itn", StartupRefusal::None, u""},
        // One path that cannot be opened still starts the window.
        {{u"falta.itn"}, u"falta.itn", StartupRefusal::None, u""},
        {{u"-"}, u"-", StartupRefusal::None, u""},
        {{u"-raro.itn"}, u"-raro.itn", StartupRefusal::None, u""},
        // Two existing files are two paths, not one.
        {{u"a.itn", u"b.itn"}, u"", StartupRefusal::SeveralPaths, u""},
        {{u"a.itn", u"falta.itn"}, u"", StartupRefusal::SeveralPaths, u""},
        {{u"--frob"}, u"", StartupRefusal::UnknownOption, u"--frob"},
        {{u"a.itn", u"-x"}, u"", StartupRefusal::UnknownOption, u"-x"},
    };
    for (const auto& c : cases) {
        const StartupCommandLine line = ReadStartupCommandLine(c.arguments, exists);
        const std::string shown = c.arguments.empty() ? "" : ToUtf8(c.arguments.front());
        EXPECT_EQ(line.path, c.path) << shown;
        EXPECT_EQ(line.refusal, c.refusal) << shown;
        EXPECT_EQ(line.option, c.option) << shown;
    }
}

TEST(PathStateOf, FileFolderMissingUnreadable) {
    test::TempFolder folder;
    folder.write("r.itn", "1|1|A|2\r\n");
    folder.write("secret.itn", "1|1|A|2\r\n");
    chmod(folder.file("secret.itn").c_str(), 0);
    EXPECT_EQ(PathStateOf(folder.file16("r.itn")), PathState::File);
    EXPECT_EQ(PathStateOf(folder.file16("missing.itn")), PathState::Missing);
    EXPECT_EQ(PathStateOf(FromUtf8(folder.path().string())), PathState::Folder);
    // The superuser reads every file.
    const PathState secret = PathStateOf(folder.file16("secret.itn"));
    EXPECT_EQ(secret, geteuid() == 0 ? PathState::File : PathState::Unreadable);
}

TEST(RestorePlacement, ClampsToTheWorkArea) {
    const ScreenRect area{0, 0, 1024, 768};
    struct Case {
        StoredPlacement stored;
        WindowPlacement expected;
    };
    const Case cases[] = {
        // Defaults: a quarter in, half the size.
        {{}, {256, 192, 512, 384, ShowNormal}},
        // Far left and far too wide: the left edge and exactly the area's width.
        {{-5000, 0, 100000, 400, 1}, {0, 0, 1024, 400, ShowNormal}},
        {{0, 0, 480, 320, 1}, {0, 0, 480, 320, ShowNormal}},
        {{0, 0, 481, 321, 1}, {0, 0, 481, 321, ShowNormal}},
        {{0, 0, 2000, 2000, 1}, {0, 0, 1024, 768, ShowNormal}},
        {{0, 0, 100, 100, 1}, {0, 0, 480, 320, ShowNormal}},
        // Too far right or down: the window keeps 480 x 320 inside the area.
        {{5000, 5000, 600, 600, 1}, {544, 448, 480, 320, ShowNormal}},
        {{600, 500, 600, 600, 1}, {544, 448, 480, 320, ShowNormal}},
        {{100, 100, 1000, 1000, 1}, {100, 100, 924, 668, ShowNormal}},
        // Show: 3 stays maximised, 2 (minimised), 0 and anything else open normal.
        {{10, 10, 500, 400, 3}, {10, 10, 500, 400, ShowMaximized}},
        {{10, 10, 500, 400, 2}, {10, 10, 500, 400, ShowNormal}},
        {{10, 10, 500, 400, 0}, {10, 10, 500, 400, ShowNormal}},
    };
    for (const Case& c : cases) {
        const WindowPlacement p = RestorePlacement(c.stored, area, ShowNormal);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_EQ(p.show, c.expected.show);
    }
}

TEST(RestorePlacement, WorkAreaNotAtTheOrigin) {
    const ScreenRect area{100, 30, 1380, 1054};  // a panel on the left and on top
    const WindowPlacement p = RestorePlacement({-5000, 10, 100000, 100000, std::nullopt}, area, ShowMaximized);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 30);
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 1024);
    EXPECT_EQ(p.show, ShowMaximized);  // no Show key: the state the program was started with
}

TEST(ChooseProfilePath, APortableProfileOrTheUsersConfigFolder) {
    EXPECT_EQ(PortableProfilePath("/opt/wayloom/wayloom"), "/opt/wayloom/wayloom.ini");
    const struct {
        bool portableExists;
        const char* xdgConfigHome;
        const char* expected;
    } cases[] = {
        {true, "/x", "/opt/wayloom/wayloom.ini"},  // a portable copy keeps its own
        {false, "/home/ana/.cfg", "/home/ana/.cfg/wayloom/wayloom.ini"},
        {false, nullptr, "/home/ana/.config/wayloom/wayloom.ini"},
        {false, "", "/home/ana/.config/wayloom/wayloom.ini"},
        {false, "relative", "/home/ana/.config/wayloom/wayloom.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseProfilePath("/opt/wayloom/wayloom.ini", c.portableExists, c.xdgConfigHome, "/home/ana"), c.expected)
            << c.portableExists << ' ' << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)");
}

// The converter finds the program's profile from the program's path beside it: the portable one
// when it is there, else the user's.
TEST(ProgramProfilePath, ThePortableFileBesideTheProgramOrTheUsersOne) {
    test::TempFolder folder;
    const std::string program = folder.file("wayloom");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", folder.file("config").c_str(), 1);
    EXPECT_EQ(ProgramProfilePath(program), folder.file("config") + "/wayloom/wayloom.ini");
    EXPECT_EQ(ProgramProfilePath(""), folder.file("config") + "/wayloom/wayloom.ini");
    folder.write("wayloom.ini", "");
    EXPECT_EQ(ProgramProfilePath(program), folder.file("wayloom.ini"));
    if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The Google Earth view's file: written whole as a new file of the user's alone, never through
// something planted under its name, or a message naming it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "map/earth_view.h"
#include "support/rows.h"

namespace wayloom {
namespace {

namespace fs = std::filesystem;

TEST(EarthView, WritesANewPrivateFileWhateverWasUnderItsName) {
    enum class Planted { Nothing, LinkToAnotherFile, LinkToNowhere, File };
    for (const Planted planted : {Planted::Nothing, Planted::LinkToAnotherFile, Planted::LinkToNowhere, Planted::File}) {
        SCOPED_TRACE(static_cast<int>(planted));
        test::TempFolder folder;
        folder.write("victim.txt", "the user's own file");
        const fs::path earth = folder.path() / "earth.kml";
        if (planted == Planted::LinkToAnotherFile) fs::create_symlink(folder.path() / "victim.txt", earth);
        if (planted == Planted::LinkToNowhere) fs::create_symlink(folder.path() / "made-by-the-link", earth);
        if (planted == Planted::File) folder.write("earth.kml", "an earlier view");
        test::ScriptedUi ui;
        Document document;
        document.attachPorts({.ui = &ui});
        test::AddRows(document, {{u"Casa", u"-3.70380", u"40.41680", MarkWaypoint}});

        ASSERT_TRUE(WriteEarthFile(document, folder.path().string(), "earth.kml"));
        EXPECT_TRUE(ui.messages.empty());
        struct stat info {};
        ASSERT_EQ(lstat(earth.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        EXPECT_NE(folder.read("earth.kml").find("<name>#1' Casa</name>"), std::string::npos);
        EXPECT_EQ(folder.read("victim.txt"), "the user's own file");
        EXPECT_FALSE(folder.exists("made-by-the-link"));
    }
}

TEST(EarthView, SaysWhyNotNamingTheFile) {
    test::TempFolder folder;
    test::ScriptedUi ui;
    Document document;
    document.attachPorts({.ui = &ui});
    test::AddRows(document, {{u"Casa", u"-3.70380", u"40.41680", MarkWaypoint}});
    EXPECT_FALSE(WriteEarthFile(document, folder.file("no/such/folder"), "earth.kml"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No se puede guardar el archivo\n\n" + folder.file("no/such/folder/earth.kml"));
}

}  // namespace
}  // namespace wayloom

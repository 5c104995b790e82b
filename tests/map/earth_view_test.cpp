// SPDX-License-Identifier: GPL-3.0-or-later
// The Google Earth view's file: written whole, or a message naming it.
#include <gtest/gtest.h>

#include "formats/scripted_ui.h"
#include "formats/temp_folder.h"
#include "map/earth_view.h"
#include "support/rows.h"

namespace wayloom {
namespace {

TEST(EarthView, WritesTheNumberedPlacemarksOrSaysWhyNot) {
    test::TempFolder folder;
    test::ScriptedUi ui;
    Document document;
    document.ui = &ui;
    test::AddRows(document, {{u"Casa", u"-3.70380", u"40.41680", MarkWaypoint}});
    ASSERT_TRUE(WriteEarthFile(document, folder.file16("WLMtmp.kml")));
    EXPECT_NE(folder.read("WLMtmp.kml").find("<name>#1' Casa</name>"), std::string::npos);
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_FALSE(WriteEarthFile(document, folder.file16("no/such/folder/WLMtmp.kml")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No se puede guardar el archivo\n\n" + folder.file("no/such/folder/WLMtmp.kml"));
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The generated part of the map page: variables, one AddMarker line per entry, names that stay
// inside their string, the font rule; and the list the host sends after every change.
#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "map/map_page_assembly.h"
#include "map/map_page_resources.h"
#include "map/marker_list.h"
#include "map/script_text.h"
#include "support/rows.h"

namespace wayloom {
namespace {

using test::AddRows;

std::string Between(const std::string& page, std::string_view from, std::string_view to) {
    const std::size_t start = page.find(from);
    if (start == std::string::npos) return "(missing)";
    return page.substr(start, page.find(to, start) - start);
}

TEST(MapPageAssembly, WritesTheVariablesAndOneMarkerLinePerEntryWithCoordinates) {
    Document document;
    document.options.set(Option::LngFirst, true);
    document.options.set(Option::GoogleMapsCookie, false);
    AddRows(document, {{u"Casa", u"-3.70380", u"40.41680"},
                       {u"Sin latitud", u"-3.00000", u""},
                       {u"O'Donnell", u"-3.67440", u"40.42230", MarkWaypoint}});
    MapPageSettings settings;
    settings.folderUrl = u"wayloom://map";
    const std::string page = AssembleMapPage(document, settings);
    EXPECT_EQ(Between(page, "var e_szMarkerImgUrl", "var e_jServices"),
              "var e_szMarkerImgUrl = \"wayloom://map/MarkerImage/\";\r\n"
              "var e_bLngFirst      = true;\r\n"
              "var e_bDmsFormat     = false;\r\n"
              "var e_bCompassDir    = false;\r\n"
              "var e_bMetricUnit    = true;\r\n"
              "var e_bUseCookie     = false;\r\n"
              "var e_bUpdateName    = true;\r\n"
              "var e_bFlashRoute    = true;\r\n");
    EXPECT_EQ(Between(page, "function LoadMarker", MapPageTail(0)),
              "function LoadMarker(jYahooTileLayer)\r\n{\r\n"
              "\tAddMarker('Casa', 40.41680, -3.70380, true, true);\r\n"
              "\tAddMarker('O\\'Donnell', 40.42230, -3.67440, false, true);\r\n");
    EXPECT_TRUE(page.starts_with(MapPageHead()));
    EXPECT_TRUE(page.ends_with(MapPageTail(0)));
    EXPECT_NE(page.find("<script src=\"wayloom://map/leaflet.js\""), std::string::npos);
    // Routes and the nearest road ask the same routing host as "Auto Ruta...".
    EXPECT_NE(page.find("\"osrm\":\"https://routing.openstreetmap.de/routed-car/\""), std::string::npos);
}

TEST(MapPageAssembly, AnEmptyTableGivesAnEmptyLoadMarker) {
    Document document;
    const std::string page = AssembleMapPage(document, {});
    EXPECT_NE(page.find("function LoadMarker(jYahooTileLayer)\r\n{\r\n" + std::string(MapPageTail(0))), std::string::npos);
}

TEST(MapPageAssembly, CoordinatesShownInDegreesMinutesSecondsOrLettersAreWrittenInDecimal) {
    Document document;
    document.options.set(Option::DmsFormat, true);
    document.options.set(Option::CompassDirection, true);
    const CoordinateDisplay display = document.display();
    AddRows(document, {{u"Norte", FormatCoordinate(CoordinateKind::Lng, -3.7038, display),
                        FormatCoordinate(CoordinateKind::Lat, 40.4168, display)}});
    EXPECT_EQ(ToUtf8(MarkerLine(document, 0)), "\tAddMarker('Norte', 40.41680, -3.70380, true, true);\r\n");
}

TEST(MapPageAssembly, NamesNeverLeaveTheirString) {
    const struct {
        std::u16string name;
        std::u16string escaped;
    } cases[] = {
        {u"a\\b'c", u"a\\\\b\\'c"},
        {u"x</script><script>alert(1)</script>", u"x\\x3C/script>\\x3Cscript>alert(1)\\x3C/script>"},
        {u"line\u2028two\u2029", u"line\\u2028two\\u2029"},
        {u"tab\there", u"tab\\x09here"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeMarkerName(c.name), c.escaped) << ToUtf8(c.name);
    EXPECT_EQ(ScriptString(u"say \"<hi>\"\n"), u"\"say \\\"\\u003Chi>\\\"\\u000A\"");
}

TEST(MapPageAssembly, LongNamesAreCutAt510WrittenCharactersAndNeverInsideAnEscape) {
    EXPECT_EQ(EscapeMarkerName(std::u16string(600, u'n')).size(), 510u);
    // 509 letters, then an apostrophe: its escape is written whole.
    EXPECT_EQ(EscapeMarkerName(std::u16string(509, u'n') + u"'zzz").substr(509), u"\\'");
    // A character outside the basic plane is not split.
    EXPECT_EQ(EscapeMarkerName(std::u16string(509, u'n') + u"\U0001F600").size(), 509u);
}

TEST(MapPageAssembly, TheInfoWindowFollowsThePanelFontAndTextColour) {
    const struct {
        int height;
        int pixels;
    } sizes[] = {{-15, 15}, {12, 16}, {0, 13}};
    for (const auto& s : sizes) EXPECT_EQ(MapFontPixels(s.height), s.pixels) << s.height;
    Document document;
    MapPageSettings settings;
    settings.font = {.italic = true, .weight = 700, .height = -15, .face = u"DejaVu Sans"};
    settings.red = 0x1a;
    settings.green = 0x2b;
    settings.blue = 0x3c;
    EXPECT_NE(AssembleMapPage(document, settings)
                  .find("#InfoWnd, #IqrDirInfo\r\n{\r\n\tfont:  italic 700 15px DejaVu Sans;\r\n\tcolor: #1a2b3c;\r\n}\r\n"),
              std::string::npos);
}

TEST(MapPageAssembly, FolderUrlsCarryTheCharactersAPathMay) {
    EXPECT_EQ(FileUrl(u"/home/ana/mis mapas/#1"), u"file:///home/ana/mis%20mapas/%231");
}

TEST(MarkerList, SendsEveryEntryWithNameAndCoordinatesThenDropsTheRest) {
    Document document;
    AddRows(document, {{u"A", u"1.00000", u"2.00000"},
                       {u"B", u"1.50000", u""},
                       {u"C \"q\"", u"-0.12750", u"51.50000", MarkWaypoint}});
    EXPECT_EQ(MarkerListScript(document),
              u"PutGoogleMaps(0,1,\"A\",\"1.00000\",\"2.00000\",1);"
              u"PutGoogleMaps(0,2,\"C \\\"q\\\"\",\"-0.12750\",\"51.50000\",0);"
              u"PutGoogleMaps(0,-3);");
    EXPECT_EQ(MarkerNumber(document.table, 0), 1);
    EXPECT_EQ(MarkerNumber(document.table, 1), 0);
    EXPECT_EQ(MarkerNumber(document.table, 2), 2);
}

}  // namespace
}  // namespace wayloom

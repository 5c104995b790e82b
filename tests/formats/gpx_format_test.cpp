// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/format_test_support.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::ReadInto;
using test::WriteOut;
using Lines = std::vector<std::string>;

// The prolog and root start tag the writer puts before the waypoints, with CRLF line ends.
constexpr std::string_view Header =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<gpx version=\"1.1\" creator=\"Wayloom\" xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\r\n";

// The only failure the GPX reader reports in these tests.
const FileMessage ContentWrong{TextId::FileContentWrong, u"test"};

TEST(GpxWriter, WritesHeaderThreeLinesPerEntryAndSkipsEntriesWithoutBothCoordinates) {
    HeldEntries list;
    // &, <, " and > are escaped in the name, and lat is written before lon.
    AddRow(list, u"Fish & Chips <\"2\">", u"4.89355", u"52.37187");
    // Entries lacking either coordinate are left out of the file.
    AddRow(list, u"Sin latitud", u"4.89355", u"");
    AddRow(list, u"Sin longitud", u"", u"52.37187");
    // The visited mark writes nothing, and the name comes out as UTF-8.
    AddRow(list, u"Köln", u"-3.70380", u"-0.50000", MarkWaypointVisited);
    EXPECT_EQ(WriteOut(list, FileKind::Gpx),
              std::string(Header) +
                  "<wpt lat=\"52.37187\" lon=\"4.89355\">\r\n<name>Fish &amp; Chips &lt;&quot;2&quot;&gt;</name>\r\n"
                  "</wpt>\r\n"
                  "<wpt lat=\"-0.50000\" lon=\"-3.70380\">\r\n<name>K\xC3\xB6ln</name>\r\n</wpt>\r\n"
                  "</gpx>\r\n");
}

// Strict readers refuse GPX that its schema does not allow: every file the writer makes is checked
// against the structure of GPX 1.1 (required attributes, element order, coordinate ranges).
TEST(GpxWriter, WritesFilesThatTheGpx11SchemaAccepts) {
    // Skipped, rather than passed, when xmllint cannot be found.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is missing";
    HeldEntries list;
    AddRow(list, u"Fish & Chips <\"2\"> 'tres'", u"4.89355", u"52.37187");
    // The extreme coordinates and the 255-character name test the schema's ranges; the row without
    // latitude is not written.
    AddRow(list, u"K\u00f6ln \u00bfd\u00f3nde? \u20ac", u"-180.00000", u"-90.00000", MarkWaypointVisited);
    AddRow(list, std::u16string(255, u'x'), u"179.99999", u"90.00000");
    AddRow(list, u"Sin latitud", u"4.89355", u"");
    HeldEntries empty;
    test::TempFolder folder;
    // Both a file with rows and a file with none are checked.
    for (const auto& [name, bytes] : {std::pair{"rows.gpx", WriteOut(list, FileKind::Gpx)},
                                      std::pair{"empty.gpx", WriteOut(empty, FileKind::Gpx)}}) {
        folder.write(name, bytes);
        // The schema path is a compile-time string literal, and errors go to errors.txt so a
        // failure prints them together with the file.
        const std::string command = "xmllint --noout --schema " WAYLOOM_TEST_DATA "/gpx/gpx11.xsd " + folder.file(name) +
                                    " 2>" + folder.file("errors.txt");
        EXPECT_EQ(std::system(command.c_str()), 0) << name << ":\n" << folder.read("errors.txt") << bytes;
    }
}

// `body` is wrapped in a prolog and a gpx element. `fails` expects ContentWrong, and `rows` holds
// what the list keeps, rows read before an error included.
struct ReadCase {
    const char* what;
    std::string body;  // between <gpx> and </gpx>
    bool fails;
    Lines rows;
};

class GpxReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GpxReader, ReadsWaypoints) {
    const ReadCase& c = GetParam();
    HeldEntries list;
    const FileResult result =
        ReadInto(list, FileKind::Gpx, "<?xml version=\"1.0\"?>\n<gpx>\n" + c.body + "\n</gpx>\n");
    // Success is std::nullopt.
    EXPECT_EQ(result, c.fails ? FileResult(ContentWrong) : std::nullopt);
    EXPECT_EQ(test::Rows(list), c.rows);
}

const std::string Name300(300, 'x');

// Names come from the case index because the descriptions hold blanks. Read waypoints always carry
// mark 0, and wpt elements inside rte, extensions or metadata give nothing. A reference to no
// character stays as written. A zero byte makes the read fail, and the rows before it stay. A
// latitude of 91 leaves its cell empty, 12abc reads as 12, and a longitude of -0.000001 rounds to
// 0.00000 with no sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, GpxReader,
    ::testing::Values(
        ReadCase{"lat then lon",
                 R"(<wpt lat="52.37187" lon="4.89355"><name>A</name></wpt>)",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"lon then lat",
                 R"(<wpt lon="4.89355" lat="52.37187"><name>A</name></wpt>)",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{
            "capitals", R"(<WPT LAT="52.37187" LON="4.89355"><NAME>A</NAME></WPT>)", false, {"A|4.89355|52.37187|0"}},
        ReadCase{"blanks around =, none between attributes",
                 R"(<wpt   lat =  "52.37187"lon= "4.89355"><name>A</name></wpt>)",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"the last value counts",
                 R"(<wpt lat="1" lon="4.89355" lat="52.37187"><name>A</name></wpt>)",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"other child elements and whitespace",
                 "<wpt lat=\"41.389250000\" lon=\"2.054320000\">\n  <ele>3</ele>\n  <name>Caf\xC3\xA9</name>\n"
                 "  <desc>d</desc>\n</wpt>",
                 false,
                 {"Café|2.05432|41.38925|0"}},
        ReadCase{"the first name counts, written simply or not, and text between children does not",
                 "<wpt lat=\"1\" lon=\"2\">x<ele>3</ele>y<name>A</name>z<name>B</name></wpt>"
                 "<wpt lat=\"3\" lon=\"4\"><name>C</name><name x=\"1\">D</name><Name>E</Name></wpt>"
                 "<wpt lat=\"5\" lon=\"6\"><sym>s</sym><NAME>F</NAME><name>G</name></wpt>",
                 false,
                 {"A|2.00000|1.00000|0", "C|4.00000|3.00000|0", "F|6.00000|5.00000|0"}},
        ReadCase{"blank before >, attributes on their own lines",
                 "<wpt\n  lat=\"52.37187\"\r\n\tlon=\"4.89355\" ><name>A</name></wpt>",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"single quotes", R"(<wpt lat='52.37187' lon='4.89355'><name>A</name></wpt>)", false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"extra attributes in any order",
                 R"(<wpt id="7" lon="4.89355" xml:lang='es' lat="52.37187"><name>A</name></wpt>)",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"a nameless self-closing waypoint makes no row and takes nothing from the next",
                 R"(<wpt lat="3" lon="4"/><wpt lat="1" lon="2"><name>B</name></wpt><wpt lat="5" lon="6" />)",
                 false,
                 {"B|2.00000|1.00000|0"}},
        ReadCase{"a self-closing waypoint then a stray end tag",
                 R"(<wpt lat="52.37187" lon="4.89355"/><name>A</name></wpt>)", true, {}},
        ReadCase{"namespace prefixes", R"(<gpx:wpt lat="1" lon="2"><gpx:name>A</gpx:name></gpx:wpt>)", false,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"CDATA, character references, &apos;, comments and instructions in a name",
                 "<wpt lat=\"1\" lon=\"2\"><name><![CDATA[Points g\xC3\xA9od\xC3\xA9siques & <b>]]> "
                 "&#233;&#xE9;&#x20AC;&apos;<!-- c --><?pi x?>z</name></wpt>",
                 false,
                 {"Points g\xC3\xA9od\xC3\xA9siques & <b  \xC3\xA9\xC3\xA9\xE2\x82\xAC'z|2.00000|1.00000|0"}},
        ReadCase{"references to no character stay as written",
                 R"(<wpt lat="1" lon="2"><name>&#0; &#xD800; &#x110000; &#12a; &#; &copy; & ; &amp</name></wpt>)",
                 false,
                 {"&#0; &#xD800; &#x110000; &#12a; &#; &copy; & ; &amp|2.00000|1.00000|0"}},
        ReadCase{"the waypoint's own name, not its link's",
                 R"(<wpt lat="1" lon="2"><link href="h"><text>L</text></link><extensions><name>E</name></extensions>)"
                 R"(<name>A</name><name>B</name></wpt>)",
                 false,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"an empty name makes no row",
                 R"(<wpt lat="1" lon="2"><name/></wpt><wpt lat="1" lon="2"><name></name></wpt>)", false, {}},
        ReadCase{"waypoints of routes, tracks and extensions give nothing",
                 R"(<rte><wpt lat="1" lon="2"><name>R</name></wpt></rte><extensions><wpt lat="1" lon="2">)"
                 R"(<name>E</name></wpt></extensions><wpt lat="1" lon="2"><name>A</name></wpt>)",
                 false,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"a document type and a byte-order mark",
                 "\xEF\xBB\xBF<!DOCTYPE gpx [<!ENTITY x \"y\">]><wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>",
                 false,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"an attribute without a value", R"(<wpt lat="1" lon="2" hidden><name>A</name></wpt>)", true, {}},
        ReadCase{"a comment never closed", R"(<wpt lat="1" lon="2"><name>A</name></wpt><!-- x)", true,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"a CDATA section never closed", R"(<wpt lat="1" lon="2"><name><![CDATA[A</name></wpt>)", true, {}},
        ReadCase{
            "attribute with a longer name", R"(<wpt latitude="52.37187" lon="4.89355"><name>A</name></wpt>)", true, {}},
        ReadCase{"missing lon", R"(<wpt lat="52.37187"><name>A</name></wpt>)", true, {}},
        ReadCase{"missing name element", R"(<wpt lat="52.37187" lon="4.89355"></wpt>)", false, {}},
        ReadCase{"missing name end tag", R"(<wpt lat="52.37187" lon="4.89355"><name>A</wpt>)", true, {}},
        ReadCase{"missing wpt end tag", R"(<wpt lat="52.37187" lon="4.89355"><name>A</name>)", true, {}},
        ReadCase{"unterminated value", "<wpt lat=\"52.37187", true, {}},
        ReadCase{"start tag cut after the blank", "<wpt ", true, {}},
        ReadCase{"rows before an error stay",
                 R"(<wpt lat="1" lon="2"><name>A</name></wpt><wpt lat="1" lon="2" >)",
                 true,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"a waypoint without name makes no row and takes nothing from the next",
                 R"(<wpt lat="1" lon="2"></wpt><wpt lat="3" lon="4"><name>B</name></wpt>)",
                 false,
                 {"B|4.00000|3.00000|0"}},
        ReadCase{"elements that only begin with wpt are passed over; a tab after wpt is a blank",
                 "<wpts/><wptType/><wpt\tlat=\"5\" lon=\"6\"><name>T</name></wpt>"
                 "<wpt lat=\"1\" lon=\"2\"><name>B</name></wpt>",
                 false,
                 {"T|6.00000|5.00000|0", "B|2.00000|1.00000|0"}},
        ReadCase{
            "routes and tracks only",
            R"(<rte><rtept lat="1" lon="2"><name>R</name></rtept></rte><trk><trkseg><trkpt lat="1" lon="2"/></trkseg></trk>)",
            false,
            {}},
        ReadCase{
            "the XML entities and &nbsp;, with case; others stay",
            R"(<wpt lat="1" lon="2"><name>Fish &amp; Chips &lt;1 &quot;q&quot;&nbsp;x &#38; &AMP; &amp;lt;</name></wpt>)",
            false,
            {R"(Fish & Chips <1 "q" x & &AMP; &lt;|2.00000|1.00000|0)"}},
        ReadCase{"a name of 300 characters written as references keeps 255",
                 "<wpt lat=\"1\" lon=\"2\"><name>" + [] {
                     // 300 references, each eight characters long in the file but one character
                     // once decoded.
                     std::string name;
                     for (int i = 0; i < 300; ++i) name += "&#x20AC;";
                     return name;
                 }() + "</name></wpt>",
                 false,
                 {[] {
                     // Each of the 255 expected characters takes three UTF-8 bytes, so the limit
                     // counts characters, not bytes.
                     std::string name;
                     for (int i = 0; i < 255; ++i) name += "\xE2\x82\xAC";
                     return name;
                 }() + "|2.00000|1.00000|0"}},
        ReadCase{"names are cleaned; an unusable one drops its waypoint",
                 "<wpt lat=\"1\" lon=\"2\"><name> \t </name></wpt><wpt lat=\"1\" lon=\"2\"><name>a|b&gt;c</name></wpt>",
                 false,
                 {"a b c|2.00000|1.00000|0"}},
        ReadCase{"a name of 300 characters keeps 255",
                 "<wpt lat=\"1\" lon=\"2\"><name>" + Name300 + "</name></wpt>",
                 false,
                 {std::string(255, 'x') + "|2.00000|1.00000|0"}},
        ReadCase{"an invalid UTF-8 byte",
                 "<wpt lat=\"1\" lon=\"2\"><name>a\xFF</name></wpt>",
                 false,
                 {"a\xEF\xBF\xBD|2.00000|1.00000|0"}},
        ReadCase{"bad coordinates leave empty cells",
                 R"(<wpt lat="91" lon="abc"><name>A</name></wpt><wpt lat="12abc" lon="-0.000001"><name>B</name></wpt>)",
                 false,
                 {"A|||0", "B|0.00000|12.00000|0"}},
        ReadCase{"a zero with blanks around it is still zero",
                 R"(<wpt lat=" 0 " lon=" 0"><name>A</name></wpt>)",
                 false,
                 {"A|0.00000|0.00000|0"}},
        // A zero byte is no text: the waypoints before it stay and the file is incorrect.
        ReadCase{"a zero byte between waypoints",
                 std::string(R"(<wpt lat="1" lon="2"><name>A</name></wpt>)") + '\0' +
                     R"(<wpt lat="1" lon="2"><name>B</name></wpt><wpt lat="1" lon="2"><name>C</name></wpt>)",
                 true,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"waypoints written nearly as most files write them, and as they do",
                 "<wpt lat=\"1\" lon=\"2\">\r\n  <name>A &amp; B</name>\r\n</wpt >"
                 "<wpt lat=\"3\" lon=\"4\"><name></name></wpt>"
                 "<wpt lat=\"5\" lon=\"6\"><name>C</name><ele>3</ele></wpt>"
                 "<wpt lat=\"7\" lon=\"8\" ><name>D</name></wpt>"
                 "<wpt lat=\"9\" lon=\"10\">x<name>E</name>y</wpt>"
                 "<metadata><wpt lat=\"1\" lon=\"2\"><name>F</name></wpt></metadata>"
                 "<wpt lat=\"11\" lon=\"12\"><name>G</name></wpt>",
                 false,
                 {"A & B|2.00000|1.00000|0", "C|6.00000|5.00000|0", "D|8.00000|7.00000|0", "E|10.00000|9.00000|0",
                  "G|12.00000|11.00000|0"}},
        ReadCase{"a waypoint cut off by the end of the file",
                 R"(<wpt lat="1" lon="2"><name>A</name></wpt><wpt lat="3" lon="4"><name>B</name>)", true,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"a zero byte inside a name",
                 std::string(R"(<wpt lat="1" lon="2"><name>A</name></wpt><wpt lat="3" lon="4"><name>B)") + '\0' +
                     R"(b</name></wpt><wpt lat="1" lon="2"><name>C</name></wpt>)",
                 true,
                 {"A|2.00000|1.00000|0"}},
        ReadCase{"a zero byte after the last waypoint",
                 std::string(R"(<wpt lat="1" lon="2"><name>A</name></wpt><wpt lat="3" lon="4"><name>B</name></wpt>)") +
                     '\0',
                 true,
                 {"A|2.00000|1.00000|0", "B|4.00000|3.00000|0"}},
        ReadCase{"a zero byte before the first waypoint",
                 std::string(1, '\0') + R"(<wpt lat="1" lon="2"><name>A</name></wpt>)",
                 true,
                 {}}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return "case" + std::to_string(param.index); });

TEST(GpxReader, AFileWithoutWaypointsIsAnEmptyItinerary) {
    HeldEntries list;
    // Empty input is a successful read with no entries, as is a gpx element without wpt elements.
    EXPECT_EQ(ReadInto(list, FileKind::Gpx, ""), std::nullopt);
    EXPECT_EQ(ReadInto(list, FileKind::Gpx, "<?xml version=\"1.0\"?><!-- -->\n<gpx><wpts/></gpx>"), std::nullopt);
    EXPECT_TRUE(list.entries.empty());
}

// The reader looks for zero bytes a stretch ahead of the tokenizer: tokens that cross the end of
// that stretch (a long comment, a long name, any tag) read as in a short file, and a zero byte far
// into the file still ends its text.
TEST(GpxReader, LargeFilesReadWholeAcrossTheLookAhead) {
    std::string file = std::string(Header);
    std::vector<std::string> names;
    const auto waypoint = [&](const std::string& name) {
        file += "<wpt lat=\"1.5\" lon=\"2.5\"><name>" + name + "</name></wpt>\r\n";
        names.push_back(name.size() > 255 ? name.substr(0, 255) : name);
    };
    // Waypoints are added until the file reaches 3 MiB (3 << 20 = 3145728 bytes).
    for (int i = 0; file.size() < (3u << 20); ++i) {
        // At waypoint 100, a comment of about 1.5 million characters is inserted, long enough to
        // cross the end of a look-ahead stretch.
        if (i == 100) file += "<!--" + std::string(1500000, '-').replace(0, 1, " ") + " -->";
        if (i == 200) {
            // At waypoint 200, a 100000-character name, of which the reader keeps 255.
            waypoint(std::string(100000, 'n'));
            names.back() = std::string(255, 'n');
        }
        // Names of every length shift the tags over the stretch's ends.
        waypoint("Punto " + std::string(static_cast<std::size_t>(i % 97), 'x') + std::to_string(i));
    }
    file += "</gpx>\r\n";
    HeldEntries list;
    ASSERT_EQ(ReadInto(list, FileKind::Gpx, file), std::nullopt);
    // Every name, cut to 255 characters, must come back in file order.
    ASSERT_EQ(list.entries.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(ToUtf8(list.entries[i].name), names[i]) << i;

    // A zero byte between two waypoints past the second megabyte: those before it stay.
    const std::size_t zero = file.find("<wpt", 5u << 19);
    std::size_t before = 0;
    // Counts the waypoints that start before the zero; the header holds no <wpt, so the count
    // begins at the first waypoint.
    for (std::size_t at = file.find("<wpt"); at < zero; at = file.find("<wpt", at + 1)) ++before;
    file.insert(zero, 1, '\0');
    HeldEntries cut;
    // The read fails, but the waypoints before the zero stay.
    EXPECT_EQ(ReadInto(cut, FileKind::Gpx, file), ContentWrong);
    EXPECT_EQ(cut.entries.size(), before);
}

TEST(GpxReader, CheckNameDropsDuplicates) {
    HeldEntries list;
    test::ScriptedUi ui;
    // One DropAll answer drops every later duplicate without asking again.
    ui.duplicateAnswers = {DuplicateAnswer::DropAll};
    const std::string waypoint = R"(<wpt lat="1" lon="2"><name>Casa</name></wpt>)";
    // With checkName set, the reader asks about repeated names.
    EXPECT_EQ(ReadInto(list, FileKind::Gpx, waypoint + waypoint + waypoint, false, &ui, nullptr, /*checkName=*/true),
              std::nullopt);
    EXPECT_EQ(test::Rows(list), Lines{"Casa|2.00000|1.00000|0"});
    // Only one question is asked, for Casa, and only the first Casa stays.
    EXPECT_EQ(ui.duplicateQuestions, Lines{"Casa"});
}

TEST(GpxRoundTrip, KeepsNamesAndCoordinatesInEveryDisplayFormAndMakesWaypoints) {
    // All four display forms: decimal or dms, each with and without compass letters.
    for (const bool dms : {false, true}) {
        for (const bool compass : {false, true}) {
            const CoordinateDisplay display{dms, compass};
            HeldEntries written(display);
            const auto add = [&](std::u16string name, double lng, double lat, ItnMark mark) {
                AddRow(written, std::move(name), FormatCoordinate(CoordinateKind::Lng, lng, display),
                       FormatCoordinate(CoordinateKind::Lat, lat, display), mark);
            };
            add(u"Fish & Chips", 4.89355, 52.37187, MarkDestination);
            // The literal &#38; in this name must come back as those characters, not as &.
            add(u"<\"Köln\" &#38;", -3.7038, -33.8688, MarkDestinationVisited);
            // The emoji lies outside the BMP, so it takes two UTF-16 units and four UTF-8 bytes.
            add(u"北京 😀", 116.39723, 39.9075, MarkWaypoint);
            // The extreme corner -180, -90 must format back to the same strings.
            add(u"Polo", -180, -90, MarkWaypointVisited);

            HeldEntries read(display);
            ASSERT_EQ(ReadInto(read, FileKind::Gpx, WriteOut(written, FileKind::Gpx)), std::nullopt);
            ASSERT_EQ(read.entries.size(), written.entries.size());
            for (std::size_t row = 0; row < read.entries.size(); ++row) {
                EXPECT_EQ(read.entries[row].name, written.entries[row].name);
                EXPECT_EQ(read.entries[row].lng, written.entries[row].lng);
                EXPECT_EQ(read.entries[row].lat, written.entries[row].lat);
                // GPX waypoints keep no mark, so every mark, destination or visited, reads back as
                // MarkWaypoint.
                EXPECT_EQ(read.entries[row].mark, MarkWaypoint);
            }
        }
    }
}

}  // namespace
}  // namespace wayloom

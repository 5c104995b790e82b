// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/kml_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/format_test_support.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::ReadInto;
using test::WriteOut;
using Lines = std::vector<std::string>;

constexpr std::string_view Header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
    "<Document>\r\n";
constexpr std::string_view Footer = "</Document>\r\n</kml>\r\n";

const FileMessage ContentWrong{TextId::FileContentWrong, u"test"};

TEST(KmlWriter, WritesOnePlacemarkLinePerEntryWithBothCoordinates) {
    HeldEntries list({.compass = true});
    AddRow(list, u"Fish & Chips", u"E 4.89355", u"N 52.37187");
    AddRow(list, u"Sin latitud", u"E 4.89355", u"");
    AddRow(list, u"Sin longitud", u"", u"N 52.37187");
    AddRow(list, u"Köln \"<1>\"", u"W 3.70380", u"S 0.50000", MarkWaypoint);
    EXPECT_EQ(WriteOut(list, FileKind::Kml),
              std::string(Header) +
                  "<Placemark><name>Fish &amp; Chips</name><Point><coordinates>4.89355,52.37187</coordinates></Point>"
                  "</Placemark>\r\n"
                  "<Placemark><name>K\xC3\xB6ln &quot;&lt;1&gt;&quot;</name><Point><coordinates>-3.70380,-0.50000"
                  "</coordinates></Point></Placemark>\r\n" +
                  std::string(Footer));
}

TEST(KmlWriter, NumbersPlacemarksForGoogleEarthWithAnApostropheForWaypoints) {
    HeldEntries entries;
    entries.entries = {{u"Madrid", u"-3.70380", u"40.41680", MarkDestination},
                       {u"Sin latitud", u"1.00000", u"", MarkDestination},
                       {u"Toledo", u"-4.02263", u"39.85810", MarkWaypointVisited},
                       {u"Avila", u"-4.70000", u"40.65000", MarkDestinationVisited}};

    StringSink sink;
    ProgressReporter progress;
    WriteContext context(entries, sink, progress);
    int count = -1;
    ASSERT_EQ(WriteNumberedKml(context, count), std::nullopt);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(sink.bytes(),
              std::string(Header) +
                  "<Placemark><name>#1 Madrid</name><Point><coordinates>-3.70380,40.41680</coordinates></Point>"
                  "</Placemark>\r\n"
                  "<Placemark><name>#2' Toledo</name><Point><coordinates>-4.02263,39.85810</coordinates></Point>"
                  "</Placemark>\r\n"
                  "<Placemark><name>#3 Avila</name><Point><coordinates>-4.70000,40.65000</coordinates></Point>"
                  "</Placemark>\r\n" +
                  std::string(Footer));
}

struct ReadCase {
    const char* what;
    std::string body;  // inside <Document>
    bool fails;
    Lines rows;
};

class KmlReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(KmlReader, ReadsPointPlacemarks) {
    const ReadCase& c = GetParam();
    HeldEntries list;
    const std::string file =
        "<?xml version=\"1.0\"?>\n<kml><Document><name>Doc</name>\n" + c.body + "\n</Document></kml>\n";
    EXPECT_EQ(ReadInto(list, FileKind::Kml, file), c.fails ? FileResult(ContentWrong) : std::nullopt);
    EXPECT_EQ(test::Rows(list), c.rows);
}

std::string Placemark(const std::string& name, const std::string& coordinates) {
    return "<Placemark><name>" + name + "</name><Point><coordinates>" + coordinates +
           "</coordinates></Point></Placemark>";
}

constexpr const char* LineString =
    "<Placemark><name>Ruta</name><LineString><coordinates>1,2,0 3,4,0</coordinates></LineString></Placemark>";

INSTANTIATE_TEST_SUITE_P(
    Cases, KmlReader,
    ::testing::Values(
        ReadCase{"a point",
                 "<Placemark><name>A</name><Point><coordinates>4.89355,52.37187</coordinates></Point></Placemark>",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"with an altitude",
                 "<Placemark><name>A</name><Point><coordinates>4.89355,52.37187,0</coordinates></Point></Placemark>",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"coordinates on their own line, attributes and other elements",
                 "<Placemark id=\"p1\">\n  <name>A</name>\n  <styleUrl>#s</styleUrl>\n  <Point id=\"x\">\n"
                 "    <coordinates>\n      4.89355,52.37187,0\n    </coordinates>\n  </Point>\n</Placemark>",
                 false,
                 {"A|4.89355|52.37187|0"}},
        ReadCase{"indented zeros stay zeros",
                 "<Placemark><name>A</name><Point><coordinates>\n   0,\n   0\n</coordinates></Point></Placemark>",
                 false,
                 {"A|0.00000|0.00000|0"}},
        ReadCase{"capitals",
                 "<PLACEMARK><NAME>A</NAME><POINT><COORDINATES>1,2</COORDINATES></POINT></PLACEMARK>",
                 false,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"further tuples are ignored",
                 "<Placemark><name>A</name><Point><coordinates>1,2,3 5,6,7</coordinates></Point></Placemark>",
                 false,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"no comma: longitude only",
                 "<Placemark><name>A</name><Point><coordinates>1.5</coordinates></Point></Placemark>",
                 false,
                 {"A|1.50000||0"}},
        ReadCase{"out of range and not a number",
                 "<Placemark><name>A</name><Point><coordinates>181,abc</coordinates></Point></Placemark>",
                 false,
                 {"A|||0"}},
        ReadCase{"a line string makes no row and the next placemark reads",
                 std::string(LineString) +
                     "<Placemark><name>B</name><Point><coordinates>1,2</coordinates></Point></Placemark>",
                 false,
                 {"B|1.00000|2.00000|0"}},
        ReadCase{"a point before the name",
                 "<Placemark><Point><coordinates>1,2</coordinates></Point><name>A</name></Placemark>",
                 false,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"entities and cleaning",
                 "<Placemark><name>Fish &amp; Chips&nbsp;&#38; a|b</name><Point><coordinates>1,2</coordinates></Point>"
                 "</Placemark><Placemark><name>   </name><Point><coordinates>1,2</coordinates></Point></Placemark>",
                 false,
                 {"Fish & Chips & a b|1.00000|2.00000|0"}},
        ReadCase{"a placemark without name makes no row and takes nothing from the next",
                 "<Placemark><Point><coordinates>1,2</coordinates></Point></Placemark>"
                 "<Placemark><name>B</name><Point><coordinates>3,4</coordinates></Point></Placemark>",
                 false,
                 {"B|3.00000|4.00000|0"}},
        ReadCase{"nameless placemarks, empty or with a point, make no row",
                 "<Placemark/><Placemark id=\"a\"><Point><coordinates>1,2</coordinates></Point></Placemark>"
                 "<Placemark><name/><Point><coordinates>1,2</coordinates></Point></Placemark>" +
                     Placemark("B", "3,4"),
                 false,
                 {"B|3.00000|4.00000|0"}},
        ReadCase{"namespace prefixes",
                 "<kml:Placemark><kml:name>A</kml:name><kml:Point><kml:coordinates>1,2</kml:coordinates></kml:Point>"
                 "</kml:Placemark>",
                 false,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"in folders at any depth, the placemark's own name",
                 "<Folder><name>F</name><Folder><Placemark><name>A</name><ExtendedData><Data name=\"n\"><value>v"
                 "</value></Data></ExtendedData><Point><coordinates>1,2</coordinates></Point></Placemark></Folder>"
                 "</Folder>",
                 false,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"the first point of a multi-geometry",
                 "<Placemark><name>M</name><MultiGeometry><LineString><coordinates>9,9 8,8</coordinates></LineString>"
                 "<Point><coordinates>1,2</coordinates></Point><Point><coordinates>3,4</coordinates></Point>"
                 "</MultiGeometry></Placemark>",
                 false,
                 {"M|1.00000|2.00000|0"}},
        ReadCase{"CDATA and character references",
                 "<Placemark><name><![CDATA[Points g\xC3\xA9od\xC3\xA9siques & <b>]]> &#233;&#xE9;&apos;</name>"
                 "<Point><coordinates>1,2</coordinates></Point></Placemark>",
                 false,
                 {"Points g\xC3\xA9od\xC3\xA9siques & <b  \xC3\xA9\xC3\xA9'|1.00000|2.00000|0"}},
        ReadCase{"tuples separated by tabs and line breaks",
                 "<Placemark><name>A</name><Point><coordinates>1,2\t3,4\n5,6</coordinates></Point></Placemark>",
                 false,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"start tag never closed", "<Placemark", true, {}},
        ReadCase{"an end tag that closes no open element",
                 Placemark("A", "1,2") + "</Folder>" + Placemark("B", "3,4"),
                 true,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{
            "no name end tag", "<Placemark><name>A<Point><coordinates>1,2</coordinates></Point></Placemark>", true, {}},
        ReadCase{
            "no placemark end tag", "<Placemark><name>A</name><Point><coordinates>1,2</coordinates></Point>", true, {}},
        ReadCase{"a point without coordinates",
                 "<Placemark><name>A</name><Point></Point></Placemark>"
                 "<Placemark><name>B</name><Point><coordinates>1,2</coordinates></Point></Placemark>",
                 true,
                 {}},
        ReadCase{"coordinates not closed inside the placemark",
                 "<Placemark><name>A</name><Point><coordinates>1,2</Point></Placemark></coordinates>",
                 true,
                 {}},
        ReadCase{"rows before an error stay",
                 "<Placemark><name>A</name><Point><coordinates>1,2</coordinates></Point></Placemark><Placemark>",
                 true,
                 {"A|1.00000|2.00000|0"}},
        // A zero byte is no text: the placemarks before it stay and the file is incorrect.
        ReadCase{"a zero byte between placemarks",
                 Placemark("A", "1,2") + '\0' + Placemark("B", "3,4") + Placemark("C", "5,6"),
                 true,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"a zero byte inside a name",
                 Placemark("A", "1,2") + Placemark(std::string("B\0b", 3), "3,4") + Placemark("C", "5,6"),
                 true,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"a zero byte inside the coordinates",
                 Placemark("A", "1,2") + Placemark("B", std::string("3,\0" "4", 4)),
                 true,
                 {"A|1.00000|2.00000|0"}},
        ReadCase{"a zero byte after the last placemark",
                 Placemark("A", "1,2") + Placemark("B", "3,4") + '\0',
                 true,
                 {"A|1.00000|2.00000|0", "B|3.00000|4.00000|0"}}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return "case" + std::to_string(param.index); });

// The reader looks for zero bytes a stretch ahead of the tokenizer (the first megabyte at first):
// character data that crosses the end of that stretch is read whole, as in a short file. Only the
// first 256 bytes of coordinates count, so coordinates read in two pieces would give another point.
TEST(KmlReader, CharacterDataAcrossTheLookAheadReadsWhole) {
    const std::string placemark = Placemark("T", std::string(300, ' ') + "3,4") + Placemark("U", "5,6");
    const std::string start(Header), footer(Footer);
    HeldEntries alone;
    ASSERT_EQ(ReadInto(alone, FileKind::Kml, start + placemark + footer), std::nullopt);
    // The coordinates' blanks begin 250 bytes before the first megabyte ends.
    const std::size_t before =
        (1u << 20) - 250 - start.size() - std::string("<Placemark><name>T</name><Point><coordinates>").size();
    const std::string filler = "<!--" + std::string(before - 7, '-').replace(0, 1, " ") + "-->";
    HeldEntries far;
    ASSERT_EQ(ReadInto(far, FileKind::Kml, start + filler + placemark + footer), std::nullopt);
    EXPECT_EQ(test::Rows(far), test::Rows(alone));
}

TEST(KmlReader, AFileWithoutPlacemarksIsAnEmptyItinerary) {
    HeldEntries list;
    EXPECT_EQ(ReadInto(list, FileKind::Kml, "<kml><Document><name>x</name></Document></kml>"), std::nullopt);
    EXPECT_EQ(ReadInto(list, FileKind::Kml, LineString), std::nullopt);
    EXPECT_TRUE(list.entries.empty());
}

TEST(KmlRoundTrip, KeepsNamesAndCoordinatesAndMakesWaypoints) {
    HeldEntries written({.dms = true});
    AddRow(written, u"Fish & Chips", u"4° 53' 36.78\"", u"52° 22' 18.73\"");
    AddRow(written, u"<\"Köln\" &#38;", u"-3° 42' 13.68\"", u"-33° 52' 07.68\"", MarkDestinationVisited);
    AddRow(written, u"北京 😀", u"116° 23' 50.03\"", u"39° 54' 27.00\"", MarkWaypoint);
    HeldEntries read({.dms = true});
    ASSERT_EQ(ReadInto(read, FileKind::Kml, WriteOut(written, FileKind::Kml)), std::nullopt);
    EXPECT_EQ(test::Rows(read), (Lines{"Fish & Chips|4° 53' 36.78\"|52° 22' 18.73\"|0",
                                       "<\"Köln\" &#38;|-3° 42' 13.68\"|-33° 52' 07.68\"|0",
                                       "北京 😀|116° 23' 50.03\"|39° 54' 27.00\"|0"}));
}

// The name is cut to 255 characters after its entities are decoded, not before, so escapes in a long
// name cost nothing.
TEST(MarkupRoundTrip, ANameOf255CharactersWithEscapesReadsBackWhole) {
    HeldEntries written;
    const std::u16string name = std::u16string(250, u'a') + u"&<\"&&";
    AddRow(written, name, u"1.00000", u"2.00000");
    for (const FileKind kind : {FileKind::Kml, FileKind::Gpx}) {
        HeldEntries read;
        ASSERT_EQ(ReadInto(read, kind, WriteOut(written, kind)), std::nullopt);
        ASSERT_EQ(read.entries.size(), 1u);
        EXPECT_EQ(read.entries[0].name, name);
    }
}

}  // namespace
}  // namespace wayloom

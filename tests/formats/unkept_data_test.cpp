// SPDX-License-Identifier: GPL-3.0-or-later
// The readers tell when a file holds more than the entries keep, so that a save over it does not
// lose it silently.
#include <gtest/gtest.h>

#include "format_test_support.h"
#include "formats/held_entries.h"

namespace wayloom {
namespace {

struct Case {
    const char* what;
    FileKind kind;
    std::string bytes;
    bool unkept;
};

bool ReadsUnkeptData(FileKind kind, const std::string& bytes) {
    HeldEntries list;
    UiPort ui;
    ProgressReporter progress;
    ReadContext context(list, ui, progress);
    context.kind = kind;
    const GuardedBytes guarded(bytes, kind);
    EXPECT_EQ(ReadByKind(context, guarded.data()), std::nullopt);
    return context.unkeptData;
}

const std::string GpxHead =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" creator=\"x\">\r\n";
const std::string Wpt = "<wpt lat=\"40.41680\" lon=\"-3.70380\">\r\n<name>Madrid</name>\r\n</wpt>\r\n";
const std::string KmlHead = "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>";
const std::string Placemark = "<Placemark><name>A</name><Point><coordinates>1,2,0</coordinates></Point></Placemark>";

TEST(UnkeptData, ReadersFlagWhatASaveWouldLose) {
    const Case cases[] = {
        {"gpx of waypoints as written", FileKind::Gpx, GpxHead + Wpt + Wpt + "</gpx>\r\n", false},
        {"gpx with metadata and a comment", FileKind::Gpx,
         GpxHead + "<metadata><name>Viaje</name><time>2024</time><bounds minlat=\"1\"/></metadata><!-- <trk> -->" + Wpt +
             "</gpx>",
         false},
        {"gpx with a track", FileKind::Gpx,
         GpxHead + Wpt + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"></trkpt></trkseg></trk></gpx>", true},
        {"gpx with a route before the waypoints", FileKind::Gpx,
         GpxHead + "<rte><rtept lat=\"1\" lon=\"2\"/></rte>" + Wpt + "</gpx>", true},
        {"gpx waypoint with elevation", FileKind::Gpx,
         GpxHead + "<wpt lat=\"1\" lon=\"2\"><ele>650</ele><name>A</name></wpt></gpx>", true},
        {"gpx waypoint with a description after its name", FileKind::Gpx,
         GpxHead + "<wpt lat=\"1\" lon=\"2\"><name>A</name><desc>Aparcar</desc></wpt></gpx>", true},
        {"gpx of tracks only", FileKind::Gpx, GpxHead + "<trk><trkpt lat=\"1\" lon=\"2\"/></trk></gpx>", true},
        {"kml of points as written", FileKind::Kml, KmlHead + "<name>f.kml</name><open>1</open>" + Placemark +
                                                         Placemark + "</Document></kml>",
         false},
        {"kml with a line string", FileKind::Kml,
         KmlHead + Placemark + "<Placemark><name>L</name><LineString><coordinates>1,2 3,4</coordinates></LineString>"
                               "</Placemark></Document></kml>",
         true},
        {"kml with a description", FileKind::Kml,
         KmlHead + "<Placemark><name>A</name><description>x</description><Point><coordinates>1,2</coordinates>"
                   "</Point></Placemark></Document></kml>",
         true},
        {"kml with a style after the placemarks", FileKind::Kml,
         KmlHead + Placemark + "<Style id=\"s\"><IconStyle/></Style></Document></kml>", true},
        {"kml with folders", FileKind::Kml, KmlHead + "<Folder>" + Placemark + "</Folder></Document></kml>", true},
        {"csv of four columns", FileKind::Csv, "-3.70380,40.41680,Madrid,2\r\n1,2,\"A, b\", 0 \r\n\r\n", false},
        {"csv of three columns", FileKind::Csv, "-3.70380,40.41680,Madrid\r\n", false},
        {"csv with a fifth column", FileKind::Csv, "-3.70380,40.41680,Madrid,2,Capital\r\n", true},
        {"csv with a word for a mark", FileKind::Csv, "-3.70380,40.41680,Madrid,Museo\r\n", true},
        {"csv with a heading line", FileKind::Csv, "lng,lat,name,mark\r\n-3.70380,40.41680,Madrid,2\r\n", true},
        {"csv with a comment", FileKind::Csv, ";mis sitios\r\n-3.70380,40.41680,Madrid,2\r\n", true},
        {"csv line of two fields", FileKind::Csv, "-3.70380,40.41680\r\n", true},
        {"csv line longer than is kept", FileKind::Csv, "1,2," + std::string(400, 'a') + "\r\n", true},
        {"txt of four columns", FileKind::Txt, "Madrid\t-3.70380\t40.41680\t2\r\n", false},
        {"txt line without a name", FileKind::Txt, "\t-3.70380\t40.41680\t2\r\n", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadsUnkeptData(c.kind, c.bytes), c.unkept) << c.what;
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// Routes and tracks of GPX and KML files read as paths, turned into entries, and a route written.
#include "formats/gps_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "formats/held_entries.h"
#include "formats/gpx_route_format.h"
#include "formats/path_entries.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {


// Reads `text` as the given markup and records any failure without stopping the test, printing the
// text; the paths read are returned either way.
GpsPaths Read(const std::string& text, PathMarkup markup) {
    GpsPaths paths;
    const std::optional<TextId> failure = ReadGpsPaths(text, markup, paths);
    EXPECT_EQ(failure, std::nullopt) << text;
    return paths;
}

// "name lat,lon" of each point.
std::vector<std::string> Points(const GpsPath& path) {
    std::vector<std::string> points;
    for (const PathPoint& point : path.points) {
        char text[64];
        // %g drops trailing zeros, so 40.50 prints as 40.5, and a nameless point's string starts
        // with the blank.
        std::snprintf(text, sizeof text, " %g,%g", point.lat, point.lon);
        points.push_back(ToUtf8(point.name) + text);
    }
    return points;
}

// "name|lng|lat|mark" of each entry.
std::vector<std::string> Entries(const HeldEntries& list) {
    // lng comes before lat here, the other way round from Points.
    std::vector<std::string> entries;
    for (const ListedEntry& entry : list.entries)
        entries.push_back(ToUtf8(entry.name) + "|" + ToUtf8(entry.lng) + "|" + ToUtf8(entry.lat) + "|" +
                          std::to_string(entry.mark));
    return entries;
}

TEST(GpsPaths, GpxRoutesAndTracksInFileOrder) {
    const GpsPaths paths = Read(R"(<?xml version="1.0"?>
<gpx><metadata><name>not a path</name></metadata>
<wpt lat="1" lon="1"><name>W</name></wpt>
<rte><name>  Costa &amp; Sierra </name><link><text>not the name</text></link>
  <rtept lat="40.5" lon="-3.25"><name>Inicio</name><ele>600</ele></rtept>
  <rtept lat=" 40.6 " lon="-3.3"/>
  <rtept lat="abc" lon="-3.3"/><rtept lat="91" lon="0"/><rtept lon="1"/><rtept lat="1" lon="+-2"/>
  <rtept lat="+40.7" lon="-3.4"><name><![CDATA[Fin]]></name></rtept>
</rte>
<trk><trkseg><trkpt lat="1" lon="2"/><trkpt lat="1.5" lon="2.5"/></trkseg><trkseg/>
  <trkseg><trkpt lat="3" lon="4"><name>T3</name></trkpt></trkseg></trk>
<rte/>
<trk><name>Vuelta</name><trkseg><trkpt lat="-5" lon="179.5"/></trkseg></trk>
<extensions><rte><rtept lat="9" lon="9"/></rte></extensions>
</gpx>)",
                                PathMarkup::Gpx);
    // Four paths in file order: the route, the first track, the empty <rte/> and the track Vuelta.
    // The wpt, the metadata name and the rte inside extensions give no path.
    ASSERT_EQ(paths.paths.size(), 4u);
    const GpsPath& costa = paths.paths[0];
    EXPECT_EQ(costa.kind, PathKind::Route);
    // The name is unescaped and trimmed, and the link's text is not taken as the name.
    EXPECT_EQ(costa.name, u"Costa & Sierra");
    // Routes and tracks are numbered separately, each from 1, so paths[2] is route 2 and paths[3]
    // is track 2.
    EXPECT_EQ(costa.number, 1);
    // The blanks around 40.6 and the + of +40.7 are accepted, and the elevation is not part of the
    // point's text.
    EXPECT_EQ(Points(costa), (std::vector<std::string>{"Inicio 40.5,-3.25", " 40.6,-3.3", "Fin 40.7,-3.4"}));
    // The four points passed over are lat abc, lat 91 (out of range), a missing lat, and lon +-2.
    EXPECT_EQ(paths.pointsPassedOver, 4u);
    const GpsPath& track = paths.paths[1];
    EXPECT_EQ(track.kind, PathKind::Track);
    EXPECT_EQ(track.number, 1);
    EXPECT_EQ(track.name, u"");
    EXPECT_EQ(Points(track), (std::vector<std::string>{" 1,2", " 1.5,2.5", "T3 3,4"}));
    // The three trksegs join into one list of points. The empty second segment adds no start, and
    // the third segment starts at index 2; the first segment's start, 0, is not listed.
    EXPECT_EQ(track.segmentStarts, std::vector<std::size_t>{2});
    EXPECT_EQ(paths.paths[2].kind, PathKind::Route);
    EXPECT_EQ(paths.paths[2].number, 2);
    EXPECT_TRUE(paths.paths[2].points.empty());
    EXPECT_EQ(paths.paths[3].name, u"Vuelta");
    EXPECT_EQ(paths.paths[3].number, 2);
}

// LineStrings and gx:Tracks are tracks named by their Placemark; a gx:MultiTrack is one track whose
// gx:Tracks are its segments, a MultiGeometry's lines are tracks of their own.
TEST(GpsPaths, KmlLineStringsAndGxTracks) {
    const GpsPaths paths = Read(R"(<kml xmlns:gx="http://www.google.com/kml/ext/2.2"><Document>
<Placemark><name>Pin</name><Point><coordinates>9,9</coordinates></Point></Placemark>
<Placemark><LineString><tessellate>1</tessellate><coordinates>
  -3.5,40.25,650  -3.6 , 40.3
  -3.7,40.35 bad,1 200,1</coordinates></LineString><name>Sierra &lt;1&gt;</name></Placemark>
<Placemark><name>Paseo</name><gx:Track><when>2020-01-01T00:00:00Z</when><gx:coord>2.1 41.3 10</gx:coord>
  <gx:coord>2.2 41.4</gx:coord><gx:coord></gx:coord></gx:Track></Placemark>
<Placemark><name>Dos</name><gx:MultiTrack><gx:Track><gx:coord>1 1 0</gx:coord></gx:Track>
  <gx:Track><gx:coord>2 2 0</gx:coord><gx:coord>3 3 0</gx:coord></gx:Track></gx:MultiTrack></Placemark>
<Placemark><name>Multi</name><MultiGeometry><LineString><coordinates>1,2 3,4</coordinates></LineString>
  <Polygon><outerBoundaryIs><LinearRing><coordinates>0,0 1,0 1,1 0,0</coordinates></LinearRing></outerBoundaryIs></Polygon>
  <LineString><coordinates>5,6</coordinates></LineString></MultiGeometry></Placemark>
</Document></kml>)",
                                PathMarkup::Kml);
    // Five tracks: the LineString, the gx:Track, the gx:MultiTrack, and the MultiGeometry's two
    // LineStrings. The Point and the Polygon's ring give none.
    ASSERT_EQ(paths.paths.size(), 5u);
    for (std::size_t i = 0; i < paths.paths.size(); ++i) {
        EXPECT_EQ(paths.paths[i].kind, PathKind::Track);
        EXPECT_EQ(paths.paths[i].number, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(paths.paths[0].name, u"Sierra <1");  // cleaned as entry names are: no '>'
    // KML writes lon,lat[,alt] and Points shows lat,lon, so -3.5,40.25,650 becomes 40.25,-3.5.
    // Blanks around the comma are accepted, and a name written after the geometry still names the
    // track.
    EXPECT_EQ(Points(paths.paths[0]), (std::vector<std::string>{" 40.25,-3.5", " 40.3,-3.6", " 40.35,-3.7"}));
    EXPECT_EQ(paths.paths[1].name, u"Paseo");
    // gx:coord holds lon lat [alt] split by blanks, and the <when> element adds no point.
    EXPECT_EQ(Points(paths.paths[1]), (std::vector<std::string>{" 41.3,2.1", " 41.4,2.2"}));
    EXPECT_EQ(paths.paths[2].name, u"Dos");
    EXPECT_EQ(Points(paths.paths[2]), (std::vector<std::string>{" 1,1", " 2,2", " 3,3"}));
    // The MultiTrack's second gx:Track begins at point 1 of the joined list.
    EXPECT_EQ(paths.paths[2].segmentStarts, std::vector<std::size_t>{1});
    EXPECT_EQ(paths.paths[3].name, u"Multi");
    // The MultiGeometry's two lines become paths 3 and 4, in file order.
    EXPECT_EQ(Points(paths.paths[3]), (std::vector<std::string>{" 2,1", " 4,3"}));
    EXPECT_EQ(Points(paths.paths[4]), (std::vector<std::string>{" 6,5"}));
    EXPECT_EQ(paths.pointsPassedOver, 3u);  // "bad,1", "200,1" and the empty coord
}

TEST(GpsPaths, BrokenFilesFailAsTheWaypointReadersDo) {
    const struct {
        const char* text;
        PathMarkup markup;
    } broken[] = {
        {"<gpx><rte><rtept lat=\"1\" lon=\"2\"></rte></gpx>", PathMarkup::Gpx},  // mismatched end
        {"<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/>", PathMarkup::Gpx},     // cut off
        {"<gpx><rte><rtept lat=\"1 lon=\"2\"/></rte></gpx>", PathMarkup::Gpx},   // not well formed
        {"<kml><Placemark><LineString><coordinates>1,2", PathMarkup::Kml},
        {"<kml></kml", PathMarkup::Kml},
    };
    // Each broken text reports FileContentWrong.
    for (const auto& c : broken) {
        GpsPaths paths;
        EXPECT_EQ(ReadGpsPaths(c.text, c.markup, paths), TextId::FileContentWrong) << c.text;
    }
    // A zero byte inside the file is no text.
    GpsPaths paths;
    // The length 47 keeps the zero byte and the closing tags after it; built from the literal
    // alone, the string would end at the zero.
    const std::string zero("<gpx><rte><rtept lat=\"1\" lon=\"2\"/>\0</rte></gpx>", 47);
    EXPECT_EQ(ReadGpsPaths(zero, PathMarkup::Gpx, paths), TextId::FileContentWrong);
    // An empty file holds no path and is no error.
    EXPECT_TRUE(Read("", PathMarkup::Gpx).paths.empty());
    // An empty KML file likewise reads as no paths and no error.
    EXPECT_TRUE(Read("", PathMarkup::Kml).paths.empty());
}

GpsPath MakePath(PathKind kind, std::u16string name, int number, std::vector<PathPoint> points) {
    // The members after the points are left empty by {}.
    return {kind, std::move(name), number, std::move(points), {}};
}

TEST(PathEntries, NamesMarksAndOrder) {
    const std::u16string longName(300, u'x');
    const std::vector<PathPoint> three = {{40.5, -3.25, u""}, {40.6, -3.3, u"Mirador"}, {40.7, -3.4, u""}};
    // Unnamed points take the route's name and a two-digit position (Costa - 01, Costa - 03),
    // while a named point keeps its own name. A route without a name is called Ruta with its
    // number. Every point is a waypoint (0) except the last, the destination (2), so a one-point
    // route gives one destination and an empty route gives nothing.
    const struct {
        GpsPath path;
        std::vector<std::string> entries;
    } cases[] = {
        {MakePath(PathKind::Route, u"Costa", 1, three),
         {"Costa - 01|-3.25000|40.50000|0", "Mirador|-3.30000|40.60000|0", "Costa - 03|-3.40000|40.70000|2"}},
        {MakePath(PathKind::Route, u"", 2, three),
         {"Ruta 2 - 01|-3.25000|40.50000|0", "Mirador|-3.30000|40.60000|0", "Ruta 2 - 03|-3.40000|40.70000|2"}},
        {MakePath(PathKind::Route, u"", 1, {}), {}},
        {MakePath(PathKind::Route, u"Solo", 1, {{1, 2, u""}}), {"Solo - 01|2.00000|1.00000|2"}},
    };
    for (const auto& c : cases) {
        HeldEntries list;
        AppendRouteEntries(c.path, list);
        EXPECT_EQ(Entries(list), c.entries) << ToUtf8(c.path.name);
    }
    // Numbers past 99 take the digits they need; a name too long is cut so that its number stays.
    std::vector<PathPoint> many(120, PathPoint{1, 2, u""});
    HeldEntries list;
    AppendRouteEntries(MakePath(PathKind::Route, longName, 1, many), list);
    ASSERT_EQ(list.entries.size(), 120u);
    // 249 characters of the name plus the six of " - 120" make 255.
    EXPECT_EQ(list.entries[119].name, longName.substr(0, 255 - 6) + u" - 120");
    // At position 9 the suffix " - 09" has five characters, so 250 characters of the name are
    // kept, again 255 in all.
    EXPECT_EQ(list.entries[8].name.size(), 255u);
    EXPECT_TRUE(list.entries[8].name.ends_with(u" - 09"));
}

TEST(PathEntries, TrackGivesAtMostCountEntriesWithItsEnds) {
    std::vector<PathPoint> points;
    // 500 points on a gentle wave running east, all distinct; the first lies at lng -3.
    for (int i = 0; i < 500; ++i) points.push_back({40 + 0.01 * std::sin(i / 20.0), -3 + i * 0.0005, u""});
    const GpsPath track = MakePath(PathKind::Track, u"", 1, points);
    const struct {
        std::size_t count;
        std::size_t entries;
    } cases[] = {{2, 2}, {48, 48}, {1000, 500}};
    for (const auto& c : cases) {
        HeldEntries list(CoordinateDisplay{true, true});
        AppendTrackEntries(track, c.count, list);
        ASSERT_EQ(list.entries.size(), c.entries) << c.count;
        // An unnamed track is called Track with its number. The first and last entries are the
        // track's ends; the last is a destination and the one before it a waypoint.
        EXPECT_EQ(list.entries.front().name, u"Track 1 - 01");
        EXPECT_EQ(list.entries.front().lng, FormatCoordinate(CoordinateKind::Lng, -3, {true, true}));
        EXPECT_EQ(list.entries.back().lat, FormatCoordinate(CoordinateKind::Lat, points.back().lat, {true, true}));
        EXPECT_EQ(list.entries.back().mark, MarkDestination);
        EXPECT_EQ(list.entries[c.entries - 2].mark, MarkWaypoint);
    }
    HeldEntries one;
    // A one-point track gives a single destination entry named after the track, whatever the
    // count.
    AppendTrackEntries(MakePath(PathKind::Track, u"Punto", 3, {{1, 2, u""}}), 48, one);
    EXPECT_EQ(Entries(one), std::vector<std::string>{"Punto - 01|2.00000|1.00000|2"});
}

// The converter's views of a whole file: every route's points, every track joined into one line.
TEST(PathEntries, EveryRouteAndTheJoinedTracks) {
    const GpsPaths paths = Read(R"(<gpx>
<trk><name>Ida</name><trkseg><trkpt lat="1" lon="1"/><trkpt lat="2" lon="2"/></trkseg></trk>
<rte><rtept lat="5" lon="5"/><rtept lat="6" lon="6"/></rte>
<trk><trkseg><trkpt lat="3" lon="3"/></trkseg><trkseg><trkpt lat="4" lon="4"/></trkseg></trk>
<rte><name>B</name><rtept lat="7" lon="7"/></rte></gpx>)",
                                PathMarkup::Gpx);
    HeldEntries routes;
    // Tracks give no entries here. Each route restarts its numbering and ends in a destination,
    // and the unnamed route is called Ruta 1.
    AppendEveryRoute(paths.paths, routes);
    EXPECT_EQ(Entries(routes), (std::vector<std::string>{"Ruta 1 - 01|5.00000|5.00000|0", "Ruta 1 - 02|6.00000|6.00000|2",
                                                         "B - 01|7.00000|7.00000|2"}));
    // The tracks' points join in file order under the first track's name. segmentStarts marks
    // where the second track (2) and its second segment (3) begin.
    const std::optional<GpsPath> joined = JoinedTracks(paths.paths);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->name, u"Ida");
    EXPECT_EQ(Points(*joined), (std::vector<std::string>{" 1,1", " 2,2", " 3,3", " 4,4"}));
    EXPECT_EQ(joined->segmentStarts, (std::vector<std::size_t>{2, 3}));
    // With no tracks there is nothing to join, so no path is returned.
    EXPECT_FALSE(JoinedTracks({}));
}

// A route as Garmin's programs write one: `declarations` on the root, then the route points.
std::string GarminRoute(const std::string& declarations, const std::string& points) {
    // The declarations go inside the root's start tag, after the GPX namespace.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"test\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\" " +
           declarations + ">\n<rte><name>R</name>\n" + points + "</rte>\n</gpx>\n";
}

std::string Point(const std::string& name, const std::string& extensions = {}) {
    // Every point sits at the same position, and the extensions element is written only when some
    // are given.
    return "<rtept lat=\"40.5\" lon=\"-3.25\"><name>" + name + "</name>" +
           (extensions.empty() ? "" : "<extensions>" + extensions + "</extensions>") + "</rtept>\n";
}

// Root declarations: the trip extensions namespace carries the via and shaping marks, and the GPX
// extensions namespace carries the road points.
const std::string Trip = "xmlns:trp=\"http://www.garmin.com/xmlschemas/TripExtensions/v1\"";
const std::string Gpxx = "xmlns:gpxx=\"http://www.garmin.com/xmlschemas/GpxExtensions/v3\"";

// Files that follow the schemas of GPX 1.1 and of Garmin's extensions (checked with xmllint when it
// is there).
void ExpectValid(const std::string& file, const std::string& what) {
    // Without xmllint the check passes silently, so the tests still run where it is not installed.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return;
    test::TempFolder folder;
    folder.write("route.gpx", file);
    // WAYLOOM_TEST_DATA is a string literal joined to the command at compile time. The schema
    // errors go to errors.txt so that a failure can print them.
    const std::string command = "xmllint --noout --schema " WAYLOOM_TEST_DATA "/schemas/gpx_garmin_routes.xsd " +
                                folder.file("route.gpx") + " 2>" + folder.file("errors.txt");
    EXPECT_EQ(std::system(command.c_str()), 0) << what << ":\n" << folder.read("errors.txt") << file;
}

// A route point is a destination when its extensions hold Garmin's ViaPoint, a waypoint with its
// ShapingPoint, told by the namespace whatever the prefix; the road points (gpxx:rpt) a device
// computed between route points are no entries but the route's line.
TEST(GpsPaths, GarminViaAndShapingPointsAndTheRoadBetween) {
    const std::string via = "<trp:ViaPoint><trp:CalculationMode>FasterTime</trp:CalculationMode></trp:ViaPoint>";
    const std::string road = "<gpxx:RoutePointExtension>"
                             "<gpxx:Subclass>000000000000FFFFFFFFFFFFFFFFFFFFFFFF</gpxx:Subclass>"
                             "<gpxx:rpt lat=\"40.55\" lon=\"-3.2\"/><gpxx:rpt lat=\"40.6\" lon=\"-3.1\"/>"
                             "</gpxx:RoutePointExtension>";
    // Via points give mark 2 and shaping points mark 0, even as the last point; an unmarked last
    // point is 2 and an unmarked middle one 0. So A via, B shaping, C plain, D via give 2, 0, 0,
    // 2. A mark in another namespace counts as unmarked, whatever its prefix. `line` stays empty
    // unless road points are given; in the last case it holds 7: A, its two road points, B, its
    // two, then C.
    const struct {
        const char* what;
        std::string file;
        std::vector<int> marks;  // of the entries
        std::size_t line;        // points along the route's line, when its road is given
    } cases[] = {
        {"via and shaping points",
         GarminRoute(Trip, Point("A", via) + Point("B", "<trp:ShapingPoint/>") + Point("C") + Point("D", via)),
         {2, 0, 0, 2}, 0},
        {"a shaping point last, a via point between",
         GarminRoute(Trip, Point("A") + Point("B", "<trp:ViaPoint/>") + Point("C", "<trp:ShapingPoint/>")),
         {0, 2, 0}, 0},
        {"no extensions: the last point is the destination", GarminRoute("", Point("A") + Point("B") + Point("C")),
         {0, 0, 2}, 0},
        {"another prefix for the same namespace",
         GarminRoute("xmlns:garmin=\"http://www.garmin.com/xmlschemas/TripExtensions/v1\"",
                     Point("A", "<garmin:ShapingPoint/>") + Point("B", "<garmin:ViaPoint/>") +
                         Point("C", "<garmin:ShapingPoint/>")),
         {0, 2, 0}, 0},
        {"the namespace declared on the mark itself",
         GarminRoute("", Point("A", "<ViaPoint xmlns=\"http://www.garmin.com/xmlschemas/TripExtensions/v1\"/>") +
                             Point("B")),
         {2, 2}, 0},
        {"the trp prefix of another namespace marks nothing",
         GarminRoute("xmlns:trp=\"http://example.com/not-garmin\"", Point("A", "<trp:ShapingPoint/>") + Point("B")),
         {0, 2}, 0},
        {"road points between the route points",
         GarminRoute(Trip + " " + Gpxx, Point("A", via + road) + Point("B", "<trp:ShapingPoint/>" + road) +
                                          Point("C", via)),
         {2, 0, 2}, 7},
    };
    for (const auto& c : cases) {
        ExpectValid(c.file, c.what);
        const GpsPaths paths = Read(c.file, PathMarkup::Gpx);
        ASSERT_EQ(paths.paths.size(), 1u) << c.what;
        HeldEntries list;
        AppendRouteEntries(paths.paths[0], list);
        std::vector<int> marks;
        for (const ListedEntry& entry : list.entries) marks.push_back(entry.mark);
        EXPECT_EQ(marks, c.marks) << c.what;
        EXPECT_EQ(paths.paths[0].line.size(), c.line) << c.what;
        // Road points are not counted as points passed over.
        EXPECT_EQ(paths.pointsPassedOver, 0u) << c.what;
    }
    // The line: each route point, then the road that leaves it.
    const GpsPaths paths = Read(cases[6].file, PathMarkup::Gpx);
    std::vector<std::string> line;
    // to_string gives six decimals, so the first five characters (40.550000 becomes 40.55) are
    // enough to tell the latitudes apart.
    for (const PathPoint& point : paths.paths[0].line) line.push_back(std::to_string(point.lat).substr(0, 5));
    EXPECT_EQ(line, (std::vector<std::string>{"40.50", "40.55", "40.60", "40.50", "40.55", "40.60", "40.50"}));
}

// Entries written as a GPX route read back as that route: the same names, coordinates, order and
// marks, but for the first and the last point, which a route has as stops (destinations).
TEST(GpxRoute, WrittenAndReadBack) {
    // Both lists use the same display, so the coordinate strings can be compared directly.
    HeldEntries written(CoordinateDisplay{true, false});
    // Names that need escaping and non-ASCII letters must survive the round trip.
    const std::u16string names[] = {u"Plaza <Mayor & \"Sol\"", u"Ñandú", u"Mirador", u"Parada", u"Fin"};
    const double lats[] = {40.41678, -33.5, 1, 2, 0}, lngs[] = {-3.70379, 151.25, 3, 4, 0.00001};
    const ItnMark marks[] = {MarkWaypoint, MarkWaypointVisited, MarkWaypoint, MarkDestinationVisited, MarkWaypoint};
    for (int i = 0; i < 5; ++i)
        written.entries.push_back({names[i], FormatCoordinate(CoordinateKind::Lng, lngs[i], {true, false}),
                                   FormatCoordinate(CoordinateKind::Lat, lats[i], {true, false}), marks[i]});
    written.entries.push_back({u"sin coordenadas", u"", u"", MarkDestination});  // left out, as WriteGpx does
    StringSink bytes;
    ProgressReporter progress;
    WriteContext context(written, bytes, progress);
    // std::nullopt means the route was written without failure.
    ASSERT_EQ(WriteGpxRoute(context), std::nullopt);
    EXPECT_TRUE(bytes.bytes().starts_with("<?xml")) << bytes.bytes();
    ExpectValid(bytes.bytes(), "the written route");

    const GpsPaths paths = Read(bytes.bytes(), PathMarkup::Gpx);
    ASSERT_EQ(paths.paths.size(), 1u);
    EXPECT_EQ(paths.paths[0].kind, PathKind::Route);
    HeldEntries read(CoordinateDisplay{true, false});
    AppendRouteEntries(paths.paths[0], read);
    // The entry without coordinates was not written, so it leaves the expectations.
    written.entries.pop_back();
    // What a GPX file does not keep: the visited marks; the ends are stops.
    for (ListedEntry& entry : written.entries) entry.mark &= DestinationBit;
    // Both ends become destinations: Plaza, written as a waypoint, and Fin.
    written.entries.front().mark = written.entries.back().mark = MarkDestination;
    EXPECT_EQ(Entries(read), Entries(written));
}

// The marks stand in the file as a device reads them: the namespace on the root, each point's mark
// in its extensions after its name.
TEST(GpxRoute, WritesTheMarksAsGarminsTripExtensions) {
    HeldEntries written;
    // The third point is a destination, and the first and last are stops because they are the
    // ends.
    for (const ItnMark mark : {MarkWaypoint, MarkWaypoint, MarkDestination, MarkWaypoint})
        written.entries.push_back({u"P", u"1.00000", u"2.00000", mark});
    StringSink bytes;
    ProgressReporter progress;
    WriteContext context(written, bytes, progress);
    ASSERT_EQ(WriteGpxRoute(context), std::nullopt);
    const std::string& file = bytes.bytes();
    EXPECT_NE(file.find("<gpx version=\"1.1\" creator=\"Wayloom\" xmlns=\"http://www.topografix.com/GPX/1/1\""),
              std::string::npos);
    EXPECT_NE(file.find(" xmlns:trp=\"http://www.garmin.com/xmlschemas/TripExtensions/v1\""), std::string::npos);
    // The writer ends lines with CRLF, so the compared strings include carriage returns.
    const std::string via = "<name>P</name>\r\n<extensions><trp:ViaPoint/></extensions>\r\n</rtept>\r\n";
    const std::string shaping = "<name>P</name>\r\n<extensions><trp:ShapingPoint/></extensions>\r\n</rtept>\r\n";
    std::vector<std::string> order;
    // Each <name> is checked for what follows it, so "?" stands for a point with neither mark
    // right after its name.
    for (std::size_t at = file.find("<name>"); at != std::string::npos; at = file.find("<name>", at + 1))
        order.push_back(file.compare(at, via.size(), via) == 0           ? "via"
                        : file.compare(at, shaping.size(), shaping) == 0 ? "shaping"
                                                                         : "?");
    // The two ends and the destination are via points, and the one waypoint between them is a
    // shaping point.
    EXPECT_EQ(order, (std::vector<std::string>{"via", "shaping", "via", "via"}));
    ExpectValid(file, "four points");
    // No entry: an empty route, still valid.
    HeldEntries none;
    StringSink empty;
    WriteContext emptyContext(none, empty, progress);
    // Writing no entries still succeeds and gives a route that the schema accepts.
    ASSERT_EQ(WriteGpxRoute(emptyContext), std::nullopt);
    ExpectValid(empty.bytes(), "no point");
}

}  // namespace
}  // namespace wayloom

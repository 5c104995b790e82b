// SPDX-License-Identifier: GPL-3.0-or-later
// A route or a track of a GPX or KML file appended to the table as Import appends a file's rows.
#include "files/path_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "table/undo_replay.h"
#include "table_test_support.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::Rows;
using test::TempFolder;
using Lines = std::vector<std::string>;

GpsPath Route() {
    GpsPath route{.kind = PathKind::Route, .name = u"Costa", .number = 1};
    route.points = {{40.5, -3.25, u"Inicio"}, {40.6, -3.3, u""}, {40.7, -3.4, u""}};
    return route;
}

// A nameless zigzag track of `points` points along the equator from 0 to 1 degree east.
GpsPath Zigzag(int points) {
    GpsPath track{.kind = PathKind::Track, .number = 2};
    for (int i = 0; i < points; ++i)
        track.points.push_back({(i % 2) * 0.01, static_cast<double>(i) / (points - 1), u""});
    return track;
}

std::vector<bool> Selection(const Document& document) {
    std::vector<bool> selected;
    for (int row = 0; row < document.table.rowCount(); ++row) selected.push_back(document.table.isSelected(row));
    return selected;
}

TEST(PathImport, RouteAppendsItsPointsInOrderSelectedAsOneUndoStep) {
    Document document;
    // As a file read leaves them: no undo step of their own.
    test::AddRows(document, {{u"A", u"1.00000", u"1.00000", MarkDestination, true}, {u"B", u"2.00000", u"2.00000"}});
    const Lines before = Rows(document);

    ImportPath(document, Route(), 48);
    const Lines after = {"A|1.00000|1.00000|2", "B|2.00000|2.00000|2", "Inicio|-3.25000|40.50000|0",
                         "Costa - 02|-3.30000|40.60000|0", "Costa - 03|-3.40000|40.70000|2"};
    EXPECT_EQ(Rows(document), after);
    EXPECT_EQ(Selection(document), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(document.table.text(4, ColumnOrden), u"5");
    EXPECT_EQ(document.modified(), 1);

    UndoCommand(document);
    EXPECT_EQ(Rows(document), before);
    EXPECT_FALSE(document.journal.CanUndo());
    RedoCommand(document);
    EXPECT_EQ(Rows(document), after);
}

TEST(PathImport, TrackGivesTheEntriesAskedForFromItsFirstToItsLastPoint) {
    Document document;
    ImportPath(document, Zigzag(2001), 10);
    const Lines rows = Rows(document);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front(), "Track 2 - 01|0.00000|0.00000|0");
    EXPECT_EQ(rows.back(), "Track 2 - 10|1.00000|0.00000|2");
    EXPECT_EQ(document.table.selectedCount(), 10);
    // Counts outside 2..1000 are brought into it.
    ImportPath(document, Zigzag(2001), 1);
    EXPECT_EQ(document.table.rowCount(), 12);
}

// Thinning a long track takes a while: its progress shows, and Escape stops it before anything
// changes.
TEST(PathImport, ThinningATrackShowsProgressAndEscapeStopsIt) {
    test::ScriptedUi ui;
    Document document;
    document.attachPorts({.ui = &ui});
    ImportPath(document, Zigzag(20001), 500);
    ASSERT_FALSE(ui.progressTexts.empty());
    EXPECT_EQ(ui.progressTexts.back(), "Simplificando el track...  100%, presione Esc para detener");
    EXPECT_EQ(ui.progressBegun, 1);
    EXPECT_EQ(ui.progressEnded, 1);
    ASSERT_EQ(document.table.rowCount(), 500);

    const Lines before = Rows(document);
    document.markSaved();
    for (const int pumps : {0, 2}) {
        SCOPED_TRACE(pumps);
        ui.escapeAfter(pumps);
        ui.notes.clear();
        EXPECT_FALSE(ImportPath(document, Zigzag(20001), 500));
        EXPECT_EQ(Rows(document), before);
        EXPECT_EQ(ui.notes, (Lines{"Importación detenida: no se añadió ninguna entrada"}));
        EXPECT_EQ(ui.progressBegun, ui.progressEnded);
        EXPECT_EQ(document.modified(), 0);
    }
    // The one undo step is still the first import's.
    UndoCommand(document);
    EXPECT_EQ(document.table.rowCount(), 0);
    EXPECT_FALSE(document.journal.CanUndo());
}

TEST(PathImport, ProposedTrackEntriesLeaveRoomUnderTheDeviceLimit) {
    struct Case {
        int limit;
        int rows;
        bool baseInserted;
        int proposed;
    };
    for (const Case c : {Case{48, 0, false, 48}, Case{48, 40, false, 8}, Case{48, 40, true, 9}, Case{48, 50, true, 2},
                         Case{100, 0, false, 100}, Case{100, 40, true, 61}, Case{100, 99, false, 2},
                         Case{255, 0, false, 255}, Case{255, 200, false, 55}, Case{255, 300, false, 2}}) {
        Document document;
        document.options.deviceLimit = c.limit;
        for (int i = 0; i < c.rows; ++i) AddRow(document, u"E", u"1.00000", u"1.00000");
        document.setBaseRowInserted(c.baseInserted);  // the automatic base entry does not count
        EXPECT_EQ(ProposedTrackEntries(document), c.proposed) << c.limit << " " << c.rows;
    }
}

TEST(PathImport, LengthLeavesOutTheGapsBetweenSegments) {
    GpsPath track{.kind = PathKind::Track};
    track.points = {{0, 0, u""}, {0, 1, u""}, {0, 50, u""}, {0, 51, u""}};
    track.segmentStarts = {2};
    const double degree = 2 * M_PI * SphereRadius / 360;
    EXPECT_NEAR(PathLengthMetres(track), 2 * degree, 2);
    EXPECT_EQ(PathLengthMetres(GpsPath{}), 0);
}

// A track of `points` points spaced evenly on the great circle from `from` to `to` ({lat, lon},
// not antipodal), and that arc's length on the program's sphere, worked out from the angle between
// the ends alone.
struct KnownTrack {
    GpsPath track{.kind = PathKind::Track, .number = 1};
    double metres = 0;
};
KnownTrack GreatCircleTrack(std::pair<double, double> from, std::pair<double, double> to, int points) {
    const auto unit = [](std::pair<double, double> at) {
        const double lat = at.first * M_PI / 180, lon = at.second * M_PI / 180;
        return std::array<double, 3>{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    };
    const std::array<double, 3> a = unit(from), b = unit(to);
    const double angle = std::acos(std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0));
    KnownTrack known;
    known.metres = angle * SphereRadius;
    for (int i = 0; i < points; ++i) {
        const double t = static_cast<double>(i) / (points - 1);
        const double wa = std::sin((1 - t) * angle) / std::sin(angle), wb = std::sin(t * angle) / std::sin(angle);
        const double x = wa * a[0] + wb * b[0], y = wa * a[1] + wb * b[1], z = wa * a[2] + wb * b[2];
        known.track.points.push_back({std::atan2(z, std::hypot(x, y)) * 180 / M_PI, std::atan2(y, x) * 180 / M_PI, u""});
    }
    return known;
}

// Legs of some 17 m each: cut to whole metres they would lose 3 % of the track.
TEST(PathImport, LengthOfATrackOfShortLegsIsTheirFullSum) {
    const double km = 33400 / SphereRadius * 180 / M_PI;  // degrees of a 33.40 km arc
    const struct {
        const char* track;
        KnownTrack known;
    } cases[] = {
        {"along the equator", GreatCircleTrack({0, -3}, {0, -3 + km}, 2000)},
        {"along a meridian", GreatCircleTrack({40, -3.7}, {40 + km, -3.7}, 2000)},
        {"across meridians and parallels", GreatCircleTrack({40.4168, -3.7038}, {40.6, -3.45}, 2000)},
        {"near the pole", GreatCircleTrack({89.9, 10}, {89.9, 170}, 2000)},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.known.track.points.size(), 2000u);
        EXPECT_NEAR(PathLengthMetres(c.known.track), c.known.metres, c.known.metres * 1e-4) << c.track;
    }
}

// The dialog's Longitud: the full sum rounded to the metre, then shown as the Distancia column shows
// distances.
TEST(PathImport, LengthTextRoundsTheSum) {
    const double degreesPerMetre = 180 / M_PI / SphereRadius;
    const struct {
        double metres;
        bool metric;
        const char16_t* text;
    } cases[] = {
        {33400, true, u"33.4  km"},
        {999.6, true, u"1.0  km"},  // whole metres cut would give 999 m
        {998.4, true, u"998    m"},
        {33400, false, u"20.8  mi"},
    };
    for (const auto& c : cases) {
        const GpsPath track = GreatCircleTrack({0, 0}, {0, c.metres * degreesPerMetre}, 2000).track;
        EXPECT_EQ(PathLengthText(track, c.metric), c.text) << c.metres;
    }
}

// The road a device computed between the route points (Garmin's gpxx:rpt) is the route's line: the
// length the import dialog shows runs along it, while the entries are the route points alone.
TEST(PathImport, RouteLengthFollowsTheRoadPointsBetweenItsPoints) {
    TempFolder folder;
    folder.write("road.gpx", R"(<gpx xmlns:gpxx="http://www.garmin.com/xmlschemas/GpxExtensions/v3"><rte>
<rtept lat="0" lon="0"><extensions><gpxx:RoutePointExtension>
  <gpxx:rpt lat="1" lon="0"/><gpxx:rpt lat="1" lon="1"/></gpxx:RoutePointExtension></extensions></rtept>
<rtept lat="0" lon="1"/></rte></gpx>)");
    GpsPaths paths;
    ASSERT_EQ(ReadPathFile(folder.file16("road.gpx"), paths), std::nullopt);
    ASSERT_EQ(paths.paths.size(), 1u);
    EXPECT_EQ(paths.paths[0].points.size(), 2u);
    const double degree = 2 * M_PI * SphereRadius / 360;
    // Up a degree of longitude's meridian, a degree east along the parallel at 1°, down again.
    const double road = 2 * degree + degree * std::cos(M_PI / 180);
    EXPECT_NEAR(PathLengthMetres(paths.paths[0]), road, 50);
    EXPECT_EQ(PathLengthText(paths.paths[0], true), u"333.9  km");
}

TEST(PathImport, ReadPathFileTakesKmlByItsExtensionAndLeavesOutEmptyPaths) {
    TempFolder folder;
    const std::string gpx = R"(<gpx><rte/><rte><rtept lat="1" lon="2"/></rte><trk><trkseg><trkpt lat="3" lon="4"/></trkseg></trk></gpx>)";
    const std::string kml = R"(<kml><Placemark><name>Sierra</name><LineString><coordinates>2,1 4,3</coordinates></LineString></Placemark></kml>)";
    folder.write("paths.gpx", gpx);
    folder.write("paths.xml", gpx);  // any other extension reads as GPX
    folder.write("paths.KML", kml);
    folder.write("broken.gpx", "<gpx><rte><rtept lat=\"1\" lon=\"2\">");
    struct Case {
        const char* file;
        std::optional<TextId> failure;
        Lines paths;  // "kind number name points"
    };
    const Case cases[] = {
        {"paths.gpx", std::nullopt, {"R 2  1", "T 1  1"}},
        {"paths.xml", std::nullopt, {"R 2  1", "T 1  1"}},
        {"paths.KML", std::nullopt, {"T 1 Sierra 2"}},
        {"broken.gpx", TextId::FileContentWrong, {}},
        {"missing.gpx", TextId::FileCannotOpen, {}},
    };
    for (const Case& c : cases) {
        GpsPaths paths;
        EXPECT_EQ(ReadPathFile(folder.file16(c.file), paths), c.failure) << c.file;
        Lines read;
        for (const GpsPath& path : paths.paths)
            read.push_back(std::string(path.kind == PathKind::Route ? "R " : "T ") + std::to_string(path.number) + " " +
                           ToUtf8(path.name) + " " + std::to_string(path.points.size()));
        EXPECT_EQ(read, c.paths) << c.file;
    }
}

}  // namespace
}  // namespace wayloom

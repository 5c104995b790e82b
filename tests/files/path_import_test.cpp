// SPDX-License-Identifier: GPL-3.0-or-later
// A route or a track of a GPX or KML file appended to the table as Import appends a file's rows.
#include "files/path_import.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(PathImport, ProposedTrackEntriesLeaveRoomUnderTheDeviceLimit) {
    Document document;
    EXPECT_EQ(ProposedTrackEntries(document), 48);
    for (int i = 0; i < 40; ++i) AddRow(document, u"E", u"1.00000", u"1.00000");
    EXPECT_EQ(ProposedTrackEntries(document), 8);
    document.baseRowInserted = true;  // the automatic base entry does not count
    EXPECT_EQ(ProposedTrackEntries(document), 9);
    for (int i = 0; i < 10; ++i) AddRow(document, u"E", u"1.00000", u"1.00000");
    EXPECT_EQ(ProposedTrackEntries(document), 2);
}

TEST(PathImport, LengthLeavesOutTheGapsBetweenSegments) {
    GpsPath track{.kind = PathKind::Track};
    track.points = {{0, 0, u""}, {0, 1, u""}, {0, 50, u""}, {0, 51, u""}};
    track.segmentStarts = {2};
    const double degree = 2 * M_PI * SphereRadius / 360;
    EXPECT_NEAR(PathLengthMetres(track), 2 * degree, 2);
    EXPECT_EQ(PathLengthMetres(GpsPath{}), 0);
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

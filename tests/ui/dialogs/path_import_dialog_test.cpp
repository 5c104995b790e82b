// SPDX-License-Identifier: GPL-3.0-or-later
// "Importar ruta o track..." in the batch mode: the file given to the command's file dialog, its
// routes and tracks listed in dialog 6011, the chosen one's entries appended as an import appends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "batch_fixture.h"

namespace wayloom {
namespace {

using test::BatchTest;
using Lines = std::vector<std::string>;

// Two routes and, between them, a winding track of 500 points.
std::string PathsGpx() {
    // The list dialog shows the paths in file order: the route Costa (index 0), the track Puerto
    // (index 1) and the unnamed route (index 2). Costa's first point carries its own name, Salida.
    std::string gpx = R"(<?xml version="1.0"?><gpx version="1.1">
<rte><name>Costa</name><rtept lat="40.1" lon="-3.1"><name>Salida</name></rtept><rtept lat="40.2" lon="-3.2"/></rte>
<trk><name>Puerto</name><trkseg>)";
    // Latitude climbs 0.0002 per point, so the last point lies at 42.0998. Longitude swings by up
    // to 0.01 around 1.0.
    for (int i = 0; i < 500; ++i) {
        char point[96];
        std::snprintf(point, sizeof point, R"(<trkpt lat="%.6f" lon="%.6f"/>)", 42.0 + i * 0.0002,
                      1.0 + 0.01 * std::sin(i * 0.05));
        gpx += point;
    }
    return gpx + R"(</trkseg></trk>
<rte><rtept lat="41" lon="2"/><rtept lat="41.1" lon="2.1"/><rtept lat="41.2" lon="2.2"/></rte></gpx>)";
}

// The rows of a dump as "ROW NAME LNG LAT MARK S", the other lines left out.
Lines DumpRows(const std::string& output) {
    // Only dump rows split into 8 tab-separated cells. Results rows have 6 cells and state lines
    // have none, so those are dropped. Of each dump row, the seventh cell (the distance) and the
    // sixth are left out.
    Lines rows;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        if (cells.size() == 8) rows.push_back(cells[0] + " " + cells[1] + " " + cells[2] + " " + cells[3] + " " + cells[4] + " " + cells[7]);
    }
    return rows;
}

TEST_F(BatchTest, ImportRouteOrTrackTakesTheChosenTrackWithTheEntriesAskedFor) {
    folder.write("paths.gpx", PathsGpx());
    // The track (5450=1) is thinned to 10 entries (5451=10). With nothing open, the rows start a
    // new untitled document.
    const std::string output = Run("item 1063\nfill 6011 5450=1 5451=10 press=1\ncommand 1063 paths.gpx\ndump\nstate\n");
    // Compares the first two output lines only: the item's state and the file dialog opened by the
    // command.
    EXPECT_EQ(output.substr(0, output.find('\n', output.find('\n') + 1) + 1),
              "item 1063: menu=enabled\ndialog: Importar\n");
    const Lines rows = DumpRows(output);
    ASSERT_EQ(rows.size(), 10u) << output;
    // The entries are named after the track and numbered from 01. The first takes the first track
    // point with mark 0 and the last takes point 499 with mark 2, all selected.
    EXPECT_EQ(rows.front(), "0 Puerto - 01 1.00000 42.00000 0 *");
    char last[64];
    // Uses the generator's own formula for point 499, so the five-decimal rounding matches
    // whatever the sine gives.
    std::snprintf(last, sizeof last, "9 Puerto - 10 %.5f 42.09980 2 *", 1.0 + 0.01 * std::sin(499 * 0.05));
    EXPECT_EQ(rows.back(), last);
    // The whole import is one undo step on a modified, untitled document.
    EXPECT_NE(output.find("modified=1 title=Sin titulo* - Wayloom baseRow=-1 baseRowInserted=0 undo=1 redo=0 rows=10"),
              std::string::npos)
        << output;
}

TEST_F(BatchTest, ImportRouteOrTrackAppendsARouteAfterTheRowsAsImportDoes) {
    folder.write("paths.gpx", PathsGpx());
    folder.write("ruta.itn", "100000|4000000|Casa|2|\r\n200000|4000000|Medio|2|\r\n");
    // A route's entries are its points: Entradas is disabled for it.
    const std::string output = Run("open ruta.itn\nselect 0\nfill 6011 5450=2 5451=10 press=1\ncommand 1063 paths.gpx\n"
                                   "fill 6011 5450=0 press=1\ncommand 1063 paths.gpx\ndump\n");
    EXPECT_NE(output.find("error: control 5451 is disabled"), std::string::npos) << output;
    // Salida keeps its point name, while the unnamed second point is named after the route and
    // numbered. Only the imported rows end up selected.
    EXPECT_EQ(DumpRows(output), (Lines{"0 Casa 1.00000 40.00000 2 -", "1 Medio 2.00000 40.00000 2 -",
                                       "2 Salida -3.10000 40.10000 0 *", "3 Costa - 02 -3.20000 40.20000 2 *"}));
}

TEST_F(BatchTest, ImportRouteOrTrackCancelledOrWithoutPathsChangesNothing) {
    folder.write("paths.gpx", PathsGpx());
    folder.write("points.gpx", R"(<gpx><wpt lat="1" lon="2"><name>W</name></wpt><rte/></gpx>)");
    folder.write("cut.gpx", "<gpx><rte><rtept lat=\"1\" lon=\"2\">");
    int exitCode = 0;
    // An entry count of 1 is refused and leaves the dialog open. Pressing button 2 backs out with
    // nothing imported. A file with only a waypoint and an empty route lists no paths. A cut file
    // is reported as unreadable and its import fails.
    EXPECT_EQ(Run("fill 6011 5450=1 5451=1 press=1\ncommand 1063 paths.gpx\n"
                  "fill 6011 press=2\ncommand 1063 paths.gpx\n"
                  "command 1063 points.gpx\ncommand 1063 cut.gpx\nstate\n",
                  &exitCode),
              "dialog: Importar\n"
              "message: El número de entradas debe estar entre 2 y 1000\n"
              "note: no answer queued, default 1\n"
              "error: button 1 left dialog 6011 open\n"
              "dialog: Importar\n"
              "dialog: Importar\n"
              "message: El archivo no contiene ninguna ruta ni ningún track\\n\\npoints.gpx\n"
              "note: no answer queued, default 1\n"
              "dialog: Importar\n"
              "message: El contenido del archivo es incorrecto\\n\\ncut.gpx\n"
              "note: no answer queued, default 1\n"
              "error: import failed: cut.gpx\n"
              "modified=0 title=Sin titulo - Wayloom baseRow=-1 baseRowInserted=0 undo=0 redo=0 rows=0\n");
    // The run exits with 1 after the errors, while the final state shows the document untouched:
    // no rows and no undo step.
    EXPECT_EQ(exitCode, 1);
}

}  // namespace
}  // namespace wayloom

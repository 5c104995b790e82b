// SPDX-License-Identifier: GPL-3.0-or-later
// Folder conversion and the device's Favorites through the window, as a script drives the folder
// browsers: both directions of a conversion with the same-file question, the remembered choices, and
// MapSettings.cfg with and without home and recent destinations.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "batch_fixture.h"
#include "support/map_settings.h"

namespace wayloom {
namespace {

using test::BatchTest;

// Drives folder conversion and the device's Favorites through scripted runs of the window,
// comparing each run's printed transcript and the files it leaves behind. SetUp builds conv with a
// source in each of four formats and one file that is not an itinerary, plus dev with a
// MapSettings.cfg whose favourite, home and recent records sit among other bytes. Run feeds the
// script lines to the window and returns what it printed; the tests then read the converted files.
class FolderCommandsTest : public BatchTest {
protected:
    void SetUp() override {
        std::filesystem::create_directory(folder.path() / "conv");
        std::filesystem::create_directory(folder.path() / "dev");
        // ITN lines hold longitude and latitude times 100000, so this itinerary opens with two
        // rows.
        folder.write("ruta.itn", "412345|4012345|Casa|2|\r\n-370000|4041000|Madrid|2|\r\n");
        folder.write("conv/a.csv", "4.89355,52.37187,Amsterdam,2\r\n");
        folder.write("conv/b.gpx", Gpx);
        folder.write("conv/k.kml",
                     "<kml><Document><Placemark><name>Sevilla</name><Point><coordinates>-5.98450,37.38910"
                     "</coordinates></Point></Placemark></Document></kml>");
        folder.write("conv/r.itn", "1250000|4190000|Roma|3|\r\n");
        folder.write("conv/notes.doc", "not an itinerary");
        using namespace test;
        // The filler text before and between the records makes sure records are found among other
        // bytes of the file.
        folder.write("dev/MapSettings.cfg", "header" + LocationRecord(FavoriteRecord, 489355, 5237187, "Casa Pepe") +
                                                "gap" + LocationRecord(HomeRecord, -370380, 4041680, "Oficina") +
                                                LocationRecord(RecentRecord, 0, 0, "Playa"));
    }

    static constexpr char Gpx[] =
        "<?xml version=\"1.0\"?><gpx version=\"1.1\"><wpt lat=\"40.4168\" lon=\"-3.7038\"><name>Madrid</name></wpt></gpx>";
};

TEST_F(FolderCommandsTest, ConvertsAFolderBothWaysAndLeavesTheDocumentAlone) {
    int code = -1;
    // The first pass converts three files, because r.itn is already ITN and notes.doc is not an
    // itinerary. The second pass keeps b.gpx after the answer given, and the third overwrites
    // everything, hence four.
    EXPECT_EQ(Run("open ruta.itn\n"
                  "fill 6020 folder=conv 5000=1 press=1\ncommand 1007\n"         // to ITN
                  "fill 6020 5001=1 5002=gpx press=1\nanswer 7\ncommand 1007\n"  // back to GPX, b.gpx kept
                  "fill 6020 press=1\nanswer 5002\ncommand 1007\n"               // the same again, overwriting all
                  "fill 6020 press=2\ncommand 1007\n"                            // cancelled
                  "state\n",
                  &code),
              "dialog: Abrir\n"
              "message: Convertidos 3 ficheros\n"
              "note: no answer queued, default 1\n"
              "dialog: Mismos Nombres de Archivos: b.gpx\n"
              "message: Convertidos 3 ficheros\n"
              "note: no answer queued, default 1\n"
              "dialog: Mismos Nombres de Archivos: a.gpx\n"
              "message: Convertidos 4 ficheros\n"
              "note: no answer queued, default 1\n"
              "modified=0 title=ruta - Wayloom baseRow=0 baseRowInserted=0 undo=0 redo=0 rows=2\n");
    // The run ends with exit code 0 even though one conversion was cancelled.
    EXPECT_EQ(code, 0);
    // The CSV's 4.89355,52.37187 becomes 489355|5237187, the KML gets type 0, and Roma's
    // 1250000|4190000 becomes lat 41.9, lon 12.5 in GPX.
    EXPECT_EQ(folder.read("conv/a.itn"), "489355|5237187|Amsterdam|2\r\n");
    EXPECT_EQ(folder.read("conv/k.itn"), "-598450|3738910|Sevilla|0\r\n");
    EXPECT_NE(folder.read("conv/r.gpx").find("<wpt lat=\"41.90000\" lon=\"12.50000\">"), std::string::npos);
    // Overwritten by the third run: written by the program, not the file it started as.
    EXPECT_NE(folder.read("conv/b.gpx"), Gpx);
    EXPECT_NE(folder.read("conv/b.gpx").find("<name>Madrid</name>"), std::string::npos);
    // notes.doc is skipped in both directions.
    EXPECT_FALSE(folder.exists("conv/notes.itn"));
    EXPECT_FALSE(folder.exists("conv/notes.gpx"));
}

TEST_F(FolderCommandsTest, OpensTheFavoritesWithAndWithoutHomeAndRecentDestinations) {
    // conv has no MapSettings.cfg, so the dialog's button 1 stays disabled and nothing opens.
    EXPECT_EQ(Run("fill 6021 folder=conv press=1\ncommand 1002\n"  // no MapSettings.cfg there
                  "fill 6021 folder=dev press=1\ncommand 1002\nstate\ndump\n"
                  "fill 6021 5000=1 press=1\ncommand 1002\ndump\n"  // the folder is remembered
                  "save\n"),
              "error: button 1 is disabled\n"
              "modified=0 title=Favorites - Wayloom baseRow=0 baseRowInserted=0 undo=0 redo=0 rows=1\n"
              "0\tCasa Pepe\t4.89355\t52.37187\t2\t1\t\t*\n"
              "0\tCasa Pepe@Favorito\t4.89355\t52.37187\t2\t1\t\t*\n"
              "1\tOficina@Casa\t-3.70380\t40.41680\t2\t2\t1483.1  km\t-\n"
              "2\tPlaya@Destino reciente\t0.00000\t0.00000\t2\t3\t4514.8  km\t-\n"
              "dialog: Guardar Como\n"
              "note: no path for this dialog, cancelled\n");
}

TEST_F(FolderCommandsTest, AFillCanSaveAPictureOfTheBrowser) {
    // The picture is written even though the browser is cancelled, while a folder that does not
    // exist is reported as an error.
    EXPECT_EQ(Run("fill 6020 folder=conv screenshot=browser.png press=2\ncommand 1007\n"
                  "fill 6020 folder=nowhere press=2\ncommand 1007\n"),
              "error: no folder nowhere\n");
    const QImage picture(QString::fromStdString(folder.file("browser.png")));
    EXPECT_FALSE(picture.isNull());
}

}  // namespace
}  // namespace wayloom

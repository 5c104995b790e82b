// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the wayloom-convert program on files in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/map_settings.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::ProgramOutcome;
using test::TempFolder;

class ConvertTest : public testing::Test {
protected:
    // Runs the program in the temporary folder with the arguments (each quoted by the caller where needed),
    // without a profile: --sheet asks no routing host.
    ProgramOutcome Run(const std::string& arguments) {
        return test::RunProgram(folder, WAYLOOM_CONVERT, arguments, "XDG_CONFIG_HOME='" + folder.file("config") + "'");
    }

    TempFolder folder;
};

TEST_F(ConvertTest, Help) {
    const ProgramOutcome outcome = Run("--help");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("Usage:"));
    EXPECT_EQ(outcome.err, "");
}

TEST_F(ConvertTest, Version) {
    const ProgramOutcome outcome = Run("--version");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "wayloom-convert " WAYLOOM_VERSION "\n");
}

// One line naming what was wrong, then the synopsis alone.
TEST_F(ConvertTest, UsageErrorsSayWhatWasWrong) {
    const std::string help = Run("--help").out;
    const std::string synopsis = help.substr(0, help.find("\n\n") + 1);
    ASSERT_TRUE(synopsis.starts_with("Usage:\n")) << synopsis;
    const struct {
        const char* arguments;
        const char* error;
    } cases[] = {
        {"", "INPUT and OUTPUT expected"},
        {"a.itn", "INPUT and OUTPUT expected"},
        {"a.itn b.csv c.csv", "one INPUT and one OUTPUT expected"},
        {"a.itn b.csv --frob", "unknown option: --frob"},
        {"a.itn b.csv -x", "unknown option: -x"},
        {"a.itn b.csv --encoding latin1", "unknown encoding: latin1"},
        {"a.itn b.csv --encoding", "--encoding needs a value"},
        {"a.itn b.csv --as kml --as gpx", "--as given twice"},
        {"a.itn - --as gpz", "unknown kind: gpz"},
        {"a.itn - --as gpi", "unknown kind: gpi"},  // no writer
        {"- b.itn --from dat", "unknown kind: dat"},
        {"- b.itn", "- as INPUT needs --from KIND"},
        {"--folder .", "--folder needs --to KIND"},
        {"--folder . --to doc", "unknown kind: doc"},
        {"--folder . --to csv", "unknown kind: csv"},
        {"--folder . --to itn --overwrite --keep", "--overwrite and --keep exclude each other"},
        {"--folder . --to itn a.itn", "--folder takes no INPUT or OUTPUT: a.itn"},
        {"--folder . --to itn --check-name", "--folder takes only --to, --overwrite or --keep"},
        {"--dump", "--dump takes one INPUT"},
        {"--dump a.itn b.itn", "--dump takes one INPUT"},
        {"--dump a.itn --as kml", "--dump writes no OUTPUT: no --encoding or --as"},
        {"a.itn b.csv --keep", "--overwrite and --keep go with --folder"},
        {"a.itn b.csv --to kml", "--to goes with --folder"},
        {"--sheet", "--sheet takes one INPUT"},
        {"--sheet a.itn b.csv", "--sheet takes one INPUT"},
        {"--sheet a.itn --as csv",
         "--sheet takes only INPUT, --from, --check-name, --favorites-all, --depart, --stop, --speed and --offline"},
        {"a.itn b.csv --stop 5", "--depart, --stop, --speed and --offline go with --sheet"},
        {"--dump a.itn --offline", "--depart, --stop, --speed and --offline go with --sheet"},
        {"--sheet a.itn --depart 2026-06-15", "--depart needs \"YYYY-MM-DD HH:MM\": 2026-06-15"},
        {"--sheet a.itn --depart '2026-02-30 10:00'", "--depart needs \"YYYY-MM-DD HH:MM\": 2026-02-30 10:00"},
        {"--sheet a.itn --stop -3", "--stop is 0 to 1440 minutes: -3"},
        {"--sheet a.itn --stop 1.5", "--stop is 0 to 1440 minutes: 1.5"},
        {"--sheet a.itn --speed 2", "--speed is 5 to 250 km/h: 2"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_EQ(outcome.err, std::string("wayloom-convert: ") + c.error + "\n" + synopsis) << c.arguments;
        EXPECT_EQ(outcome.out, "") << c.arguments;
    }
}

TEST_F(ConvertTest, ConvertsByTheExtensions) {
    folder.write("r.itn", "489355|5237187|\xC1vila|2\r\n-370380|18012345|Madrid|0\r\n");
    const struct {
        const char* arguments;
        const char* output;
        std::string bytes;
    } cases[] = {
        {"r.itn r.csv", "r.csv", "4.89355,52.37187,\xC1vila,2\r\n-3.70380,,Madrid,0\r\n"},
        {"r.itn r.asc --encoding utf8", "r.asc", "\xEF\xBB\xBF" "4.89355,52.37187,\"\xC3\x81vila\",2\r\n-3.70380,,\"Madrid\",0\r\n"},
        {"r.itn r.dat --encoding ansi", "r.dat", "\xC1vila\t4.89355\t52.37187\t2\r\nMadrid\t-3.70380\t\t0\r\n"},
        {"r.itn copy.gpi", "copy.itn", "489355|5237187|\xC1vila|2\r\n-370380|18012345|Madrid|0\r\n"},
        {"r.dat back.itn", "back.itn", "489355|5237187|\xC1vila|2\r\n-370380|18012345|Madrid|0\r\n"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments << outcome.err;
        EXPECT_EQ(folder.read(c.output), c.bytes) << c.arguments;
        EXPECT_EQ(outcome.err, "") << c.arguments;
    }
    EXPECT_EQ(Run("r.itn r.txt --encoding unicode").status, 0);
    EXPECT_EQ(folder.read("r.txt").substr(0, 4), std::string("\xFF\xFE\xC1\0", 4));
    EXPECT_FALSE(folder.exists("copy.gpi"));
}

// Without a routing host in the profile every leg is an estimate at the average speed; the CSV is the sheet's.
TEST_F(ConvertTest, SheetPrintsTheLegsAsEstimatesWithTheirTimes) {
    // One degree of latitude apart: 111.3 km, at 90 km/h 1 h 14 min.
    folder.write("r.itn", "-300000|4000000|Casa|2\r\n-300000|4100000|Norte|2\r\n|4200000|Sin longitud|0\r\n");
    ProgramOutcome outcome = Run("--sheet r.itn --depart '2026-06-15 23:30' --stop 20 --speed 90");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out,
              "Desde,Hasta,Distancia (km),Tiempo,Distancia acumulada (km),Tiempo acumulado,Llegada,Parada (min),Salida,Cifras\r\n"
              "Casa,Norte,111.3,1:14,111.3,1:14,2026-06-16 00:44,20,2026-06-16 01:04,estimadas\r\n"
              "Norte,Sin longitud,0.0,0:00,111.3,1:14,2026-06-16 01:04,,,sin coordenadas\r\n"
              "Total,,111.3,1:14,,,2026-06-16 01:04,20,,\r\n");
    EXPECT_EQ(outcome.err,
              "≈ Estimación: distancia en línea recta y tiempo a la velocidad media.\n"
              "Las etapas con un ITN sin coordenadas cuentan 0.\n");
    // The defaults: 60 km/h, 15 minutes at a destination, from the next full hour.
    outcome = Run("--sheet r.itn");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("Casa,Norte,111.3,1:51,111.3,1:51,"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find(",15,"), std::string::npos) << outcome.out;
    // An INPUT that cannot be read: its message, no sheet.
    outcome = Run("--sheet missing.itn");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err, "");
}

TEST_F(ConvertTest, DumpPrintsTheRowsAsTheTableShowsThem) {
    folder.write("d.csv", "4.89355,52.37187,Amsterdam\n;comment\n,-33.8688,Sin longitud,1\n");
    const ProgramOutcome outcome = Run("--dump d.csv");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Amsterdam\t4.89355\t52.37187\t2\nSin longitud\t\t-33.86880\t1\n");
}

TEST_F(ConvertTest, FailedReadPrintsTheRowsReadThenTheMessage) {
    folder.write("cut.itn", "489355|5237187|Amsterdam|2\r\n1|1");
    const ProgramOutcome outcome = Run("--dump cut.itn");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "Amsterdam\t4.89355\t52.37187\t2\n");
    EXPECT_EQ(outcome.err, "El contenido del archivo es incorrecto\n\ncut.itn\n");
    const ProgramOutcome converting = Run("cut.itn out.csv");
    EXPECT_EQ(converting.status, 1);
    EXPECT_FALSE(folder.exists("out.csv"));

    // A zero byte between placemarks is a failed read too, not the end of the file.
    const std::string placemark = "<Placemark><name>P</name><Point><coordinates>1,2</coordinates></Point></Placemark>";
    folder.write("zero.kml", "<kml><Document>" + placemark + '\0' + placemark + placemark + "</Document></kml>");
    const ProgramOutcome zero = Run("--dump zero.kml");
    EXPECT_EQ(zero.status, 1);
    EXPECT_EQ(zero.out, "P\t1.00000\t2.00000\t0\n");
    EXPECT_EQ(zero.err, "El contenido del archivo es incorrecto\n\nzero.kml\n");
    EXPECT_EQ(Run("zero.kml zero.itn").status, 1);
    EXPECT_FALSE(folder.exists("zero.itn"));
}

// A FIFO as INPUT or OUTPUT is refused at once instead of waiting for the other end.
TEST_F(ConvertTest, AFifoIsNeitherReadNorWritten) {
    ASSERT_EQ(mkfifo(folder.file("pipe.csv").c_str(), 0600), 0);
    folder.write("r.itn", "1|1|A|2\r\n");
    const ProgramOutcome reading = Run("pipe.csv out.itn");
    EXPECT_EQ(reading.status, 1);
    EXPECT_EQ(reading.err, "No se puede leer el archivo\n\npipe.csv\n");
    EXPECT_EQ(Run("--dump pipe.csv").err, "No se puede leer el archivo\n\npipe.csv\n");
    const ProgramOutcome writing = Run("r.itn pipe.csv");
    EXPECT_EQ(writing.status, 1);
    EXPECT_EQ(writing.err, "No se puede guardar el archivo\n\npipe.csv\n");
}

TEST_F(ConvertTest, MissingInput) {
    const ProgramOutcome outcome = Run("missing.itn out.csv");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "No se puede abrir el archivo\n\nmissing.itn\n");
}

TEST_F(ConvertTest, CheckNameDropsDuplicates) {
    folder.write("dup.itn", "100000|100000|Casa|2\r\n200000|200000|Casa|2\r\n300000|300000|Otra|2\r\n"
                            "400000|400000|Casa|2\r\n");
    const ProgramOutcome outcome = Run("dup.itn out.itn --check-name");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(folder.read("out.itn"), "100000|100000|Casa|2\r\n300000|300000|Otra|2\r\n");
    EXPECT_EQ(outcome.err, "Eliminados 2 ITNs duplicados\n");
    EXPECT_EQ(Run("dup.itn all.itn").status, 0);
    EXPECT_EQ(folder.read("all.itn"), folder.read("dup.itn"));
}

// Written whole without a question; what the device will not use, or the encoding cannot hold, is
// told afterwards.
TEST_F(ConvertTest, LongItinerariesAreWrittenWithoutAskingAndTheLossesTold) {
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "100000|100000|E" + std::to_string(i) + "|2\r\n";
    folder.write("long.itn", lines);
    const struct {
        const char* arguments;
        const char* err;
    } cases[] = {
        {"long.itn copy.itn",
         "Al guardar el archivo ha cambiado lo siguiente:\n\n"
         "12 entradas más allá de las 48 que usa el dispositivo: E48, E49, E50…\n\ncopy.itn\n"},
        {"long.itn copy.itn --limit 100", ""},
        {"long.itn copy.csv", ""},  // only the device's files have its limit
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments;
        EXPECT_EQ(outcome.err, c.err) << c.arguments;
    }
    EXPECT_EQ(folder.read("copy.itn"), lines);
    EXPECT_EQ(Run("long.itn - --limit 255").err, "");

    // Names Windows-1252 lacks, into ANSI text (streamed, and from --take); not into UTF-8.
    folder.write("names.itn", "\xEF\xBB\xBF" "100000|100000|\xC5\x81\xC3\xB3" "d\xC5\xBA|2\r\n"
                              "100000|100000|K\xC3\xB6ln|2\r\n");
    ProgramOutcome outcome = Run("names.itn names.csv");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "Al guardar el archivo ha cambiado lo siguiente:\n\n"
                           "1 nombres con caracteres que la codificación del archivo no admite (se escriben como ?): "
                           "Łódź\n\nnames.csv\n");
    EXPECT_EQ(folder.read("names.csv"), "1.00000,1.00000,?\xF3" "d?,2\r\n1.00000,1.00000,K\xF6ln,2\r\n");
    EXPECT_EQ(Run("names.itn names.csv --encoding utf8").err, "");
    folder.write("r.gpx", "<gpx><rte><rtept lat=\"1\" lon=\"2\"><name>\xE5\x8C\x97</name></rtept></rte></gpx>");
    EXPECT_NE(Run("r.gpx r.txt --take routes").err.find("codificación del archivo no admite"), std::string::npos);
}

// --split: legs of at most --limit entries after OUTPUT's stem, in OUTPUT's folder.
TEST_F(ConvertTest, SplitWritesLegsAfterTheOutputsName) {
    std::string lines;
    for (int i = 0; i < 130; ++i) lines += "100000|100000|E" + std::to_string(i) + "|0\r\n";
    folder.write("long.itn", lines);
    ASSERT_EQ(mkdir(folder.file("legs").c_str(), 0700), 0);
    folder.write("legs/viaje-02.itn", "old");
    ProgramOutcome outcome = Run("long.itn legs/viaje.itn --split");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    for (const char* name : {"legs/viaje-01.itn", "legs/viaje-02.itn", "legs/viaje-03.itn"})
        EXPECT_TRUE(folder.exists(name)) << name;
    EXPECT_FALSE(folder.exists("legs/viaje.itn"));
    EXPECT_FALSE(folder.exists("legs/viaje-04.itn"));
    // The second leg begins with the entry the first ended with; each ends at a destination.
    EXPECT_EQ(Run("--dump legs/viaje-01.itn").out.substr(0, 3), "E0\t");
    const std::string second = Run("--dump legs/viaje-02.itn").out;
    EXPECT_TRUE(second.starts_with("E47\t1.00000\t1.00000\t0\n")) << second;
    EXPECT_TRUE(second.ends_with("E94\t1.00000\t1.00000\t2\n")) << second;
    EXPECT_EQ(Run("long.itn legs/corto.itn --split --limit 255").status, 0);
    EXPECT_TRUE(folder.exists("legs/corto-01.itn"));
    EXPECT_FALSE(folder.exists("legs/corto-02.itn"));

    const struct {
        const char* arguments;
        const char* error;
    } refused[] = {
        {"long.itn legs/viaje.csv --split", "--split writes itn files: legs/viaje.csv"},
        {"long.itn - --split", "--split writes files: not - as OUTPUT"},
        {"--dump long.itn --split", "--split writes files: not with --dump"},
        {"a.gpx b.itn --split --take routes", "--split goes without --take"},
        {"--folder d --to itn --split", "--folder takes only --to, --overwrite or --keep"},
    };
    for (const auto& c : refused) {
        outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_TRUE(outcome.err.starts_with(std::string("wayloom-convert: ") + c.error + "\nUsage:")) << outcome.err;
    }
}

TEST_F(ConvertTest, ReadOnlyOutputIsNotReplaced) {
    folder.write("r.itn", "1|1|A|2\r\n");
    folder.write("ro.csv", "old");
    chmod(folder.file("ro.csv").c_str(), 0444);
    const ProgramOutcome outcome = Run("r.itn ro.csv");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Archivo de sólo lectura\n\nro.csv\n");
    EXPECT_EQ(folder.read("ro.csv"), "old");
}

// OUTPUT that is INPUT itself, however it is spelled (the same path, another path, a link either way,
// standard input redirected from it), is replaced only when the reading kept all the file holds;
// otherwise it stays as it was, and nothing is left beside it.
TEST_F(ConvertTest, OutputThatIsTheInputIsReplacedOnlyWhenNothingIsLost) {
    const std::string wpt = "<wpt lat=\"40.41680\" lon=\"-3.70380\"><name>Madrid</name></wpt>";
    const std::string placemark = "<Placemark><name>P</name><Point><coordinates>1,2</coordinates></Point></Placemark>";
    const struct {
        const char* name;
        const char* kind;  // for --from
        std::string bytes;
    } files[] = {
        {"route.gpx", "gpx", "<gpx>" + wpt + "<rte><rtept lat=\"1\" lon=\"2\"/></rte></gpx>"},
        {"track.gpx", "gpx", "<gpx>" + wpt + "<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>"},
        {"line.kml", "kml",
         "<kml><Document>" + placemark +
             "<Placemark><name>L</name><LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark>"
             "</Document></kml>"},
        {"area.kml", "kml",
         "<kml><Document>" + placemark +
             "<Placemark><name>A</name><Polygon><outerBoundaryIs><LinearRing><coordinates>1,2 3,4 5,6 1,2"
             "</coordinates></LinearRing></outerBoundaryIs></Polygon></Placemark></Document></kml>"},
        {"extra.csv", "csv", "-3.70380,40.41680,Madrid,2,Capital\r\n"},
    };
    const std::string refused = "La salida es el propio archivo de entrada, que contiene rutas, tracks u otros datos "
                                "que la conversión no conserva; no se reemplaza. Escriba la salida en otro archivo\n\n";
    for (const auto& f : files) {
        const std::string name = f.name;
        ASSERT_EQ(symlink(name.c_str(), folder.file("link-" + name).c_str()), 0);
        const struct {
            std::string arguments;
            std::string named;  // the OUTPUT the message names
        } spellings[] = {
            {name + " " + name, name},
            {name + " ./" + name, "./" + name},
            {name + " link-" + name, "link-" + name},
            {"link-" + name + " " + name, name},
            {"- " + name + " --from " + f.kind + " < " + name, name},
        };
        for (const auto& s : spellings) {
            folder.write(name, f.bytes);
            const ProgramOutcome outcome = Run(s.arguments);
            EXPECT_EQ(outcome.status, 1) << s.arguments;
            EXPECT_EQ(outcome.err, refused + s.named + "\n") << s.arguments;
            EXPECT_EQ(folder.read(name), f.bytes) << s.arguments;
            EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link-" + name))) << s.arguments;
        }
    }
    EXPECT_EQ(folder.names().size(), 2 * std::size(files));  // no temporary file left

    // --take writes the routes or tracks alone: whatever else the file holds would go.
    const ProgramOutcome take = Run("route.gpx ./route.gpx --take routes");
    EXPECT_EQ(take.status, 1);
    EXPECT_EQ(take.err, "La salida es el propio archivo de entrada y --take sólo escribe sus rutas o tracks: se "
                        "perdería el resto del archivo; no se reemplaza. Escriba la salida en otro archivo\n\n"
                        "./route.gpx\n");
    EXPECT_EQ(folder.read("route.gpx"), files[0].bytes);

    // The device's settings file is read for its favourites alone.
    const std::string settings = test::LocationRecord(test::FavoriteRecord, 489355, 5237187, "Casa") + std::string(8, '\0');
    folder.write("MapSettings.cfg", settings);
    const ProgramOutcome favorites = Run("MapSettings.cfg MapSettings.cfg");
    EXPECT_EQ(favorites.status, 1);
    EXPECT_EQ(favorites.err, refused + "MapSettings.cfg\n");
    EXPECT_EQ(folder.read("MapSettings.cfg"), settings);

    // Files read whole are rewritten in place, through a link too.
    const std::string itn = "489355|5237187|\xC1vila|2\r\n-370380|18012345|Madrid|0\r\n";
    folder.write("r.itn", itn);
    ASSERT_EQ(symlink("r.itn", folder.file("link.itn").c_str()), 0);
    folder.write("plain.csv", "-3.70380,40.41680,Madrid,2\r\n");
    for (const char* arguments : {"r.itn r.itn", "r.itn ./r.itn", "r.itn link.itn", "plain.csv plain.csv",
                                  "- r.itn --from itn < r.itn"}) {
        const ProgramOutcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments;
        EXPECT_EQ(outcome.err, "") << arguments;
    }
    EXPECT_EQ(folder.read("r.itn"), itn);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.itn")));
    EXPECT_EQ(folder.read("plain.csv"), "-3.70380,40.41680,Madrid,2\r\n");
}

// The conversion streams, yet speaks as Open followed by Save: a failed read gives its message alone
// and writes nothing, whatever the output; an ITN whose later name needs more than ISO 8859-1 is
// UTF-8 throughout.
TEST_F(ConvertTest, StreamedConversionWritesWhatOpenAndSaveWould) {
    folder.write("cut.itn", "489355|5237187|Amsterdam|2\r\n1|1");
    folder.write("ro.csv", "old");
    chmod(folder.file("ro.csv").c_str(), 0444);
    for (const char* arguments : {"cut.itn -", "cut.itn ro.csv", "cut.itn new.csv"}) {
        const ProgramOutcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments;
        EXPECT_EQ(outcome.out, "") << arguments;
        EXPECT_EQ(outcome.err, "El contenido del archivo es incorrecto\n\ncut.itn\n") << arguments;
    }
    EXPECT_FALSE(folder.exists("new.csv"));
    folder.write("mixed.csv", "\xEF\xBB\xBF" "1,2,\xC3\x81vila\r\n3,4,\xCE\xA9mega\r\n");
    const std::string utf8 = "\xEF\xBB\xBF" "100000|200000|\xC3\x81vila|2\r\n300000|400000|\xCE\xA9mega|2\r\n";
    EXPECT_EQ(Run("mixed.csv -").out, utf8);
    ASSERT_EQ(Run("mixed.csv mixed.itn").status, 0);
    EXPECT_EQ(folder.read("mixed.itn"), utf8);
}

TEST_F(ConvertTest, FavoritesByTheFileName) {
    // A favourite "Casa" and a home record "Oficina", both at 4.89355, 52.37187.
    auto record = [](char type, const std::string& name) {
        std::string bytes("\x04\x00", 2);
        bytes += type;
        bytes += std::string("\x00\x00\x00\x08\x00", 5);
        bytes += std::string("\x8B\x77\x07\x00" "\xC3\xE9\x4F\x00", 8);  // 489355, 5237187
        bytes += std::string("\x08\x00", 2) + std::string(8, '\0');
        bytes += '\x1B';  // o1 = 27: o2 follows
        bytes += '\x1B';  // o2 = 27: n follows
        bytes += static_cast<char>(27 + name.size());
        return bytes + name;
    };
    folder.write("MapSettings.cfg", record('\x03', "Casa") + record('\x04', "Oficina") + std::string(8, '\0'));
    EXPECT_EQ(Run("--dump MapSettings.cfg").out, "Casa\t4.89355\t52.37187\t2\n");
    EXPECT_EQ(Run("--dump MapSettings.cfg --favorites-all").out,
              "Casa@Favorito\t4.89355\t52.37187\t2\nOficina@Casa\t4.89355\t52.37187\t2\n");
}

// Every message of a folder conversion begins with the folder.
TEST_F(ConvertTest, FolderConversion) {
    std::filesystem::create_directory(folder.file("rutas"));
    folder.write("rutas/a.csv", "4.89355,52.37187,Amsterdam\n");
    folder.write("rutas/b.txt", "Madrid\t-3.7038\t40.4168\n");
    folder.write("rutas/c.itn", "100000|200000|C|2\r\n");
    ProgramOutcome outcome = Run("--folder rutas --to itn");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "rutas: Convertidos 2 ficheros\n");
    EXPECT_EQ(folder.read("rutas/b.itn"), "-370380|4041680|Madrid|2\r\n");

    outcome = Run("--folder rutas --to itn");  // a.itn exists: the run stops as "Cancelar" would
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "rutas: Convertidos 0 ficheros\n");
    outcome = Run("--folder rutas --to itn --keep");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "rutas: Convertidos 0 ficheros\n");
    outcome = Run("--folder rutas --to itn --overwrite");
    EXPECT_EQ(outcome.err, "rutas: Convertidos 2 ficheros\n");

    outcome = Run("--folder rutas --to txt-utf8");  // a.itn, b.itn, c.itn
    EXPECT_EQ(outcome.status, 1);  // b.txt exists
    outcome = Run("--folder rutas --to poi-unicode");
    EXPECT_EQ(outcome.err, "rutas: Convertidos 3 ficheros\n");
    EXPECT_EQ(folder.read("rutas/c.poi").substr(0, 4), std::string("\xFF\xFE" "1\0", 4));

    outcome = Run("--folder nowhere --to itn");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "nowhere: Estructura del disco es incorrecto\nNo se puede finalizar la operación de archivo\n");
}

// With --overwrite, outputs that are links or read-only are still not replaced, and a FIFO named
// like a source does not stop the run: each is named, the rest converts, the status says not all was.
TEST_F(ConvertTest, FolderConversionPassesOverLinksReadOnlyOutputsAndFifos) {
    std::filesystem::create_directory(folder.file("rutas"));
    folder.write("mine.itn", "kept");
    chmod(folder.file("mine.itn").c_str(), 0444);
    ASSERT_EQ(symlink("../mine.itn", folder.file("rutas/a.itn").c_str()), 0);
    folder.write("rutas/a.csv", "4.89355,52.37187,Amsterdam\n");
    folder.write("rutas/b.csv", "1,2,B\n");
    folder.write("rutas/b.itn", "old b");
    chmod(folder.file("rutas/b.itn").c_str(), 0444);
    ASSERT_EQ(mkfifo(folder.file("rutas/c.gpx").c_str(), 0600), 0);
    folder.write("rutas/d.txt", "Madrid\t-3.7038\t40.4168\n");
    const ProgramOutcome outcome = Run("--folder rutas --to itn --overwrite");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "rutas: Convertidos 1 ficheros\n\nArchivos omitidos:\n"
              "a.csv: el destino a.itn es un enlace y no se reemplaza\n"
              "b.csv: el destino b.itn es de sólo lectura y no se reemplaza\n"
              "c.gpx: no es un archivo normal y no se lee\n");
    EXPECT_EQ(folder.read("rutas/d.itn"), "-370380|4041680|Madrid|2\r\n");
    EXPECT_EQ(folder.read("mine.itn"), "kept");
    EXPECT_EQ(folder.read("rutas/b.itn"), "old b");
    struct stat info;
    ASSERT_EQ(stat(folder.file("mine.itn").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
}

// --keep keeps every existing output, a read-only one too: only what is no file of its own (a link, a
// FIFO) is named as passed over, and only that makes the status 1.
TEST_F(ConvertTest, KeepKeepsReadOnlyOutputsWithoutAWord) {
    const std::string passedOver = "rutas: Convertidos 0 ficheros\n\nArchivos omitidos:\n";
    const struct {
        const char* output;
        int status;
        std::string err;
    } cases[] = {
        {"writable", 0, "rutas: Convertidos 0 ficheros\n"},
        {"read-only", 0, "rutas: Convertidos 0 ficheros\n"},
        {"link", 1, passedOver + "a.csv: el destino a.itn es un enlace y no se reemplaza\n"},
        {"fifo", 1, passedOver + "a.csv: el destino a.itn no es un archivo normal y no se reemplaza\n"},
    };
    folder.write("mine.itn", "mine");
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder.file("rutas"));
        std::filesystem::create_directory(folder.file("rutas"));
        folder.write("rutas/a.csv", "4.89355,52.37187,Amsterdam\n");
        const std::string output = folder.file("rutas/a.itn");
        const std::string kind = c.output;
        const bool file = kind == "writable" || kind == "read-only";
        if (file) folder.write("rutas/a.itn", "old");
        if (kind == "read-only") chmod(output.c_str(), 0444);
        if (kind == "link") {
            ASSERT_EQ(symlink("../mine.itn", output.c_str()), 0);
        }
        if (kind == "fifo") {
            ASSERT_EQ(mkfifo(output.c_str(), 0600), 0);
        }
        const ProgramOutcome outcome = Run("--folder rutas --to itn --keep");
        EXPECT_EQ(outcome.status, c.status) << kind;
        EXPECT_EQ(outcome.err, c.err) << kind;
        if (file) {
            EXPECT_EQ(folder.read("rutas/a.itn"), "old") << kind;
        }
    }
    EXPECT_EQ(folder.read("mine.itn"), "mine");
}

// "-" as OUTPUT writes the bytes a file of the --as kind would hold (itn without it); "-" as INPUT
// reads what --from says. Messages name standard input "-"; nothing is left in the folder.
TEST_F(ConvertTest, StandardStreams) {
    folder.write("r.itn", "489355|5237187|\xC1vila|2\r\n-370380|18012345|Madrid|0\r\n");
    ASSERT_EQ(Run("r.itn r.gpx").status, 0);
    ASSERT_EQ(Run("r.itn r.txt --encoding unicode").status, 0);
    ASSERT_EQ(Run("r.gpx g.csv").status, 0);
    ASSERT_EQ(Run("r.gpx g.itn").status, 0);
    const struct {
        const char* arguments;
        std::string out;
    } cases[] = {
        {"r.itn -", folder.read("r.itn")},
        {"r.itn - --as gpx", folder.read("r.gpx")},
        {"r.itn - --as txt --encoding unicode", folder.read("r.txt")},  // UTF-16 with zero bytes, unchanged
        {"- - --from itn < r.itn", folder.read("r.itn")},
        {"- - --from gpx --as csv < r.gpx", folder.read("g.csv")},
        {"- - --from txt < r.txt", folder.read("r.itn")},
        {"--dump - --from itn < r.itn", "\xC3\x81vila\t4.89355\t52.37187\t2\nMadrid\t-3.70380\t\t0\n"},
        // --from and --as also name the kinds of files whatever their names.
        {"r.txt - --from txt --as itn", folder.read("r.itn")},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments;
        EXPECT_EQ(outcome.out, c.out) << c.arguments;
        EXPECT_EQ(outcome.err, "") << c.arguments;
    }
    EXPECT_EQ(Run("- copy.itn --from gpx < r.gpx").status, 0);
    EXPECT_EQ(folder.read("copy.itn"), folder.read("g.itn"));
    EXPECT_EQ(Run("r.itn copy.dat --as gpx").status, 0);
    EXPECT_EQ(folder.read("copy.dat"), folder.read("r.gpx"));

    folder.write("cut.itn", "489355|5237187|Amsterdam|2\r\n1|1");
    const ProgramOutcome cut = Run("- out.itn --from itn < cut.itn");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "El contenido del archivo es incorrecto\n\n-\n");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"copy.dat", "copy.itn", "cut.itn", "g.csv", "g.itn", "r.gpx",
                                                        "r.itn", "r.txt"}));
}

// The standard streams are spooled in TMPDIR; one that cannot hold the spool is named in the message.
TEST_F(ConvertTest, StandardStreamsAreSpooledInTmpdir) {
    folder.write("r.itn", "489355|5237187|Amsterdam|2\r\n");
    std::filesystem::create_directory(folder.file("spool"));
    const std::string missing = folder.file("missing");
    const struct {
        const char* arguments;
        std::string tmpdir;
        int status;
        std::string err;
    } cases[] = {
        {"- copy.itn --from itn < r.itn", folder.file("spool"), 0, ""},
        {"r.itn -", folder.file("spool"), 0, ""},
        {"- copy.itn --from itn < r.itn", missing, 1,
         "No se puede copiar la entrada estándar en la carpeta temporal\n\n" + missing + "\n"},
        {"r.itn -", missing, 1, "No se puede preparar la salida estándar en la carpeta temporal\n\n" + missing + "\n"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = test::RunProgram(folder, WAYLOOM_CONVERT, c.arguments, "TMPDIR='" + c.tmpdir + "'");
        EXPECT_EQ(outcome.status, c.status) << c.arguments << " " << c.tmpdir;
        EXPECT_EQ(outcome.err, c.err) << c.arguments << " " << c.tmpdir;
        EXPECT_EQ(outcome.out, c.status == 0 && c.arguments[0] == 'r' ? folder.read("r.itn") : "") << c.arguments;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("spool")));
}

// A reader that stops reading: the converter reports the failed write instead of dying of SIGPIPE.
TEST_F(ConvertTest, ClosedStandardOutput) {
    std::string lines;
    for (int i = 0; i < 40000; ++i) lines += "100000|100000|Entrada " + std::to_string(i) + "|2\r\n";
    folder.write("big.itn", lines);
    // More than a pipe holds; head takes one byte and leaves.
    const std::string command = "cd '" + folder.path().string() + "' && ('" WAYLOOM_CONVERT
                                "' big.itn - 2> .stderr; echo $? > .status) | head -c 1 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.read(".status"), "1\n");
    EXPECT_EQ(folder.read(".stderr"), "Acceso denegado al disco\nNo se puede guardar el archivo\n\n-\n");
}

// A GPX or KML file with only routes or tracks converts to an empty itinerary, with a note.
TEST_F(ConvertTest, RouteOrTrackOnlyNote) {
    const std::string note = "El archivo no contiene ITNs: sólo rutas o tracks (--take routes o --take tracks)\n";
    folder.write("trk.gpx", "<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"></trkpt></trkseg></trk></gpx>");
    folder.write("line.kml", "<kml><Placemark><name>L</name><LineString><coordinates>1,2 3,4</coordinates>"
                             "</LineString></Placemark></kml>");
    ProgramOutcome outcome = Run("trk.gpx out.itn");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, note);
    EXPECT_TRUE(folder.exists("out.itn"));
    EXPECT_EQ(folder.read("out.itn"), "");
    outcome = Run("--dump line.kml");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, note);
}

// --take: a GPX or KML file's routes or tracks as entries, with notes for what was passed over.
TEST_F(ConvertTest, TakeRoutesOrTracks) {
    folder.write("mixed.gpx", "<gpx><wpt lat=\"9\" lon=\"9\"><name>W</name></wpt>"
                              "<rte><name>Costa</name><rtept lat=\"40.1\" lon=\"-3.2\"/><rtept lat=\"x\" lon=\"1\"/>"
                              "<rtept lat=\"40.2\" lon=\"-3.3\"><name>Faro</name></rtept></rte>"
                              "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"/><trkpt lat=\"1.5\" lon=\"1.2\"/></trkseg></trk>"
                              "<trk><trkseg><trkpt lat=\"2\" lon=\"2\"/></trkseg></trk></gpx>");
    folder.write("line.kml", "<kml><Placemark><name>L</name><LineString><coordinates>1,2 3,4</coordinates>"
                             "</LineString></Placemark></kml>");
    const std::string passedOver = "Omitidos 1 puntos de ruta o track con coordenadas ilegibles o fuera de rango\n";
    ProgramOutcome outcome = Run("--dump mixed.gpx --take routes");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Costa - 01\t-3.20000\t40.10000\t0\nFaro\t-3.30000\t40.20000\t2\n");
    EXPECT_EQ(outcome.err, passedOver);
    // Every track joined into one line, thinned to N: the ends stay.
    outcome = Run("--dump mixed.gpx --take tracks:2");
    EXPECT_EQ(outcome.out, "Track 1 - 01\t1.00000\t1.00000\t0\nTrack 1 - 02\t2.00000\t2.00000\t2\n");
    outcome = Run("line.kml out.itn --take tracks");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(Run("--dump out.itn").out, "L - 01\t1.00000\t2.00000\t0\nL - 02\t3.00000\t4.00000\t2\n");
    // The default stays the waypoints, streamed.
    EXPECT_EQ(Run("--dump mixed.gpx").out, "W\t9.00000\t9.00000\t0\n");
    outcome = Run("--dump line.kml --take routes");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "El archivo no contiene puntos de ruta\n");
    folder.write("cut.gpx", "<gpx><rte><rtept lat=\"1\" lon=\"2\"/>");
    outcome = Run("cut.gpx out2.itn --take routes");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "El contenido del archivo es incorrecto\n\ncut.gpx\n");
    EXPECT_FALSE(folder.exists("out2.itn"));
    // --as gpx-route writes one route, which --take routes gives back in the same order, names and
    // marks, but for the first point: a route starts at a via point, a destination; a waypoint
    // reading of it finds no waypoint.
    ASSERT_EQ(Run("mixed.gpx route.gpx --take routes --as gpx-route").status, 0);
    EXPECT_NE(folder.read("route.gpx").find("<rte>\r\n<rtept lat=\"40.10000\" lon=\"-3.20000\">"), std::string::npos);
    EXPECT_EQ(Run("--dump route.gpx --take routes").out, "Costa - 01\t-3.20000\t40.10000\t2\nFaro\t-3.30000\t40.20000\t2\n");
    EXPECT_EQ(Run("--dump route.gpx").out, "");

    const struct {
        const char* arguments;
        const char* error;
    } refused[] = {
        {"a.gpx b.itn --take rutas", "--take needs waypoints, routes or tracks[:N] with N from 2 to 1000: rutas"},
        {"a.gpx b.itn --take tracks:1", "--take needs waypoints, routes or tracks[:N] with N from 2 to 1000: tracks:1"},
        {"a.gpx b.itn --take tracks:1001", "--take needs waypoints, routes or tracks[:N] with N from 2 to 1000: tracks:1001"},
        {"a.gpx b.itn --take tracks:", "--take needs waypoints, routes or tracks[:N] with N from 2 to 1000: tracks:"},
        {"a.csv b.itn --take routes", "--take routes needs a gpx or kml INPUT"},
        {"a.gpx b.itn --take routes --check-name", "--take routes goes without --check-name"},
        {"--folder d --to itn --take routes", "--folder takes only --to, --overwrite or --keep"},
    };
    for (const auto& c : refused) {
        outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_TRUE(outcome.err.starts_with(std::string("wayloom-convert: ") + c.error + "\nUsage:")) << outcome.err;
    }
}

// --limit: the device's itinerary limit, which is also what --take tracks gives without a count.
TEST_F(ConvertTest, LimitIsTheDevicesAndTheTracksDefault) {
    std::string gpx = "<gpx><trk><trkseg>";
    for (int i = 0; i < 300; ++i)
        gpx += "<trkpt lat=\"" + std::to_string(40 + i * 0.001 + (i % 2) * 0.0004) + "\" lon=\"" +
               std::to_string(-3 + i * 0.001) + "\"/>";
    folder.write("track.gpx", gpx + "</trkseg></trk></gpx>");
    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    const struct {
        const char* limit;
        long entries;
    } cases[] = {{"", 48}, {"--limit 48", 48}, {"--limit 100", 100}, {"--limit 255", 255}};
    for (const auto& c : cases) {
        const ProgramOutcome outcome = Run(std::string("--dump track.gpx --take tracks ") + c.limit);
        EXPECT_EQ(outcome.status, 0) << c.limit;
        EXPECT_EQ(lines(outcome.out), c.entries) << c.limit;
    }
    EXPECT_EQ(lines(Run("--dump track.gpx --take tracks:20 --limit 100").out), 20);  // a count given stays

    const struct {
        const char* arguments;
        const char* error;
    } refused[] = {
        {"a.itn b.itn --limit 99", "--limit is 48, 100 or 255: 99"},
        {"a.itn b.itn --limit x", "--limit is 48, 100 or 255: x"},
        {"a.itn b.itn --limit", "--limit needs a value"},
        {"--folder d --to itn --limit 100", "--folder takes only --to, --overwrite or --keep"},
    };
    for (const auto& c : refused) {
        const ProgramOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_TRUE(outcome.err.starts_with(std::string("wayloom-convert: ") + c.error + "\nUsage:")) << outcome.err;
    }
}

}  // namespace
}  // namespace wayloom

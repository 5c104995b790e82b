// SPDX-License-Identifier: GPL-3.0-or-later
// The batch mode, and through it the file commands as the window runs them.
#include "ui/program.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "support/program_run.h"
#include "support/temp_folder.h"
#include "batch_fixture.h"
#include "support/clipboard_bytes.h"

namespace wayloom {
namespace {

using test::BatchTest;

// One line of an ITN file, with the name and mark as written and the coordinates as integers.
struct Entry {
    std::string name;
    int lng;  // 1e-5 degree
    int lat;
    // Mark number, written as the fourth field.
    int mark;
};

// Writes each entry as lng|lat|name|mark| with CRLF; for example, Casa gives
// "412345|4012345|Casa|2|\r\n".
std::string Itn(const std::vector<Entry>& entries) {
    std::string bytes;
    for (const Entry& e : entries)
        bytes += std::to_string(e.lng) + "|" + std::to_string(e.lat) + "|" + e.name + "|" + std::to_string(e.mark) + "|\r\n";
    return bytes;
}

// Casa comes first and, per the state lines, becomes base row 0 when the file is opened.
const std::vector<Entry> ThreeCities = {
    {"Casa", 412345, 4012345, 2}, {"Madrid", -370000, 4041000, 2}, {"Barcelona", 200000, 4100000, 0}};


TEST_F(BatchTest, TitleAndStateFollowTheDocument) {
    folder.write("ruta.itn", Itn(ThreeCities));
    int code = -1;
    // The blank line and the '#' line produce nothing; the import appends the same three rows,
    // giving six rows, one undo step and a '*' in the title.
    EXPECT_EQ(Run("# a new document, then a file\n"
                  "\n"
                  "state\n"
                  "open ruta.itn\n"
                  "state\n"
                  "import ruta.itn\n"
                  "state\n",
                  &code),
              "modified=0 title=Sin titulo - Wayloom baseRow=-1 baseRowInserted=0 undo=0 redo=0 rows=0\n"
              "dialog: Abrir\n"
              "modified=0 title=ruta - Wayloom baseRow=0 baseRowInserted=0 undo=0 redo=0 rows=3\n"
              "dialog: Importar\n"
              "modified=1 title=ruta* - Wayloom baseRow=0 baseRowInserted=0 undo=1 redo=0 rows=6\n");
    // No line failed, so the status is 0.
    EXPECT_EQ(code, 0);
}

TEST_F(BatchTest, DumpShowsTheCellsAndTheSelection) {
    folder.write("ruta.itn", Itn(ThreeCities));
    // select takes a comma list; each dump line gives row, name, lng, lat, mark, Orden and
    // distance, with '*' for a selected row and '-' otherwise, and the base row has an empty
    // distance.
    EXPECT_EQ(Run("open ruta.itn\nselect 2,1\ndump\nselect none\ndump\n"),
              "dialog: Abrir\n"
              "0\tCasa\t4.12345\t40.12345\t2\t1\t\t-\n"
              "1\tMadrid\t-3.70000\t40.41000\t2\t2\t665.1  km\t*\n"
              "2\tBarcelona\t2.00000\t41.00000\t0\t3\t485.4  km\t*\n"
              "0\tCasa\t4.12345\t40.12345\t2\t1\t\t-\n"
              "1\tMadrid\t-3.70000\t40.41000\t2\t2\t665.1  km\t-\n"
              "2\tBarcelona\t2.00000\t41.00000\t0\t3\t485.4  km\t-\n");
}

TEST_F(BatchTest, AFailedOpenLeavesAnUntitledDocument) {
    folder.write("ruta.itn", Itn(ThreeCities));
    // answer 7 is queued for the save prompt; the failed open's message then finds no queued
    // answer and takes its default 1.
    const std::string missing = folder.file("falta.itn");
    // From a modified document: the save prompt (answered No), the failure, then a new document.
    EXPECT_EQ(Run("import ruta.itn\nanswer 7\nopen falta.itn\nstate\n"),
              "dialog: Importar\n"
              "message: Guarda el archivo actual?\\n\\nSin titulo\n"
              "dialog: Abrir\n"
              "message: No se puede abrir el archivo\\n\\nfalta.itn\n"
              "note: no answer queued, default 1\n"
              "error: open failed: falta.itn\n"
              "modified=0 title=Sin titulo - Wayloom baseRow=-1 baseRowInserted=0 undo=0 redo=0 rows=0\n");
}

TEST_F(BatchTest, CancelInTheSavePromptKeepsTheDocument) {
    folder.write("ruta.itn", Itn(ThreeCities));
    // answer 2 goes to the save prompt and stops the new document, so the imported rows and the
    // modified state remain.
    EXPECT_EQ(Run("import ruta.itn\nanswer 2\nnew\nstate\n"),
              "dialog: Importar\n"
              "message: Guarda el archivo actual?\\n\\nSin titulo\n"
              "modified=1 title=Sin titulo* - Wayloom baseRow=-1 baseRowInserted=0 undo=1 redo=0 rows=3\n");
}

TEST_F(BatchTest, SavingOverAFileWithATrackAsksAndNoKeepsItByteForByte) {
    const std::string gpx = "<gpx><wpt lat=\"40.41680\" lon=\"-3.70380\"><name>Madrid</name></wpt>"
                            "<trk><trkseg><trkpt lat=\"40.4\" lon=\"-3.7\"/></trkseg></trk></gpx>";
    folder.write("viaje.gpx", gpx);
    // The warning shown before overwriting a file that holds data the program does not keep.
    const std::string question =
        "message: El archivo contiene rutas, tracks u otros datos que Wayloom no conserva; se perderán al "
        "guardar. ¿Desea guardar de todos modos?\n";
    // A save the user declined did not happen: the script's line fails.
    EXPECT_EQ(Run("open viaje.gpx\nedit 0 0 Sol\nsave\nstate\n"),
              "dialog: Abrir\n" + question + "note: no answer queued, default 7\nerror: save failed: viaje.gpx\n"
              "modified=1 title=viaje* - Wayloom baseRow=0 baseRowInserted=0 undo=1 redo=0 rows=1\n");
    // The declined save left the file exactly as written.
    EXPECT_EQ(folder.read("viaje.gpx"), gpx);
    // answer 6 accepts the warning; the second save that follows shows no further question.
    EXPECT_EQ(Run("open viaje.gpx\nedit 0 0 Sol\nanswer 6\nsave\nsave\nstate\n"),
              "dialog: Abrir\n" + question +
                  "modified=0 title=viaje - Wayloom baseRow=0 baseRowInserted=0 undo=1 redo=0 rows=1\n");
    // The accepted save wrote the new name into the GPX.
    EXPECT_NE(folder.read("viaje.gpx").find("<name>Sol</name>"), std::string::npos);
}

TEST_F(BatchTest, AnyOtherExtensionOpensAsTabText) {
    // Tab-separated name, lng and lat lines with CRLF, which is how a file with an unknown
    // extension is read.
    folder.write("ROUTE.DAT", "Casa\t4.5\t40.25\r\nFaro\t-8.1\t43.75\r\n");
    EXPECT_EQ(Run("open ROUTE.DAT\ndump\nstate\n"),
              "dialog: Abrir\n"
              "0\tCasa\t4.50000\t40.25000\t2\t1\t\t*\n"
              "1\tFaro\t-8.10000\t43.75000\t2\t2\t1111.4  km\t-\n"
              "modified=0 title=ROUTE - Wayloom baseRow=0 baseRowInserted=0 undo=0 redo=0 rows=2\n");
}

TEST_F(BatchTest, GpiTypedInSaveAsWritesItn) {
    folder.write("ruta.itn", Itn(ThreeCities));
    // A .gpi name typed in save-as is written as .itn under the same base name, and the title
    // follows it.
    EXPECT_EQ(Run("open ruta.itn\nsave-as copia.gpi\nstate\n"),
              "dialog: Abrir\n"
              "dialog: Guardar Como\n"
              "modified=0 title=copia - Wayloom baseRow=0 baseRowInserted=0 undo=0 redo=0 rows=3\n");
    EXPECT_TRUE(folder.exists("copia.itn"));
    EXPECT_FALSE(folder.exists("copia.gpi"));
    // The written lines carry no trailing '|', unlike the ones the Itn helper builds.
    EXPECT_EQ(folder.read("copia.itn"),
              "412345|4012345|Casa|2\r\n-370000|4041000|Madrid|2\r\n200000|4100000|Barcelona|0\r\n");
}

TEST_F(BatchTest, SaveAsAndExportTakeTheEncoding) {
    folder.write("ruta.itn", Itn(ThreeCities));
    // The word after each file name picks the encoding; the export writes only the rows that are
    // selected.
    Run("open ruta.itn\nsave-as ruta.csv utf8\nselect 1\nexport uno.txt unicode\n");
    const std::string csv = folder.read("ruta.csv");
    EXPECT_NE(csv.find("Madrid"), std::string::npos);
    const std::string txt = folder.read("uno.txt");
    ASSERT_GE(txt.size(), 2u);
    EXPECT_EQ(txt.substr(0, 2), "\xFF\xFE");  // UTF-16 little-endian
    EXPECT_EQ(txt.find("C\0a\0s\0a", 0), std::string::npos);  // only the selected row
}

TEST_F(BatchTest, SaveAfterOpeningAGpiAsksForAName) {
    // GPSBabel writes the GPI file; without it the case cannot be built.
    folder.write("puntos.csv", "Name,Latitude,Longitude\nFaro,43.75,-8.1\nCasa,40.25,4.5\n");
    // Builds the GPI file from a unicsv file with gpsbabel; if that fails, the test is skipped.
    const std::string command = "gpsbabel -i unicsv -f '" + folder.file("puntos.csv") + "' -o garmin_gpi -F '" +
                                folder.file("puntos.gpi") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !folder.exists("puntos.gpi")) GTEST_SKIP() << "gpsbabel cannot write GPI";
    // After opening a GPI, a plain save goes to Save As, which is cancelled when no path is
    // queued; save-as with a name then writes ITN.
    EXPECT_EQ(Run("open puntos.gpi\nstate\nsave\nsave-as puntos.itn\nstate\n"),
              "dialog: Abrir\n"
              "modified=0 title=puntos - Wayloom baseRow=0 baseRowInserted=0 undo=0 redo=0 rows=2\n"
              "dialog: Guardar Como\n"
              "note: no path for this dialog, cancelled\n"
              "dialog: Guardar Como\n"
              "modified=0 title=puntos - Wayloom baseRow=0 baseRowInserted=0 undo=0 redo=0 rows=2\n");
    EXPECT_TRUE(folder.exists("puntos.itn"));
}

TEST_F(BatchTest, DropAllDuplicatesCountsTwo) {
    // Three Casa entries at different longitudes and one Faro.
    folder.write("dup.itn", Itn({{"Casa", 100000, 4000000, 2},
                                 {"Casa", 200000, 4000000, 2},
                                 {"Faro", 300000, 4000000, 2},
                                 {"Casa", 400000, 4000000, 2}}));
    // With Check Name on, opening looks for duplicate names; answer 5003 picks the choice that
    // drops all of them, removing the two later Casa rows and keeping the first.
    EXPECT_EQ(Run("option \"Check Name\" 1\nanswer 5003\nopen dup.itn\nstate\ndump\n"),
              "dialog: Abrir\n"
              "dialog: Duplicados de Nombre ITNs: Casa\n"
              "message: Eliminados 2 ITNs duplicados\n"
              "note: no answer queued, default 1\n"
              "modified=1 title=dup* - Wayloom baseRow=0 baseRowInserted=0 undo=0 redo=0 rows=2\n"
              "0\tCasa\t1.00000\t40.00000\t2\t1\t\t*\n"
              "1\tFaro\t3.00000\t40.00000\t2\t2\t170.5  km\t-\n");
}

TEST_F(BatchTest, FailedLinesAreReportedAndTheRunGoesOn) {
    int code = -1;
    // On an empty table, edits and selects fail with "no row"; each failing line reports its error
    // and the run goes on to the final state line.
    EXPECT_EQ(Run("frobnicate\n"
                  "edit 0 0 Casa\n"
                  "edit-escape 0 1\n"
                  "select 3\n"
                  "select 1-\n"
                  "option \"No Such Option\" 1\n"
                  "save-as x.csv latin9\n"
                  "command uno\n"
                  "open \"unclosed\n"
                  "state\n",
                  &code),
              "error: unknown command: frobnicate\n"
              "error: no row 0\n"
              "error: no row 0\n"
              "error: no row 3\n"
              "error: not a list of rows: 1-\n"
              "error: unknown option: No Such Option\n"
              "error: unknown encoding: latin9 (ansi, unicode or utf8)\n"
              "error: command takes one command number\n"
              "error: a quote is not closed\n"
              "modified=0 title=Sin titulo - Wayloom baseRow=-1 baseRowInserted=0 undo=0 redo=0 rows=0\n");
    // Any failed line makes the exit status 1.
    EXPECT_EQ(code, 1);
}

// Each kind of failing line: the run ends with status 1, the line's error on standard output and
// "SCRIPT:LINE: why" on standard error. A file routine that fails fails its line as well as showing
// its message.
TEST_F(BatchTest, AFailingLineEndsTheRunWithStatusOneAndNamesTheLine) {
    folder.write("ruta.itn", Itn(ThreeCities));
    // A script, the line number where it must fail, and the reason expected on both outputs.
    const struct {
        const char* script;
        int line;
        const char* why;
    } cases[] = {
        {"state\nopen falta.itn\n", 2, "open failed: falta.itn"},
        {"import falta.csv\n", 1, "import failed: falta.csv"},
        {"open ruta.itn\n# the folder is a file\nsave-as ruta.itn/copia.itn\n", 3, "save failed: ruta.itn/copia.itn"},
        {"open ruta.itn\nselect all\nexport ruta.itn/copia.kml\n", 3, "export failed: ruta.itn/copia.kml"},
        {"command 1009\n", 1, "command 1009 is not available"},
        {"command 99999\n", 1, "no command 99999"},
        {"frobnicate\n", 1, "unknown command: frobnicate"},
        {"state\nselect 1-\n", 2, "not a list of rows: 1-"},
        {"open ruta.itn\nfill 6002 5050=x press=1\nstate\n", 2, "the fill for dialog 6002 was never used"},
    };
    for (const auto& c : cases) {
        int code = -1;
        const std::string out = Run(c.script, &code);
        // A single failing line is enough for status 1, whatever the line.
        EXPECT_EQ(code, 1) << c.script;
        EXPECT_NE(out.find(std::string("error: ") + c.why + "\n"), std::string::npos) << out;
        // errors holds standard error; it must be exactly one "SCRIPT:LINE: why" line, naming the
        // script.txt file the script was written to.
        EXPECT_EQ(errors, folder.file("script.txt") + ":" + std::to_string(c.line) + ": " + c.why + "\n") << c.script;
    }
    // The open's own message comes first, then the line's error.
    EXPECT_NE(Run("open falta.itn\n").find("message: "), std::string::npos);

    int code = -1;
    // A run in which every line succeeds, including a fill used by the dialog of the command that
    // follows it, exits 0 with nothing on standard error.
    Run("open ruta.itn\nselect 0\nsave-as copia.csv utf8\nexport solo.kml\nfill 6002 press=2\ncommand 1013\ndump\n", &code);
    EXPECT_EQ(code, 0) << errors;
    EXPECT_EQ(errors, "");
}

TEST_F(BatchTest, AnAnswerThatFitsNoButtonFailsItsLine) {
    folder.write("ruta.itn", Itn(ThreeCities));
    int code = -1;
    // 5003 is not a button of the save prompt, so the box takes its default 6, which leads to Save
    // As here; that dialog is cancelled for lack of a path, and the ill-fitting answer fails the
    // run.
    EXPECT_EQ(Run("import ruta.itn\nanswer 5003\nnew\nstate\n", &code),
              "dialog: Importar\n"
              "message: Guarda el archivo actual?\\n\\nSin titulo\n"
              "error: answer 5003 is not a button of this box, default 6\n"
              "dialog: Guardar Como\n"
              "note: no path for this dialog, cancelled\n"
              "error: an answer did not fit its box\n"
              "modified=1 title=Sin titulo* - Wayloom baseRow=-1 baseRowInserted=0 undo=1 redo=0 rows=3\n");
    EXPECT_EQ(code, 1);
}

TEST_F(BatchTest, LngFirstThroughTheOptionLine) {
    folder.write("ruta.itn", Itn({{"Casa", 412345, 4012345, 2}}));
    // Quoted option names may contain spaces; both options are set before the file is opened.
    EXPECT_EQ(Run("option \"Lng First\" 1\noption \"Show Distance\" 0\nopen ruta.itn\ndump\n"),
              "dialog: Abrir\n"
              "0\tCasa\t4.12345\t40.12345\t2\t1\t\t*\n");
}

// A wait lets time pass as for a user who waits: the program's timers fire during it, and it lasts
// its whole length (the processor time it takes is measured by bench/batch_wait_bench).
TEST_F(BatchTest, AWaitLetsTimersFireForItsWholeLength) {
    std::vector<int> fired;
    // Two timers set before the run must both fire, in order, during the wait.
    QTimer::singleShot(100, [&fired] { fired.push_back(100); });
    QTimer::singleShot(300, [&fired] { fired.push_back(300); });
    QElapsedTimer clock;
    clock.start();
    int code = -1;
    EXPECT_EQ(Run("wait 0.5\n", &code), "");
    EXPECT_EQ(code, 0);
    // The wait lasts at least its 500 ms, and it prints nothing.
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_EQ(fired, (std::vector<int>{100, 300}));
}

// The executable itself: the command line and the exit codes.
TEST(BatchExecutable, ExitCodes) {
    test::TempFolder folder;
    folder.write("ok.txt", "state\n");
    folder.write("bad.txt", "state\nfrobnicate\n");
    folder.write("open.txt", "open \"" + folder.file("falta.itn") + "\"\nstate\n");
    // Runs the executable through the shell on Qt's offscreen platform; if the process did not
    // exit normally, the result is -1.
    auto exitCode = [&](const std::string& arguments) {
        const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + WAYLOOM_EXE + "' " + arguments +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(exitCode("--batch '" + folder.file("ok.txt") + "'"), 0);
    EXPECT_EQ(exitCode("--batch '" + folder.file("bad.txt") + "'"), 1);
    EXPECT_EQ(exitCode("--batch '" + folder.file("open.txt") + "'"), 1);  // a failed open
    // A script file that does not exist fails with status 1, like a failing line.
    EXPECT_EQ(exitCode("--batch '" + folder.file("missing.txt") + "'"), 1);
    // --batch without a script, or --profile without its file, gives status 2.
    EXPECT_EQ(exitCode("--batch"), 2);
    EXPECT_EQ(exitCode("--batch '" + folder.file("ok.txt") + "' --profile"), 2);
}

// A script is a regular file that can be read, with lines of bounded length: anything else is refused
// with its reason on standard error, status 1, and nothing runs. The program must neither block on a
// FIFO nor read a device that never ends (the time and memory limits only keep a regression from
// hanging the tests or eating the machine's memory).
TEST(BatchExecutable, AScriptThatIsNotAReadableRegularFileIsRefused) {
    test::TempFolder folder;
    // A folder, a FIFO and a file with every permission removed, each of which must be refused.
    std::filesystem::create_directory(folder.file("carpeta"));
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    folder.write("cerrado.txt", "state\n");
    std::filesystem::permissions(folder.file("cerrado.txt"), std::filesystem::perms::none);
    folder.write("larga.txt", "state\n# " + std::string(64 * 1024 - 2, 'x') + "\n# " +
                                  std::string(64 * 1024 - 1, 'x') + "\r\nstate\n");
    // Comment lines are appended until the text passes 16 << 20 bytes, that is 16 MiB.
    std::string comments;
    while (comments.size() <= (std::size_t{16} << 20)) comments += "# una línea de comentario\n";
    folder.write("enorme.txt", comments);
    const struct {
        std::string path;
        std::string why;
        bool rootReadsIt;
    } cases[] = {
        {folder.file("carpeta"), ": cannot run the script: is a folder", false},
        {folder.file("fifo"), ": cannot run the script: is a FIFO, not a regular file", false},
        {"/dev/zero", ": cannot run the script: is a device, not a regular file", false},
        {folder.file("falta.txt"), ": cannot run the script: no such file", false},
        {folder.file("cerrado.txt"), ": cannot run the script: permission denied", true},
        {"/proc/self/mem", ": cannot run the script: cannot be read", false},  // its first page is never mapped
        {folder.file("larga.txt"), ":3: cannot run the script: the line is longer than 65536 bytes", false},
        {folder.file("enorme.txt"), ": cannot run the script: is larger than 16 MiB", false},
    };
    for (const auto& c : cases) {
        // Root can read a file with no permissions, so that case is skipped when the test runs as
        // root.
        if (c.rootReadsIt && geteuid() == 0) continue;
        // XDG_RUNTIME_DIR points at the temp folder, AddressSanitizer allocations are capped at
        // 512 MB, and timeout kills the run after 60 seconds.
        const test::ProgramOutcome outcome =
            test::RunProgram(folder, WAYLOOM_EXE, "--batch '" + c.path + "'",
                             "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + folder.path().string() +
                                 "' ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=512\" timeout -s KILL 60");
        EXPECT_EQ(outcome.status, 1) << c.path;
        // Standard error gets the path followed by the reason, and standard output the same text
        // after "error: ".
        EXPECT_EQ(outcome.err, c.path + c.why + "\n") << c.path;
        EXPECT_EQ(outcome.out, "error: " + c.path + c.why + "\n") << c.path;
    }
    // A line of exactly the bound is a line like any other.
    folder.write("justa.txt", "# " + std::string(64 * 1024 - 2, 'x') + "\r\nstate\n");
    // Run from the temp folder with a relative path, the line of exactly the bound is skipped as a
    // comment and the state line runs.
    const test::ProgramOutcome outcome =
        test::RunProgram(folder, WAYLOOM_EXE, "--batch justa.txt",
                         "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + folder.path().string() + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "modified=0 title=Sin titulo - Wayloom baseRow=-1 baseRowInserted=0 undo=0 redo=0 rows=0\n");
}

TEST(BatchExecutable, ReadsTheProfileButNeverWritesIt) {
    test::TempFolder folder;
    // The profile turns on Lng First and Check Name.
    folder.write("p.ini", "[Options]\nLng First=1\nCheck Name=1\n");
    folder.write("dup.itn", Itn({{"Casa", 100000, 4000000, 2}, {"Casa", 200000, 4000000, 2}}));
    // answer 5002 is queued for the duplicates box that Check Name brings up.
    folder.write("s.txt", "answer 5002\nopen " + folder.file("dup.itn") + "\nstate\n");
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + WAYLOOM_EXE + "' --batch '" +
                                folder.file("s.txt") + "' --profile '" + folder.file("p.ini") + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(out.find("dialog: Duplicados de Nombre ITNs: Casa\n"), std::string::npos) << out;
    // Of the two Casa entries, one row is left.
    EXPECT_NE(out.find("rows=1\n"), std::string::npos) << out;
    // The profile file is unchanged after the run.
    EXPECT_EQ(folder.read("p.ini"), "[Options]\nLng First=1\nCheck Name=1\n");
}

}  // namespace
}  // namespace wayloom

namespace wayloom {
namespace {

TEST_F(BatchTest, CoreCommandsRunFromTheirNumbersAndDialogCommandsFailTheirLine) {
    folder.write("ruta.itn", Itn(ThreeCities));
    int code = -1;
    const std::string out = Run("open ruta.itn\n"
                                "import ruta.itn\n"
                                "command 1009\n"  // undo the import
                                "state\n"
                                "command 1209\n"  // hide the distances
                                "state\n"
                                "command 1009\n"  // and show them again
                                "state\n"
                                "command 1055\n",
                                &code);
    // The undo of the import leaves three rows and the import ready to redo.
    EXPECT_NE(out.find("undo=0 redo=1 rows=3\n"), std::string::npos) << out;
    // Hiding the distances clears the base row and adds one undo step.
    EXPECT_NE(out.find("baseRow=-1 baseRowInserted=0 undo=1 redo=0 rows=3\n"), std::string::npos) << out;
    // Undoing the hide brings base row 0 back and leaves the hide ready to redo.
    EXPECT_NE(out.find("baseRow=0 baseRowInserted=0 undo=0 redo=1 rows=3\n"), std::string::npos) << out;
    // A command that opens a dialog cannot run from a line, which fails the line.
    EXPECT_NE(out.find("error: command 1055 opens a dialog"), std::string::npos) << out;
    EXPECT_EQ(code, 1);
}

// Every command has its run now; one without (tested in the core registry) is refused the same way
// as one whose rule disables it.
TEST_F(BatchTest, ADisabledCommandIsDisabledEverywhereAndItsLineFails) {
    folder.write("ruta.itn", Itn(ThreeCities));
    int code = -1;
    const std::string out = Run("open ruta.itn\n"
                                "select 1\n"
                                "item 1009\n"  // Deshacer: nothing to undo after opening
                                "command 1009\n"
                                "item 1018\n"
                                "command 99999\n"
                                "dump\n",
                                &code);
    // item prints whether the command is enabled in the menu and in the toolbar.
    EXPECT_NE(out.find("item 1009: menu=disabled toolbar=disabled\n"), std::string::npos) << out;
    EXPECT_NE(out.find("error: command 1009 is not available\n"), std::string::npos) << out;
    EXPECT_NE(out.find("error: no command 99999\n"), std::string::npos) << out;
    // None of the failed commands changed the table.
    EXPECT_NE(out.find("\n2\tBarcelona\t"), std::string::npos) << out;  // the table is as it was
    EXPECT_EQ(code, 1);
}

// Mover Arriba and Elegir Base need one selected row: a selection made just before must enable them.
TEST_F(BatchTest, CommandsFollowTheSelectionMadeOnTheLineBefore) {
    folder.write("ruta.itn", Itn(ThreeCities));
    int code = -1;
    const std::string out = Run("open ruta.itn\n"
                                "select 2\n"
                                "command 1038\n"  // Mover Arriba
                                "dump\n"
                                "select 2\n"
                                "command 1041\n"  // Elegir Base
                                "state\n",
                                &code);
    EXPECT_EQ(code, 0) << out;
    // Barcelona moved up from row 2 to row 1, which puts Madrid at row 2, and Madrid, selected
    // again, becomes the base.
    EXPECT_NE(out.find("\n1\tBarcelona\t"), std::string::npos) << out;
    EXPECT_NE(out.find("\n2\tMadrid\t"), std::string::npos) << out;
    EXPECT_NE(out.find("baseRow=2 "), std::string::npos) << out;
}

// Two lowercase hex digits per byte, high half first; for example, byte 0xFF gives "ff".
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Going through unsigned char keeps bytes above 0x7F from becoming negative indexes.
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 15];
    }
    return hex;
}

TEST_F(BatchTest, ClipboardLinesAndTheClipboardCommandsThroughTheSystemClipboard) {
    folder.write("ruta.itn", Itn(ThreeCities));
    // The expected clipboard payloads, Int32(1) followed by one record, written in hex the way the
    // clipboard lines print them.
    const std::string madrid = Hex(test::Int32(1) + test::OwnRecord(u"Madrid", u"-3.70000", u"40.41000", 2));
    // Museo as a record for the application/x-pinloom-entries format, set on the clipboard later
    // in the script.
    const std::string museo = Hex(test::Int32(1) + test::SiblingRecord(u"Museo", u"2.17340", u"41.38510", u"C", u"T"));
    int code = -1;
    // Pasting coordinates turns "41.5 N, 2.5 W" into Casa's -2.5 and 41.5; copying Madrid puts
    // both a BOM-led tab text of name, lat, lng and mark and the own format on the clipboard; with
    // no selection the paste adds Madrid at the end, and the pinloom paste puts Museo before it;
    // copying Barcelona's coordinates gives "N 41.00000, E 2.00000".
    EXPECT_EQ(Run("open ruta.itn\n"
                  "clipboard-set text/plain \"41.5 N, 2.5 W\"\n"
                  "clipboard\n"
                  "item 1019\n"
                  "select 0\n"
                  "item 1021\n"
                  "command 1021\n"  // paste coordinates
                  "select 1\n"
                  "command 1018\n"  // copy
                  "clipboard\n"
                  "item 1019\n"
                  "item 1021\n"
                  "select none\n"
                  "command 1019\n"  // paste at the end
                  "clipboard-set application/x-pinloom-entries " + museo + "\n"
                  "command 1019\n"  // before the pasted row, which is selected
                  "dump\n"
                  "select 2\n"
                  "command 1020\n"  // copy coordinates
                  "clipboard\n"
                  "clipboard-set image/png 00\n"
                  "clipboard-set application/x-wayloom-entries 0g\n",
                  &code),
              "dialog: Abrir\n"
              "clipboard: text/plain 41.5 N, 2.5 W\n"
              "item 1019: menu=disabled toolbar=disabled\n"
              "item 1021: menu=enabled\n"
              "clipboard: text/plain \xEF\xBB\xBFMadrid\\t40.41000\\t-3.70000\\t2\\r\\n\n"
              "clipboard: application/x-wayloom-entries " + madrid + "\n"
              "item 1019: menu=enabled toolbar=enabled\n"
              "item 1021: menu=disabled\n"
              "0\tCasa\t-2.50000\t41.50000\t2\t1\t\t-\n"
              "1\tMadrid\t-3.70000\t40.41000\t2\t2\t157.8  km\t-\n"
              "2\tBarcelona\t2.00000\t41.00000\t0\t3\t485.4  km\t-\n"
              "3\tMuseo\t2.17340\t41.38510\t2\t4\t45.3  km\t*\n"
              "4\tMadrid\t-3.70000\t40.41000\t2\t5\t505.9  km\t-\n"
              "clipboard: text/plain N 41.00000, E 2.00000\n"
              "error: unknown clipboard format: image/png (text/plain, application/x-wayloom-entries or "
              "application/x-pinloom-entries)\n"
              "error: not hex digits: 0g\n");
    // The last two clipboard-set lines fail, an unknown format and a payload that is not hex, so
    // the status is 1.
    EXPECT_EQ(code, 1);
}

}  // namespace
}  // namespace wayloom

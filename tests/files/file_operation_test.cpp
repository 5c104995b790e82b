// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_operation.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "files/export_losses.h"
#include "table_test_support.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::Rows;
using test::ScriptedUi;
using test::TempFolder;
using Lines = std::vector<std::string>;

// The title requests the document sends to its window.
struct TitleRequests final : DocumentEvents {
    void titleChanged() override { ++requests; }
    int requests = 0;
};

// Each test gets a fresh temporary folder, a document whose title requests are counted, and a
// scripted UI. The UI records messages, progress texts, notes and questions, and it takes its
// answers from queues the test fills beforehand.
class FileOperationTest : public testing::Test {
protected:
    // Attaches the counter as the document's events port before any operation runs, so every title
    // request made by loading or saving is counted.
    FileOperationTest() { document.attachPorts({.events = &titles}); }
    // Builds the request from the operation, the file's full path in the temporary folder (as
    // UTF-16 via file16) and the kind. It returns RunFileOperation's success flag unchanged.
    bool Run(FileOperation operation, const std::string& name, FileKind kind) {
        return RunFileOperation(document, ui, {operation, folder.file16(name), kind});
    }
    // Keeps only the texts, so a test can compare every message shown, in order, against one list.
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : ui.messages) texts.push_back(message.text);
        return texts;
    }

    TempFolder folder;
    // Members are destroyed in reverse declaration order, so keeping this above document keeps it
    // alive for the whole life of the document.
    TitleRequests titles;  // outlives the document that tells it
    Document document;
    ScriptedUi ui;
};

// An ITN line is x|y|name|mark with coordinates scaled by 100000, and Rows prints name|x|y|mark.
// For example, "100000|200000|A|2" becomes "A|1.00000|2.00000|2".
TEST_F(FileOperationTest, OpenMakesTheFileTheDocument) {
    folder.write("Ruta.itn", "100000|200000|A|2\r\n300000|400000|B|0\r\n");
    // Makes modified() nonzero first, so the zero checked after Open shows that Open reset it.
    document.markUnlikeFile();
    ASSERT_TRUE(Run(FileOperation::Open, "Ruta.itn", FileKind::Itn));
    EXPECT_EQ(Rows(document), (Lines{"A|1.00000|2.00000|2", "B|3.00000|4.00000|0"}));
    EXPECT_EQ(document.filePath(), folder.file16("Ruta.itn"));
    EXPECT_EQ(document.fileTitle(), u"Ruta");
    EXPECT_EQ(document.fileKind(), FileKind::Itn);
    EXPECT_EQ(document.modified(), 0);
    // At least one request, not exactly one, since loading may ask for the title more than once.
    EXPECT_GE(titles.requests, 1);
    EXPECT_TRUE(document.table.isSelected(0));
    EXPECT_EQ(document.table.focusedRow(), 0);
    EXPECT_EQ(document.table.text(0, ColumnOrden), u"1");  // order numbers and distances are filled
    EXPECT_FALSE(document.journal.CanUndo());               // loading records nothing
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.progressTexts.back(), "Leyendo datos del archivo...  100%");
    EXPECT_EQ(FileTitleOf(u"/media/card/Ruta.Final.itn"), u"Ruta.Final");  // only the last extension goes
}

// The explicit length of 10 keeps the zero bytes of the UTF-16LE text "1,2,A" after the FF FE
// mark; a plain C string would stop at the first zero.
TEST_F(FileOperationTest, OpenTakesTheDetectedEncodingSoSaveWritesItAgain) {
    folder.write("u.csv", "\xFF\xFE" + std::string("1\0,\0" "2\0,\0" "A\0", 10));
    ASSERT_TRUE(Run(FileOperation::Open, "u.csv", FileKind::Csv));
    // The request said only Csv, but the document takes the encoding detected from the mark, and
    // the Save below reuses that kind.
    EXPECT_EQ(document.fileKind(), (FileKind{FileFormat::Csv, TextEncoding::Unicode}));
    ASSERT_TRUE(RunFileOperation(document, ui, {FileOperation::Save, document.filePath(), document.fileKind()}));
    // The first four bytes are the FF FE mark followed by "1" in UTF-16LE, so the saved file has
    // the same encoding as the one opened.
    EXPECT_EQ(folder.read("u.csv").substr(0, 4), std::string("\xFF\xFE" "1\0", 4));
}

TEST_F(FileOperationTest, FailedOpenShowsTheMessageAndLeavesAnUnmodifiedDocument) {
    const struct {
        const char* name;
        const char* bytes;  // nullptr: no such file
        std::string message;
    } cases[] = {
        {"missing.itn", nullptr, "No se puede abrir el archivo\n\n"},
        {"bad.itn", "1|1|A|2\r\n1|1", "El contenido del archivo es incorrecto\n\n"},
    };
    for (const auto& c : cases) {
        // The missing-file case writes nothing, so Open meets a path that does not exist.
        if (c.bytes) folder.write(c.name, c.bytes);
        // Marks before each case so that the zero modified count afterwards comes from the failed
        // Open itself and not from the previous case.
        document.markUnlikeFile();
        ui.messages.clear();
        EXPECT_FALSE(Run(FileOperation::Open, c.name, FileKind::Itn));
        EXPECT_EQ(document.modified(), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        // The message is the fixed text, a blank line and the file's full path.
        EXPECT_EQ(ui.messages[0].text, c.message + folder.file(c.name));
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
    }
}

TEST_F(FileOperationTest, FailedImportKeepsTheRowsReadAndMarksModified) {
    AddRow(document, u"Old", u"1.00000", u"1.00000");
    document.journal.BeginStep();
    // The first line is valid and becomes the row "New|2.00000|2.00000|2". The second line, "1|1",
    // lacks fields, so the read fails after one row has already been added.
    folder.write("part.itn", "200000|200000|New|2\r\n1|1");
    EXPECT_FALSE(Run(FileOperation::Import, "part.itn", FileKind::Itn));
    EXPECT_EQ(Rows(document), (Lines{"Old|1.00000|1.00000|2", "New|2.00000|2.00000|2"}));
    EXPECT_EQ(document.modified(), 1);
    // Order numbers are refilled even though the import failed, so the imported row, second in the
    // table, gets order 2.
    EXPECT_EQ(document.table.text(1, ColumnOrden), u"2");
    EXPECT_EQ(MessageTexts(), Lines{"El contenido del archivo es incorrecto\n\n" + folder.file("part.itn")});
}

TEST_F(FileOperationTest, ImportSelectsTheNewRowsAndKeepsTheDocument) {
    // The old row starts selected (last argument), so the test can show that the import moves the
    // selection to the new rows only.
    AddRow(document, u"Old", u"1.00000", u"1.00000", MarkDestination, true);
    // Gives the document its own path and kind, so the test can check that Import changes neither.
    document.takeFile(u"/x/doc.itn", document.fileTitle(), FileKind::Itn);
    // A TXT line is name, x, y, mark separated by tabs.
    folder.write("more.txt", "New\t2\t2\t1\r\n");
    ASSERT_TRUE(Run(FileOperation::Import, "more.txt", FileKind::Txt));
    EXPECT_FALSE(document.table.isSelected(0));
    EXPECT_TRUE(document.table.isSelected(1));
    EXPECT_EQ(document.fileKind(), FileKind::Itn);
    EXPECT_EQ(document.filePath(), u"/x/doc.itn");
    EXPECT_EQ(document.modified(), 1);
    EXPECT_EQ(ui.progressTexts.back(), "Importando datos del archivo...  100%");
}

TEST_F(FileOperationTest, DroppedDuplicatesAreCountedAndMakeTheDocumentModified) {
    document.options.set(Option::CheckName, true);
    // Three rows share the name Casa. With CheckName on, the reader asks once per name, and
    // DropAll keeps the first row and drops the other 2, which the message then counts.
    folder.write("casas.itn", "1|1|Casa|2\r\n2|2|Casa|2\r\n3|3|Casa|2\r\n");
    ui.duplicateAnswers = {DuplicateAnswer::DropAll};
    ASSERT_TRUE(Run(FileOperation::Open, "casas.itn", FileKind::Itn));
    EXPECT_EQ(ui.duplicateQuestions, Lines{"Casa"});
    EXPECT_EQ(document.table.rowCount(), 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Eliminados 2 ITNs duplicados");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(document.modified(), 1);
}

TEST_F(FileOperationTest, SaveWritesTheFileAndClearsModified) {
    AddRow(document, u"A", u"1.00000", u"2.00000");
    document.markUnlikeFile();
    // Saving out.kml.itn gives the title out.kml, since only the last extension is stripped. The
    // coordinate 1.00000 is written as 100000.
    ASSERT_TRUE(Run(FileOperation::Save, "out.kml.itn", FileKind::Itn));
    EXPECT_EQ(folder.read("out.kml.itn"), "100000|200000|A|2\r\n");
    EXPECT_EQ(document.modified(), 0);
    EXPECT_EQ(document.fileTitle(), u"out.kml");
    EXPECT_EQ(folder.names(), Lines{"out.kml.itn"});  // no temporary file left
    EXPECT_EQ(ui.progressTexts.back(), "Escribiendo datos en archivo...  100%");
}

TEST_F(FileOperationTest, ExportWritesTheSelectionAndLeavesTheDocument) {
    AddRow(document, u"A", u"1.00000", u"2.00000");
    // Only B is selected (last argument), so only B is exported, as CSV x,y,name,mark.
    AddRow(document, u"B", u"3.00000", u"4.00000", MarkDestination, true);
    document.markUnlikeFile();
    // Sets a path so the test can check that Export leaves it in place, along with the modified
    // flag.
    document.takeFile(u"/x/doc.itn", document.fileTitle(), document.fileKind());
    ASSERT_TRUE(Run(FileOperation::Export, "sel.csv", FileKind{FileFormat::Csv, TextEncoding::Ansi}));
    EXPECT_EQ(folder.read("sel.csv"), "3.00000,4.00000,B,2\r\n");
    EXPECT_EQ(document.modified(), 1);
    EXPECT_EQ(document.filePath(), u"/x/doc.itn");
}

TEST_F(FileOperationTest, TheDeviceLimitQuestion) {
    // 49 rows is one more than the limit of 48 named in the question, so saving as ITN asks first.
    for (int i = 0; i < 49; ++i) AddRow(document, u"R", u"1.00000", u"1.00000");
    ui.messageAnswers = {MessageAnswer::Cancel};
    // Cancel ends the save with false and writes no file.
    EXPECT_FALSE(Run(FileOperation::Save, "big.itn", FileKind::Itn));
    EXPECT_FALSE(folder.exists("big.itn"));
    ASSERT_EQ(ui.messages.size(), 1u);  // the question only, no further message
    EXPECT_EQ(ui.messages[0].text,
              "Sólo el primer 48 ITNs puede ser accesible por el dispositivo GPS\n"
              "¿Desea guardar el archivo de todos modos?");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);

    // Ok writes the file even though the limit is still exceeded.
    ui.messageAnswers = {MessageAnswer::Ok};
    EXPECT_TRUE(Run(FileOperation::Save, "big.itn", FileKind::Itn));
    EXPECT_TRUE(folder.exists("big.itn"));
    ui.messages.clear();
    EXPECT_TRUE(Run(FileOperation::Save, "big.gpx", FileKind::Gpx));  // only ITN asks
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileOperationTest, TheDeviceLimitQuestionNamesTheChosenLimit) {
    struct Case {
        int limit;
        int rows;
        bool asks;
    };
    // Each limit is tried at exactly the limit, which does not ask, and at one row more, which
    // does. Export asks the same question as Save.
    for (const Case c : {Case{100, 100, false}, Case{100, 101, true}, Case{255, 255, false}, Case{255, 256, true}}) {
        // The fixture's document is reused across cases, so the rows of the previous case are
        // removed first.
        document.table.clear();
        document.options.deviceLimit = c.limit;
        for (int i = 0; i < c.rows; ++i) AddRow(document, u"R", u"1.00000", u"1.00000");
        ui.messages.clear();
        ui.messageAnswers = {MessageAnswer::Cancel};
        // With Cancel queued, the export returns false exactly when the question was asked.
        EXPECT_EQ(Run(FileOperation::Export, "big.itn", FileKind::Itn), !c.asks) << c.rows;
        if (!c.asks) {
            EXPECT_TRUE(ui.messages.empty()) << c.rows;
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u) << c.rows;
        EXPECT_EQ(ui.messages[0].text, "Sólo el primer " + std::to_string(c.limit) +
                                           " ITNs puede ser accesible por el dispositivo GPS\n"
                                           "¿Desea guardar el archivo de todos modos?");
    }
}

// Calls TableExportLosses directly. An inserted automatic base row is not counted against the
// limit. For example, 49 rows with the base is counted as 48 and does not ask, while 50 with the
// base is counted as 49 and asks.
TEST(ItnDeviceLimit, AsksAboveTheLimitNotCountingTheAutomaticBase) {
    struct Case {
        int limit;
        int rows;
        bool baseInserted;
        bool asks;
    };
    for (const Case c : {Case{48, 48, false, false}, Case{48, 49, false, true}, Case{48, 49, true, false},
                         Case{48, 50, true, true}, Case{100, 100, false, false}, Case{100, 101, false, true},
                         Case{100, 101, true, false}, Case{255, 256, false, true}, Case{255, 256, true, false}}) {
        Document document;
        document.options.deviceLimit = c.limit;
        for (int i = 0; i < c.rows; ++i) AddRow(document, u"R", u"1.00000", u"1.00000");
        document.setBaseRowInserted(c.baseInserted);
        const ExportLosses losses = TableExportLosses(document, FileKind::Itn, RowsToWrite(document, false));
        EXPECT_EQ(losses.beyondLimit > 0, c.asks) << c.rows << " rows, limit " << c.limit;
        // With these rows nothing else is lost, so onlyBeyondLimit agrees with beyondLimit in
        // every case.
        EXPECT_EQ(losses.onlyBeyondLimit(), c.asks);
    }
}

TEST_F(FileOperationTest, ReadOnlyTargetAsksToRetry) {
    AddRow(document, u"A", u"1.00000", u"2.00000");
    folder.write("ro.itn", "old");
    // Mode 0444 makes the existing target read-only, so the save shows the retry question instead
    // of writing.
    chmod(folder.file("ro.itn").c_str(), 0444);
    ui.messageAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(Run(FileOperation::Save, "ro.itn", FileKind::Itn));
    EXPECT_EQ(MessageTexts(), Lines{"Archivo de sólo lectura\n\n" + folder.file("ro.itn") +
                                    "\n\nVuelva a intentar guardar el archivo?"});
    // Cancel leaves the old content in place.
    EXPECT_EQ(folder.read("ro.itn"), "old");

    // With Ok, the same save goes through even though the mode is still 0444, and the content is
    // replaced.
    ui.messageAnswers = {MessageAnswer::Ok};
    EXPECT_TRUE(Run(FileOperation::Save, "ro.itn", FileKind::Itn));
    EXPECT_EQ(folder.read("ro.itn"), "100000|200000|A|2\r\n");
}

TEST_F(FileOperationTest, FileThatCannotBeCreated) {
    AddRow(document, u"A", u"1.00000", u"2.00000");
    // The parent folders do not exist, so the file cannot be created, and the message gives the
    // full path.
    EXPECT_FALSE(Run(FileOperation::Save, "no/such/folder.itn", FileKind::Itn));
    EXPECT_EQ(MessageTexts(), Lines{"No se puede guardar el archivo\n\n" + folder.file("no/such/folder.itn")});
}

// A write that fails half-way (the file size limit stands for a full disk) leaves the old file.
TEST_F(FileOperationTest, FailedWriteLeavesTheOldFileIntact) {
    // 20000 rows make the TXT output far larger than the 4096-byte limit set below, so the write
    // fails part-way through.
    for (int i = 0; i < 20000; ++i) AddRow(document, u"Entry", u"1.00000", u"2.00000");
    folder.write("keep.txt", "old contents");
    document.markUnlikeFile();
    // Keeps the current limits so they can be put back right after the save.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default, writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process. Ignoring it
    // makes the write fail with an error instead.
    const auto previous = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers only the soft limit, so setrlimit can raise it back to the saved value.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = Run(FileOperation::Save, "keep.txt", FileKind{FileFormat::Txt, TextEncoding::Ansi});
    // Both the limit and the signal handler are restored before any check, so a failing
    // expectation cannot leave the process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_FALSE(ok);
    EXPECT_EQ(MessageTexts(), Lines{"Acceso denegado al disco\nNo se puede guardar el archivo\n\n" + folder.file("keep.txt")});
    EXPECT_EQ(folder.read("keep.txt"), "old contents");
    // No partial or temporary file is left beside the old one, and the document stays modified.
    EXPECT_EQ(folder.names(), Lines{"keep.txt"});
    EXPECT_EQ(document.modified(), 1);
}

TEST_F(FileOperationTest, SaveKeepsThePermissionsAndFollowsASymbolicLink) {
    AddRow(document, u"A", u"1.00000", u"2.00000");
    folder.write("real.itn", "old");
    chmod(folder.file("real.itn").c_str(), 0640);
    // The save goes to the link. The written content must reach the linked file, the link must
    // stay a link, and the 0640 mode must survive.
    std::filesystem::create_symlink(folder.file("real.itn"), folder.file("link.itn"));
    ASSERT_TRUE(Run(FileOperation::Save, "link.itn", FileKind::Itn));
    EXPECT_EQ(folder.read("real.itn"), "100000|200000|A|2\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.itn")));
    struct stat info;
    stat(folder.file("real.itn").c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileOperationTest, AutomaticSaveShowsNoProgress) {
    AddRow(document, u"A", u"1.00000", u"2.00000");
    // With autoSaving set, the save records no progress text at all.
    document.autoSaving = true;
    ASSERT_TRUE(Run(FileOperation::Save, "auto.itn", FileKind::Itn));
    EXPECT_TRUE(ui.progressTexts.empty());
}

TEST_F(FileOperationTest, OpenWithDistancesCallsTheAutomaticBasePointHook) {
    folder.write("r.itn", "100000|200000|A|2\r\n");
    document.setBaseRowInserted(true);
    bool called = false;
    // The fourth argument is a hook that Open calls on the document.
    ASSERT_TRUE(RunFileOperation(document, ui, {FileOperation::Open, folder.file16("r.itn"), FileKind::Itn},
                                 [&](Document& s) {
                                     called = true;
                                     // The flag set above is already cleared by the time the hook
                                     // runs.
                                     EXPECT_FALSE(s.baseRowInserted());
                                 }));
    EXPECT_TRUE(called);
    // After loading, the base row is row 0.
    EXPECT_EQ(document.baseRow(), 0);
}

// A GPX or KML file that gives no entry but holds route or track points still opens as an empty
// itinerary; the note says why and stays in the message pane (no reset of the status).
TEST_F(FileOperationTest, RouteOrTrackOnlyFilesOpenEmptyWithANote) {
    // The note is only expected when the GPX or KML file has route or track elements but no entry.
    // A waypoint or Point gives a row and suppresses the note, and an empty GPX gives neither.
    const std::string note = "El archivo no contiene ITNs: sólo rutas o tracks (Archivo > Importar ruta o track...)";
    const std::string wpt = "<wpt lat=\"40.41680\" lon=\"-3.70380\">\r\n<name>Madrid</name>\r\n</wpt>\r\n";
    const std::string rte = "<rte><name>Ida</name><rtept lat=\"40.4\" lon=\"-3.7\"><name>P1</name></rtept></rte>\r\n";
    const std::string trk = "<trk><trkseg><trkpt lat=\"40.4\" lon=\"-3.7\"></trkpt></trkseg></trk>\r\n";
    const std::string line = "<Placemark><name>Camino</name><LineString><coordinates>-3.7,40.4 -3.6,40.5"
                             "</coordinates></LineString></Placemark>\r\n";
    const std::string point = "<Placemark><name>Madrid</name><Point><coordinates>-3.70380,40.41680</coordinates>"
                              "</Point></Placemark>\r\n";
    const struct {
        const char* name;
        FileKind kind;
        std::string bytes;
        int rows;
        bool noted;
    } cases[] = {
        {"rte.gpx", FileKind::Gpx, "<gpx>\r\n" + rte + "</gpx>\r\n", 0, true},
        {"trk.gpx", FileKind::Gpx, "<gpx>\r\n" + trk + "</gpx>\r\n", 0, true},
        {"wpt-rte.gpx", FileKind::Gpx, "<gpx>\r\n" + wpt + rte + "</gpx>\r\n", 1, false},
        {"empty.gpx", FileKind::Gpx, "<gpx>\r\n</gpx>\r\n", 0, false},
        {"line.kml", FileKind::Kml, "<kml><Document>\r\n" + line + "</Document></kml>\r\n", 0, true},
        {"point.kml", FileKind::Kml, "<kml><Document>\r\n" + line + point + "</Document></kml>\r\n", 1, false},
        // Only the GPX and KML readers know route and track elements.
        {"trk.csv", FileKind::Csv, ";<trkpt lat=\"1\" lon=\"2\"></trkpt>\r\n", 0, false},
    };
    // Notes are cleared per case. The reused document is replaced by each Open.
    for (const auto& c : cases) {
        ui.notes.clear();
        folder.write(c.name, c.bytes);
        EXPECT_TRUE(Run(FileOperation::Open, c.name, c.kind)) << c.name;
        EXPECT_EQ(document.table.rowCount(), c.rows) << c.name;
        EXPECT_EQ(ui.notes, c.noted ? Lines{note} : Lines{}) << c.name;
        // The pending status reset is false exactly when a note was shown, so the note stays
        // visible.
        EXPECT_EQ(document.statusResetPending(), !c.noted) << c.name;
        EXPECT_TRUE(ui.messages.empty()) << c.name;
    }
}

TEST_F(FileOperationTest, RouteOrTrackNoteOnImportAndNotAfterAFailedRead) {
    folder.write("a.itn", "100000|200000|A|2\r\n");
    folder.write("rte.gpx", "<gpx><rte><rtept lat=\"1\" lon=\"2\"></rtept></rte></gpx>");
    // A waypoint without a longitude, then a route: the read fails, no note.
    folder.write("bad.gpx", "<gpx><wpt lat=\"1\"/><rte><rtept lat=\"1\" lon=\"2\"></rtept></rte></gpx>");
    // The ITN file gives the one row that the route-only import must leave alone.
    ASSERT_TRUE(Run(FileOperation::Open, "a.itn", FileKind::Itn));
    // The import adds no row but still succeeds and shows the note.
    EXPECT_TRUE(Run(FileOperation::Import, "rte.gpx", FileKind::Gpx));
    EXPECT_EQ(Rows(document), Lines{"A|1.00000|2.00000|2"});
    EXPECT_EQ(ui.notes.size(), 1u);
    // bad.gpx fails at the waypoint without lon before reaching the route, so no second note is
    // added, and the status reset stays pending.
    EXPECT_FALSE(Run(FileOperation::Open, "bad.gpx", FileKind::Gpx));
    EXPECT_EQ(ui.notes.size(), 1u);
    EXPECT_TRUE(document.statusResetPending());
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/folder_conversion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "table_test_support.h"
#include "support/temp_folder.h"
#include "base/text_codec.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::Rows;
using test::ScriptedUi;
using test::TempFolder;
using Lines = std::vector<std::string>;

// Target 4 writes CSV in UTF-8 with the EF BB BF mark, as the FromItn test shows.
constexpr int CsvUtf8Target = 4;

class FolderConversionTest : public testing::Test {
protected:
    // Writes three sources and one file that is not an itinerary. Converting to ITN turns a.csv
    // and b.gpx into ITN, skips c.itn, which is already ITN, and ignores d.doc. Converting from
    // ITN reads only c.itn.
    void SetUp() override {
        folder.write("a.csv", "4.89355,52.37187,Amsterdam,2\r\n");
        folder.write("b.gpx",
                     "<?xml version=\"1.0\"?><gpx version=\"1.1\"><wpt lat=\"40.4168\" lon=\"-3.7038\">"
                     "<name>Madrid</name></wpt></gpx>");
        folder.write("c.itn", "100000|200000|C|2\r\n");
        folder.write("d.doc", "not an itinerary");
    }
    // Passes the folder path as UTF-16 via FromUtf8, the direction flag (true means into ITN) and
    // the target index.
    FolderConversionResult Convert(bool toItn, int target = DefaultConversionTarget) {
        return ConvertFolder(document, ui, {FromUtf8(folder.path().string()), toItn, target});
    }
    // Returns an empty string when no message was shown.
    std::string LastMessage() const { return ui.messages.empty() ? "" : ui.messages.back().text; }

    TempFolder folder;
    Document document;
    ScriptedUi ui;
};

TEST_F(FolderConversionTest, ToItnConvertsEverySourceKind) {
    const FolderConversionResult result = Convert(true);
    EXPECT_EQ(result.converted, 2);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(folder.names(), (Lines{"a.csv", "a.itn", "b.gpx", "b.itn", "c.itn", "d.doc"}));
    // CSV x,y 4.89355,52.37187 scaled by 100000 gives 489355|5237187.
    EXPECT_EQ(folder.read("a.itn"), "489355|5237187|Amsterdam|2\r\n");
    // GPX gives lon then lat: -3.7038 becomes -370380 and 40.4168 becomes 4041680. The mark is 0,
    // whereas the CSV row keeps 2.
    EXPECT_EQ(folder.read("b.itn"), "-370380|4041680|Madrid|0\r\n");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(LastMessage(), "Convertidos 2 ficheros");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(ui.progressBegun, 1);  // one wait cursor for the whole run
    EXPECT_EQ(ui.progressEnded, 1);
    EXPECT_EQ(ui.statusTexts.front(), "Convertir ficheros...");
    // Each file's status names the count so far and the file about to be converted, starting from
    // 0 at a.csv.
    EXPECT_EQ(ui.statusTexts[1], "Convertidos 0 ficheros, convertir: a.csv, presione Esc para detener...");
}

TEST_F(FolderConversionTest, FromItnWritesTheChosenTarget) {
    EXPECT_EQ(Convert(false, CsvUtf8Target).converted, 1);
    EXPECT_EQ(folder.read("c.csv"), "\xEF\xBB\xBF" "1.00000,2.00000,C,2\r\n");
    // Converting from ITN reads only .itn files, so no ITN is written for a.csv.
    EXPECT_FALSE(folder.exists("a.itn"));
    EXPECT_EQ(LastMessage(), "Convertidos 1 ficheros");
}

// Into ANSI text, names with characters Windows-1252 lacks would change: asked once, at the first such
// file; Yes converts it and the others, No passes over it and the others that would change.
TEST_F(FolderConversionTest, OutputsThatWouldChangeAreAskedForOnce) {
    // Target 2 writes CSV in ANSI.
    constexpr int CsvAnsiTarget = 2;
    folder.write("e.itn", "\xEF\xBB\xBF" "100000|200000|\xC5\x81\xC3\xB3" "d\xC5\xBA|2\r\n");  // Łódź
    folder.write("f.itn", "\xEF\xBB\xBF" "100000|200000|\xE5\x8C\x97\xE4\xBA\xAC|2\r\n");  // 北京
    // No to the first question converts c.itn and passes over both e.itn and f.itn.
    ui.messageAnswers = {MessageAnswer::No};
    FolderConversionResult result = Convert(false, CsvAnsiTarget);
    EXPECT_EQ(result.converted, 1);
    EXPECT_EQ(result.passedOver, 2);
    EXPECT_EQ(folder.names(), (Lines{"a.csv", "b.gpx", "c.csv", "c.itn", "d.doc", "e.itn", "f.itn"}));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text,
              "Al convertir e.itn cambiará lo siguiente:\n\n"
              "1 nombres con caracteres que la codificación del archivo no admite (se escriben como ?): Łódź\n\n"
              "Sí: se convierten este archivo y los siguientes sin volver a preguntar.\n"
              "No: se omiten este archivo y los siguientes que cambiarían.");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(LastMessage(), "Convertidos 1 ficheros\n\nArchivos omitidos:\n"
                             "e.itn: el destino e.csv no podría guardar todo lo que contiene\n"
                             "f.itn: el destino f.csv no podría guardar todo lo que contiene");

    // The second run meets c.csv from the first run, so YesToAll answers the same-file question
    // for it.
    ui.messages.clear();
    ui.messageAnswers = {MessageAnswer::Yes};
    ui.sameFileAnswers = {SameFileAnswer::YesToAll};
    result = Convert(false, CsvAnsiTarget);
    EXPECT_EQ(result.converted, 3);
    EXPECT_EQ(ui.messages.size(), 2u);  // one question for both files, then the count
    // ó exists in Windows-1252 and is written as byte F3, while Ł and ź become ?.
    EXPECT_EQ(folder.read("e.csv"), "1.00000,2.00000,?\xF3" "d?,2\r\n");
    EXPECT_EQ(folder.read("f.csv"), "1.00000,2.00000,??,2\r\n");
    // Into UTF-8 nothing changes and nothing is asked.
    ui.messages.clear();
    // c.csv, e.csv and f.csv now exist, so the same-file question is answered again.
    ui.sameFileAnswers = {SameFileAnswer::YesToAll};
    EXPECT_EQ(Convert(false, CsvUtf8Target).converted, 3);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// a.itn and b.itn are the outputs of a.csv and b.gpx, so each conversion meets an existing file.
TEST_F(FolderConversionTest, ExistingOutputsAskTheSameFileQuestion) {
    folder.write("a.itn", "old a");
    folder.write("b.itn", "old b");
    const struct {
        const char* title;
        std::vector<SameFileAnswer> answers;
        int questions;
        int converted;
        bool aOverwritten, bOverwritten;
    } cases[] = {
        {"yes to all", {SameFileAnswer::YesToAll}, 1, 2, true, true},
        {"no, then yes", {SameFileAnswer::No, SameFileAnswer::Yes}, 2, 1, false, true},
        {"no to all", {SameFileAnswer::NoToAll}, 1, 0, false, false},
        {"cancel at the first", {SameFileAnswer::Cancel}, 1, 0, false, false},
        {"yes, then cancel", {SameFileAnswer::Yes, SameFileAnswer::Cancel}, 2, 1, true, false},
    };
    for (const auto& c : cases) {
        folder.write("a.itn", "old a");
        folder.write("b.itn", "old b");
        // Resets the UI so each case starts with empty records and only its own answers queued.
        ui = ScriptedUi();
        ui.sameFileAnswers.assign(c.answers.begin(), c.answers.end());
        const FolderConversionResult result = Convert(true);
        EXPECT_EQ(static_cast<int>(ui.sameFileQuestions.size()), c.questions) << c.title;
        EXPECT_EQ(result.converted, c.converted) << c.title;
        // The run counts as cancelled exactly when the last answer used is Cancel.
        EXPECT_EQ(result.cancelled, c.answers.back() == SameFileAnswer::Cancel) << c.title;
        EXPECT_EQ(folder.read("a.itn") != "old a", c.aOverwritten) << c.title;
        EXPECT_EQ(folder.read("b.itn") != "old b", c.bOverwritten) << c.title;
        EXPECT_EQ(LastMessage(), "Convertidos " + std::to_string(c.converted) + " ficheros") << c.title;
    }
    // Files are handled in name order, so a.itn is asked about first.
    EXPECT_EQ(ui.sameFileQuestions.front(), "a.itn");
}

// Once every existing output is to be kept ("No a Todo", or that answer given in advance), a read-only
// output is kept with them, not named as passed over; with "Sí a Todo" it is named: it was not replaced.
TEST_F(FolderConversionTest, ReadOnlyOutputsAreKeptWithTheOtherExistingOutputs) {
    const std::string readOnlyNamed = "\n\nArchivos omitidos:\nb.gpx: el destino b.itn es de sólo lectura y no se reemplaza";
    const struct {
        const char* title;
        std::vector<SameFileAnswer> answers;
        std::optional<SameFileAnswer> given;
        int questions;
        std::string message;
    } cases[] = {
        {"no to all", {SameFileAnswer::NoToAll}, std::nullopt, 1, "Convertidos 0 ficheros"},
        {"no to all given", {}, SameFileAnswer::NoToAll, 0, "Convertidos 0 ficheros"},
        {"yes to all given", {}, SameFileAnswer::YesToAll, 0, "Convertidos 1 ficheros" + readOnlyNamed},
    };
    for (const auto& c : cases) {
        folder.write("a.itn", "old a");
        folder.write("b.itn", "old b");
        // Only b.itn is read-only, while a.itn is an ordinary existing output.
        chmod(folder.file("b.itn").c_str(), 0444);
        ui = ScriptedUi();
        ui.sameFileAnswers.assign(c.answers.begin(), c.answers.end());
        FolderConversionRequest request{FromUtf8(folder.path().string()), true, DefaultConversionTarget};
        // An answer given in advance is used instead of asking, which is why those cases count no
        // questions.
        request.existingOutputs = c.given;
        const FolderConversionResult result = ConvertFolder(document, ui, request);
        EXPECT_EQ(static_cast<int>(ui.sameFileQuestions.size()), c.questions) << c.title;
        // Exactly one file is passed over when the message names it, and none otherwise.
        EXPECT_EQ(result.passedOver, c.message.find("omitidos") == std::string::npos ? 0 : 1) << c.title;
        EXPECT_EQ(LastMessage(), c.message) << c.title;
        EXPECT_EQ(folder.read("b.itn"), "old b") << c.title;
        // Made writable again so the next case's folder.write can replace it.
        chmod(folder.file("b.itn").c_str(), 0644);
    }
}

// Only writable regular files are replaced and only regular files read. Links as outputs (to a
// read-only file and to a writable one), a read-only output, a FIFO as output, a FIFO named like a
// source and a link to a FIFO are passed over, each named in the closing message, and the run goes
// on: nothing waits, no linked file changes, nothing is made writable.
TEST_F(FolderConversionTest, PassesOverWhatItMustNotReadOrReplace) {
    // A second folder holds the link targets and the FIFO, so the links point outside the
    // converted folder.
    TempFolder outside;
    outside.write("ro.itn", "read-only");
    chmod(outside.file("ro.itn").c_str(), 0444);
    outside.write("rw.itn", "writable");
    ASSERT_EQ(mkfifo(outside.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink(outside.file("ro.itn").c_str(), folder.file("a.itn").c_str()), 0);  // a.csv's output
    ASSERT_EQ(symlink(outside.file("rw.itn").c_str(), folder.file("b.itn").c_str()), 0);  // b.gpx's output
    folder.write("e.csv", "1,2,E\n");
    folder.write("e.itn", "old e");
    chmod(folder.file("e.itn").c_str(), 0444);
    ASSERT_EQ(mkfifo(folder.file("f.kml").c_str(), 0600), 0);
    ASSERT_EQ(symlink(outside.file("fifo").c_str(), folder.file("g.gpx").c_str()), 0);
    folder.write("h.csv", "1,2,H\n");
    folder.write("j.txt", "J\t1\t2\n");
    ASSERT_EQ(mkfifo(folder.file("j.itn").c_str(), 0600), 0);
    ui.sameFileAnswers = {SameFileAnswer::YesToAll};

    alarm(60);  // a FIFO opened for reading or writing would otherwise hang the test for ever
    const FolderConversionResult result = Convert(true);
    // Cancels the pending alarm once the run has returned.
    alarm(0);
    EXPECT_EQ(result.converted, 1);
    // Six are passed over: a, b, e, f, g and j. Only h.csv is written.
    EXPECT_EQ(result.passedOver, 6);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(folder.read("h.itn"), "100000|200000|H|2\r\n");
    EXPECT_TRUE(ui.sameFileQuestions.empty());
    EXPECT_EQ(LastMessage(),
              "Convertidos 1 ficheros\n\nArchivos omitidos:\n"
              "a.csv: el destino a.itn es un enlace y no se reemplaza\n"
              "b.gpx: el destino b.itn es un enlace y no se reemplaza\n"
              "e.csv: el destino e.itn es de sólo lectura y no se reemplaza\n"
              "f.kml: no es un archivo normal y no se lee\n"
              "g.gpx: no es un archivo normal y no se lee\n"
              "j.txt: el destino j.itn no es un archivo normal y no se reemplaza");
    EXPECT_EQ(outside.read("ro.itn"), "read-only");
    EXPECT_EQ(outside.read("rw.itn"), "writable");
    EXPECT_EQ(folder.read("e.itn"), "old e");
    struct stat info;
    // Neither read-only file was made writable.
    for (const std::string& path : {outside.file("ro.itn"), folder.file("e.itn")}) {
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0444u) << path;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("a.itn")));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("b.itn")));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("f.kml")));
    EXPECT_TRUE(std::filesystem::is_fifo(folder.file("j.itn")));
}

TEST_F(FolderConversionTest, SourceWithoutEntriesIsNeitherWrittenNorCounted) {
    // A TXT file with only a comment line gives no entries, so no e.itn is written and the count
    // stays at 2.
    folder.write("e.txt", "; only a comment\r\n");
    EXPECT_EQ(Convert(true).converted, 2);
    EXPECT_FALSE(folder.exists("e.itn"));
}

TEST_F(FolderConversionTest, ARejectedFileStopsTheRunWithItsMessage) {
    // The line lacks the name and mark fields, so the read fails. bb.itn is the first ITN source,
    // so nothing has been converted yet.
    folder.write("bb.itn", "100000|200000");  // sorts after b.gpx and before c.itn
    // Target 0 would write c.kml, which must not appear because the run stops at bb.itn.
    const FolderConversionResult result = Convert(false, 0);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.converted, 0);
    // Here the message gives only the file name, not its full path, and uses the Information icon.
    EXPECT_EQ(LastMessage(), "El contenido del archivo es incorrecto\n\nbb.itn");
    EXPECT_EQ(ui.messages.back().icon, MessageIcon::Information);
    EXPECT_FALSE(folder.exists("c.kml"));
}

TEST_F(FolderConversionTest, EscapeStopsWithTheCount) {
    ui.escapeAfterPumps = 1;  // Escape at the second entry, after a.csv
    const FolderConversionResult result = Convert(true);
    EXPECT_EQ(result.converted, 1);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(folder.exists("a.itn"));
    EXPECT_FALSE(folder.exists("b.itn"));
    EXPECT_EQ(LastMessage(), "Convertidos 1 ficheros");
}

TEST_F(FolderConversionTest, MissingFolder) {
    const FolderConversionResult result =
        ConvertFolder(document, ui, {FromUtf8(folder.file("none")), true, DefaultConversionTarget});
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(LastMessage(), "Estructura del disco es incorrecto\nNo se puede finalizar la operación de archivo");
}

TEST_F(FolderConversionTest, TheOpenDocumentIsUntouched) {
    // The document's own DMS display and CheckName settings must not reach the conversion. No
    // duplicate question is asked, both Same rows are written, and the coordinates are written as
    // decimals.
    document.options.set(Option::DmsFormat, true);
    document.options.set(Option::CheckName, true);
    AddRow(document, u"Doc", u"1\u00B0 00' 00.00\"", u"2\u00B0 00' 00.00\"");
    document.markUnlikeFile();
    // An empty path with the title Doc, checked below to be unchanged.
    document.takeFile(u"", u"Doc", FileKind::Itn);
    const Lines before = Rows(document);
    folder.write("dup.csv", "1,1,Same\n2,2,Same\n");
    // a.csv, b.gpx and dup.csv are converted.
    EXPECT_EQ(Convert(true).converted, 3);
    EXPECT_TRUE(ui.duplicateQuestions.empty());
    EXPECT_EQ(folder.read("dup.itn"), "100000|100000|Same|2\r\n200000|200000|Same|2\r\n");
    EXPECT_EQ(folder.read("a.itn"), "489355|5237187|Amsterdam|2\r\n");
    EXPECT_EQ(Rows(document), before);
    EXPECT_TRUE(document.options[Option::DmsFormat]);
    EXPECT_EQ(document.modified(), 1);
    EXPECT_EQ(document.fileTitle(), u"Doc");
    EXPECT_FALSE(document.autoSaving);
}

TEST_F(FolderConversionTest, DecimalCoordinatesWithDmsDisplay) {
    document.options.set(Option::DmsFormat, true);
    // Target 2 writes CSV with decimal coordinates even though the document shows DMS.
    EXPECT_EQ(Convert(false, 2).converted, 1);
    EXPECT_EQ(folder.read("c.csv"), "1.00000,2.00000,C,2\r\n");
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/export_losses.h"

#include <gtest/gtest.h>

#include "files/file_operation.h"
#include "table_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::AddRow;

// Short names for the three encodings that the cases pair with each format.
constexpr TextEncoding Ansi = TextEncoding::Ansi, Unicode = TextEncoding::Unicode, Utf8 = TextEncoding::Utf8;

// Builds a document with one row per name, all at the same coordinates, under the given device
// limit. It then asks what writing the rows chosen by RowsToWrite would lose in that kind of file.
ExportLosses LossesOf(FileKind kind, const std::vector<std::u16string>& names, int limit = 48) {
    Document document;
    document.options.deviceLimit = limit;
    for (const std::u16string& name : names) AddRow(document, name, u"1.00000", u"2.00000");
    return TableExportLosses(document, kind, RowsToWrite(document, false));
}

// Names with characters Windows-1252 holds (ö, €, the typographic quotes) and some it does not
// (Ł and ź, Chinese, a character outside the BMP).
const std::vector<std::u16string> Names = {u"Köln", u"€uro “Sur”", u"Łódź", u"北京", u"Café 😀", u"Zürich", u"Ürümqi 乌"};

TEST(ExportLosses, CharactersOnlyTheAnsiEncodingCannotHold) {
    struct Case {
        FileKind kind;
        int unheld;
    };
    // From Names, four cannot be held in ANSI: Łódź, 北京, Café 😀 and Ürümqi 乌. Köln, Zürich and the
    // € line with its quotes all fit Windows-1252.
    const Case cases[] = {
        {{FileFormat::Csv, Ansi}, 4},     {{FileFormat::Csv, Unicode}, 0}, {{FileFormat::Csv, Utf8}, 0},
        {{FileFormat::Asc, Ansi}, 4},     {{FileFormat::Asc, Unicode}, 0}, {{FileFormat::Asc, Utf8}, 0},
        {{FileFormat::Poi, Ansi}, 4},     {{FileFormat::Poi, Unicode}, 0}, {{FileFormat::Poi, Utf8}, 0},
        {{FileFormat::Txt, Ansi}, 4},     {{FileFormat::Txt, Unicode}, 0}, {{FileFormat::Txt, Utf8}, 0},
        // ITN writes one byte a character, or UTF-8 as soon as a name needs it; KML and GPX are UTF-8.
        {FileKind::Itn, 0},               {FileKind::Kml, 0},              {FileKind::Gpx, 0},
        {FileKind::GpxRoute, 0},
    };
    for (const Case& c : cases) {
        const ExportLosses losses = LossesOf(c.kind, Names);
        EXPECT_EQ(losses.unheldNames, c.unheld) << ToUtf8(ExtensionOfKind(c.kind)) << int(c.kind.encoding);
        EXPECT_EQ(losses.beyondLimit, 0);
        EXPECT_EQ(losses.any(), c.unheld > 0);
        if (c.unheld > 0) {
            // Four names fail, but only the first three, in document order, are kept as examples.
            EXPECT_EQ(losses.unheldExamples, (std::vector<std::u16string>{u"Łódź", u"北京", u"Café 😀"}));
        }
    }
    // A name of characters it holds changes nothing.
    EXPECT_FALSE(LossesOf({FileFormat::Csv, Ansi}, {u"Köln", u"€uro", u"¿Qué?"}).any());
}

TEST(ExportLosses, EntriesBeyondTheDevicesLimitOnlyForItn) {
    struct Case {
        FileKind kind;
        int limit;
        int rows;
        int beyond;
    };
    // A worked case: with a limit of 48 and 52 rows, rows E48 to E51 lie beyond it, giving 4.
    // Formats other than ITN report 0 at any count.
    const Case cases[] = {
        {FileKind::Itn, 48, 48, 0},   {FileKind::Itn, 48, 49, 1},   {FileKind::Itn, 48, 52, 4},
        {FileKind::Itn, 100, 100, 0}, {FileKind::Itn, 100, 130, 30}, {FileKind::Itn, 255, 256, 1},
        {FileKind::Gpx, 48, 60, 0},   {{FileFormat::Csv, Utf8}, 48, 60, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> names;
        for (int i = 0; i < c.rows; ++i) names.push_back(u"E" + NumberText(i));
        const ExportLosses losses = LossesOf(c.kind, names, c.limit);
        EXPECT_EQ(losses.beyondLimit, c.beyond) << c.rows << " at " << c.limit;
        EXPECT_EQ(losses.onlyBeyondLimit(), c.beyond > 0);
        if (c.beyond > 0) {
            EXPECT_EQ(losses.limit, c.limit);
            // Rows are named E0, E1 and so on, so the first one past the limit carries the limit's
            // number, e.g. E48 at 48.
            EXPECT_EQ(losses.beyondExamples.front(), u"E" + NumberText(c.limit));
            // The examples are capped at LossExampleCount, so 30 rows beyond a limit of 100 keep
            // only that many.
            EXPECT_EQ(losses.beyondExamples.size(), std::min<std::size_t>(c.beyond, LossExampleCount));
        }
    }
}

TEST(ExportLosses, TheSummaryNamesTheFirstFew) {
    ExportLosses losses = LossesOf({FileFormat::Txt, Ansi}, Names);
    // The count covers all four unheld names, while only the three examples are listed. The
    // closing ellipsis marks that more exist.
    EXPECT_EQ(ToUtf8(ExportLossLines(losses)),
              "4 nombres con caracteres que la codificación del archivo no admite (se escriben como ?): "
              "Łódź, 北京, Café 😀…");
    // The fields are set directly to show that the second kind of loss follows on its own line.
    losses.limit = 48;
    losses.beyondLimit = 2;
    losses.beyondExamples = {u"Faro", u"Puerto"};
    EXPECT_EQ(ToUtf8(ExportLossLines(losses)),
              "4 nombres con caracteres que la codificación del archivo no admite (se escriben como ?): "
              "Łódź, 北京, Café 😀…\n"
              "2 entradas más allá de las 48 que usa el dispositivo: Faro, Puerto");
}

TEST(ExportLosses, OneQuestionAndTheDevicesOwnWhenOnlyItsLimitIsPassed) {
    test::ScriptedUi ui;
    // An empty loss asks nothing and lets the write go ahead.
    EXPECT_TRUE(ConfirmExportLosses(ui, {}));
    EXPECT_TRUE(ui.messages.empty());

    ExportLosses beyond;
    beyond.limit = 100;
    beyond.beyondLimit = 1;
    beyond.beyondExamples = {u"Faro"};
    ui.messageAnswers = {MessageAnswer::Ok};
    EXPECT_TRUE(ConfirmExportLosses(ui, beyond));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Sólo el primer 100 ITNs puede ser accesible por el dispositivo GPS\n"
                                   "¿Desea guardar el archivo de todos modos?");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::OkCancel);
    // No answer is queued any more, so the scripted UI gives the default, Cancel, and the write is
    // refused.
    EXPECT_FALSE(ConfirmExportLosses(ui, beyond));  // the default, Cancel

    const ExportLosses unheld = LossesOf({FileFormat::Csv, Ansi}, {u"Łódź"});
    ui.messages.clear();
    // Unheld characters get a Yes/No question with the loss lines inside it. No answer is queued,
    // so the default, No, refuses the write.
    EXPECT_FALSE(ConfirmExportLosses(ui, unheld));  // the default, No
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Al guardar el archivo cambiará lo siguiente:\n\n"
              "1 nombres con caracteres que la codificación del archivo no admite (se escriben como ?): Łódź\n\n"
              "¿Desea guardarlo de todos modos?");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
    ui.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(ConfirmExportLosses(ui, unheld));
}

class ExportLossesSaveTest : public testing::Test {
protected:
    void SetUp() override { document.attachPorts({.ui = &ui}); }
    // Saves by default. Every call goes through the same RunFileOperation path that the commands
    // use.
    bool Save(const std::string& name, FileKind kind, FileOperation operation = FileOperation::Save) {
        return RunFileOperation(document, ui, {operation, folder.file16(name), kind});
    }
    test::TempFolder folder;
    Document document;
    test::ScriptedUi ui;
};

TEST_F(ExportLossesSaveTest, SaveAndExportAskBeforeWritingWhatTheKindCannotHold) {
    AddRow(document, u"Łódź", u"1.00000", u"2.00000", MarkDestination, true);
    AddRow(document, u"Köln", u"1.00000", u"2.00000");
    const FileKind csvAnsi{FileFormat::Csv, Ansi};
    // The refused save leaves no file behind.
    EXPECT_FALSE(Save("a.csv", csvAnsi));  // No, the default
    EXPECT_FALSE(folder.exists("a.csv"));
    EXPECT_EQ(ui.messages.size(), 1u);  // the question alone, no further message
    ui.messageAnswers = {MessageAnswer::Yes};
    EXPECT_TRUE(Save("a.csv", csvAnsi, FileOperation::Export));
    // Only row 0, Łódź, is exported. Ł and ź become ?, while ó is written as its single
    // Windows-1252 byte.
    EXPECT_EQ(folder.read("a.csv"), "1.00000,2.00000,?\xF3" "d?,2\r\n");
    // What holds everything asks nothing; nor does an export of names that fit.
    ui.messages.clear();
    EXPECT_TRUE(Save("a.txt", {FileFormat::Txt, Utf8}));
    EXPECT_TRUE(Save("b.itn", FileKind::Itn));
    document.table.setSelected(0, false);
    document.table.setSelected(1, true);
    // Only Köln is now selected, and it fits ANSI, so the export asks nothing.
    EXPECT_TRUE(Save("b.csv", csvAnsi, FileOperation::Export));
    EXPECT_TRUE(ui.messages.empty());
    // The automatic save neither asks nor writes such a file.
    document.autoSaving = true;
    // With autoSaving set, the same lossy save returns false, shows no message and writes no file.
    EXPECT_FALSE(Save("c.csv", csvAnsi));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(folder.exists("c.csv"));
}

}  // namespace
}  // namespace wayloom

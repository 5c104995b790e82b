// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_commands.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "table/table_wrappers.h"
#include "base/text_codec.h"
#include "support/rows.h"

namespace wayloom {
namespace {

using test::ScriptedUi;

void AddRows(Session& session, int count) {
    test::AddRows(session.document, count, {u"ITN", u"1.00000", u"2.00000"}, test::Recorded::Yes);
}

TEST(FileFilters, LabelsAndCounts) {
    ASSERT_EQ(OpenFilterEntries().size(), 8u);
    ASSERT_EQ(SaveFilterEntries().size(), 16u);
    EXPECT_EQ(ToUtf8(FilterLabel(OpenFilterEntries()[0])), "Fichero TomTom ITN (*.itn)");
    EXPECT_EQ(ToUtf8(FilterLabel(OpenFilterEntries()[5])), "Fichero Texto, Separado por Coma (*.asc)");
    EXPECT_EQ(ToUtf8(FilterLabel(SaveFilterEntries()[5])), "Fichero Texto, UTF-8 Separado por Coma (*.csv)");
    EXPECT_EQ(ToUtf8(FilterLabel(SaveFilterEntries()[10])), "Fichero Opel Navi, Unicode Separado por Coma (*.poi)");
    EXPECT_EQ(ToUtf8(FilterLabel(SaveFilterEntries()[14])), "Fichero Texto, UTF-8 Separado por Tab (*.txt)");
    EXPECT_EQ(ToUtf8(FilterLabel(SaveFilterEntries()[15])), "GPX ruta (*.gpx)");
}

TEST(FileFilters, PreselectedEntryForTheDocumentKind) {
    struct Case {
        FileDialogOperation operation;
        FileKind kind;
        int entry;
    };
    const Case cases[] = {
        {FileDialogOperation::Open, FileKind::Itn, 1},        {FileDialogOperation::Open, FileKind::Gpi, 4},
        {FileDialogOperation::Open, FileKind{FileFormat::Csv, TextEncoding::Utf8}, 5},    {FileDialogOperation::Import, FileKind{FileFormat::Asc, TextEncoding::Ansi}, 6},
        {FileDialogOperation::Open, FileKind{FileFormat::Txt, TextEncoding::Unicode}, 8}, {FileDialogOperation::SaveAs, FileKind::Gpi, 1},
        {FileDialogOperation::SaveAs, FileKind::Gpx, 3},      {FileDialogOperation::SaveAs, FileKind{FileFormat::Csv, TextEncoding::Ansi}, 4},
        {FileDialogOperation::Export, FileKind{FileFormat::Txt, TextEncoding::Utf8}, 15}, {FileDialogOperation::Export, FileKind{FileFormat::Poi, TextEncoding::Unicode}, 11},
        {FileDialogOperation::Open, FileKind::GpxRoute, 3},   {FileDialogOperation::SaveAs, FileKind::GpxRoute, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreselectedFilterEntry(c.operation, c.kind), c.entry) << static_cast<int>(c.kind.format);
}

TEST(ChooseFile, KindFromTheTypedExtensionAndTheChosenEntry) {
    struct Case {
        FileDialogOperation operation;
        std::u16string_view path;
        int entry;
        std::u16string_view expectedPath;
        FileKind kind;
    };
    const Case cases[] = {
        // Open takes the extension alone; any other extension is tab text.
        {FileDialogOperation::Open, u"/r/ROUTE.TXT", 1, u"/r/ROUTE.TXT", FileKind::Txt},
        {FileDialogOperation::Open, u"/r/ROUTE.DAT", 2, u"/r/ROUTE.DAT", FileKind::Txt},
        {FileDialogOperation::Import, u"/r/a.KML", 1, u"/r/a.KML", FileKind::Kml},
        // Save As: "Fichero Texto, UTF-8 Separado por Coma" (entry 6) with ruta.asc typed: asc in UTF-8.
        {FileDialogOperation::SaveAs, u"/r/ruta.asc", 6, u"/r/ruta.asc", FileKind{FileFormat::Asc, TextEncoding::Utf8}},
        {FileDialogOperation::SaveAs, u"/r/ruta.kml", 6, u"/r/ruta.kml", FileKind::Kml},
        {FileDialogOperation::SaveAs, u"/r/ruta.gpi", 1, u"/r/ruta.itn", FileKind::Itn},
        {FileDialogOperation::Export, u"/r/ruta.dat", 14, u"/r/ruta.dat", FileKind{FileFormat::Txt, TextEncoding::Unicode}},
        {FileDialogOperation::Export, u"/r/ruta.poi", 2, u"/r/ruta.poi", FileKind{FileFormat::Poi, TextEncoding::Ansi}},
        // "GPX ruta" (entry 16) writes a route into a file named .gpx; another name keeps its own kind.
        {FileDialogOperation::SaveAs, u"/r/ruta.gpx", 16, u"/r/ruta.gpx", FileKind::GpxRoute},
        {FileDialogOperation::Export, u"/r/ruta.GPX", 16, u"/r/ruta.GPX", FileKind::GpxRoute},
        {FileDialogOperation::SaveAs, u"/r/ruta.kml", 16, u"/r/ruta.kml", FileKind::Kml},
        {FileDialogOperation::SaveAs, u"/r/ruta.gpx", 3, u"/r/ruta.gpx", FileKind::Gpx},
    };
    for (const Case& c : cases) {
        const FileChoice choice = ChooseFile(c.operation, {std::u16string(c.path), c.entry});
        EXPECT_EQ(choice.path, c.expectedPath) << ToUtf8(c.path);
        EXPECT_EQ(choice.kind, c.kind) << ToUtf8(c.path);
    }
}

TEST(SavePrompt, EmptyTableAsksToDiscard) {
    Session session;
    session.document.takeFile(u"", u"Sin titulo", FileKind::Itn);
    ScriptedUi ui;
    bool saved = false;
    ui.messageAnswers = {MessageAnswer::Cancel};
    EXPECT_FALSE(SavePrompt(session, ui, [&] { saved = true; }));
    ui.messageAnswers = {MessageAnswer::Ok};
    EXPECT_TRUE(SavePrompt(session, ui, [&] { saved = true; }));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Cancelar el archivo ITN actual?\n\nSin titulo");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Question);
    EXPECT_FALSE(saved);

    // Only the automatic base entry counts as empty too.
    AddRows(session, 1);
    session.document.setBaseRowInserted(true);
    ui.messageAnswers = {MessageAnswer::Ok};
    EXPECT_TRUE(SavePrompt(session, ui, [] {}));
    EXPECT_EQ(ui.messages.back().buttons, MessageButtons::OkCancel);
}

TEST(SavePrompt, YesSavesAndProceedsOnlyWhenTheSaveSucceeded) {
    Session session;
    session.document.takeFile(u"", u"ruta", FileKind::Itn);
    session.document.markUnlikeFile();
    AddRows(session, 2);
    ScriptedUi ui;
    ui.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    EXPECT_FALSE(SavePrompt(session, ui, [] {}));  // the save failed: still modified
    EXPECT_TRUE(SavePrompt(session, ui, [&] { session.document.markSaved(); }));
    session.document.markUnlikeFile();
    EXPECT_TRUE(SavePrompt(session, ui, [] { FAIL() << "No must not save"; }));
    EXPECT_FALSE(SavePrompt(session, ui, [] { FAIL() << "Cancel must not save"; }));
    EXPECT_EQ(ui.messages[0].text, "Guarda el archivo actual?\n\nruta");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNoCancel);
}

TEST(ComposeTitle, UntitledAndModified) {
    Session session;
    ResetToUntitled(session);
    EXPECT_EQ(ToUtf8(ComposeTitle(session)), "Sin titulo - Wayloom");
    session.document.markUnlikeFile();
    EXPECT_EQ(ToUtf8(ComposeTitle(session)), "Sin titulo* - Wayloom");
}

TEST(AcceptDroppedFiles, OneFileOfAKnownExtension) {
    ScriptedUi ui;
    EXPECT_EQ(AcceptDroppedFiles(ui, {u"/r/ruta.ITN"}), std::u16string(u"/r/ruta.ITN"));
    EXPECT_EQ(AcceptDroppedFiles(ui, {u"/r/ruta.txt"}), std::u16string(u"/r/ruta.txt"));
    EXPECT_TRUE(ui.messages.empty());

    // ROUTE.DAT opens as tab text, but is not accepted when dropped.
    EXPECT_EQ(AcceptDroppedFiles(ui, {u"/r/ROUTE.DAT"}), std::nullopt);
    EXPECT_EQ(AcceptDroppedFiles(ui, {u"/r/sin_extension"}), std::nullopt);
    EXPECT_EQ(AcceptDroppedFiles(ui, {u"/r/a.itn", u"/r/b.itn"}), std::nullopt);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text, "La extensión de archivo no es compatible\n\nROUTE.DAT");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(ui.messages[1].text, "La extensión de archivo no es compatible\n\nsin_extension");
    EXPECT_EQ(ui.messages[2].text, "Sólo puede abrir un archivo de ITN");
    EXPECT_EQ(ui.messages[2].icon, MessageIcon::Information);
}

}  // namespace
}  // namespace wayloom

namespace wayloom {
namespace {

// Save As "ruta.gpi" writes "ruta.itn": the file dialog asked about the first, so the second is
// asked about here before it is replaced.
TEST(ConfirmReplacingWrittenName, AsksOnlyForAnExistingFileOtherThanTheOneChosen) {
    test::TempFolder folder;
    folder.write("ruta.itn", "1|2|Casa|2|\r\n");
    const std::u16string gpi = FromUtf8(folder.file("ruta.gpi"));
    const std::u16string itn = FromUtf8(folder.file("ruta.itn"));
    const std::u16string other = FromUtf8(folder.file("otra.itn"));
    const struct {
        std::u16string chosen, written;
        std::optional<MessageAnswer> answer;  // nullopt: no question
        bool proceeds;
    } cases[] = {
        {itn, itn, std::nullopt, true},
        {FromUtf8(folder.file("otra.gpi")), other, std::nullopt, true},
        {gpi, itn, MessageAnswer::Yes, true},
        {gpi, itn, MessageAnswer::No, false},
    };
    for (const auto& c : cases) {
        test::ScriptedUi ui;
        if (c.answer) ui.messageAnswers.push_back(*c.answer);
        EXPECT_EQ(ConfirmReplacingWrittenName(ui, {c.chosen, 2}, {c.written, FileKind::Itn}), c.proceeds);
        ASSERT_EQ(ui.messages.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(ui.messages[0].text, "ruta.itn ya existe.\n¿Desea reemplazarlo?");
            EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
        }
    }
}

}  // namespace
}  // namespace wayloom

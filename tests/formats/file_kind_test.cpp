// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_kind.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "formats/file_formats.h"

namespace wayloom {
namespace {

// The extension after the last dot of the last path part decides, in any letter case; ".DAT", no
// extension, a dotted folder name ("/d.itn/file") and a trailing ".bak" all fall back to Txt.
TEST(FileKind, OpenKindFromTheExtension) {
    const std::pair<std::u16string_view, FileKind> cases[] = {
        {u"a.itn", FileKind::Itn},  {u"A.ITN", FileKind::Itn},    {u"a.Kml", FileKind::Kml},
        {u"a.gpx", FileKind::Gpx},  {u"a.gpi", FileKind::Gpi},    {u"a.csv", FileKind::Csv},
        {u"a.asc", FileKind::Asc},  {u"a.poi", FileKind::Poi},    {u"ROUTE.TXT", FileKind::Txt},
        {u"ROUTE.DAT", FileKind::Txt}, {u"noext", FileKind::Txt}, {u"/d.itn/file", FileKind::Txt},
        {u"a.itn.bak", FileKind::Txt},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(OpenKindFromPath(path), kind);
}

// A .gpi name is saved as .itn with kind Itn whatever the encoding, keeping the stem's case
// ("R.GPI" becomes "R.itn"); Kml and Gpx ignore the chosen encoding, while asc, csv, poi and dat
// keep the name as typed and take the encoding.
TEST(FileKind, SaveTargetFromTheExtensionAndTheChosenEncoding) {
    const struct {
        std::u16string_view path;
        TextEncoding encoding;
        std::u16string_view savedPath;
        FileKind kind;
    } cases[] = {
        {u"ruta.asc", TextEncoding::Utf8, u"ruta.asc", FileKind{FileFormat::Asc, TextEncoding::Utf8}},
        {u"ruta.kml", TextEncoding::Utf8, u"ruta.kml", FileKind::Kml},
        {u"ruta.gpi", TextEncoding::Ansi, u"ruta.itn", FileKind::Itn},
        {u"R.GPI", TextEncoding::Unicode, u"R.itn", FileKind::Itn},
        {u"ruta.csv", TextEncoding::Ansi, u"ruta.csv", FileKind{FileFormat::Csv, TextEncoding::Ansi}},
        {u"ruta.POI", TextEncoding::Unicode, u"ruta.POI", FileKind{FileFormat::Poi, TextEncoding::Unicode}},
        {u"ruta.dat", TextEncoding::Unicode, u"ruta.dat", FileKind{FileFormat::Txt, TextEncoding::Unicode}},
        {u"ruta.gpx", TextEncoding::Unicode, u"ruta.gpx", FileKind::Gpx},
    };
    for (const auto& c : cases) {
        const SaveTarget target = SaveTargetFromPath(c.path, c.encoding);
        EXPECT_EQ(target.path, c.savedPath);
        EXPECT_EQ(target.kind, c.kind);
    }
}

// Every format in the table is found again from its own extension: what Open gives it, and, when it
// has a writer, what Save As gives it in each of its encodings.
TEST(FileKind, EveryFormatIsFoundAgainFromItsExtension) {
    // Rows without an open filter are skipped, and rows without a writer stop after the Open
    // checks.
    for (const FileFormatRow& row : FileFormatRows()) {
        if (!row.openFilter) continue;
        const std::u16string path = u"ruta." + std::u16string(row.extension);
        EXPECT_EQ(OpenKindFromPath(path).format, row.format) << ToUtf8(path);
        // A kind built from the format alone gives back the row's extension, so the default
        // encoding must not change it.
        EXPECT_EQ(ExtensionOfKind({row.format}), row.extension);
        if (!row.write) continue;
        for (const TextEncoding encoding : EncodingsOf(row))
            EXPECT_EQ(SaveTargetFromPath(path, encoding).kind, (FileKind{row.format, encoding})) << ToUtf8(path);
    }
}

// Gpx and Itn drop the encoding they are given, so they compare equal to their plain constants;
// Poi keeps it.
TEST(FileKind, OnlyDelimitedTextCarriesAnEncoding) {
    EXPECT_EQ(KindIn(FileFormat::Gpx, TextEncoding::Utf8), FileKind::Gpx);
    EXPECT_EQ(KindIn(FileFormat::Itn, TextEncoding::Unicode), FileKind::Itn);
    EXPECT_EQ(KindIn(FileFormat::Poi, TextEncoding::Utf8), (FileKind{FileFormat::Poi, TextEncoding::Utf8}));
}

// Favorites takes its own progress text whether it is opened or imported: the kind outranks the
// operation there.
TEST(FileKind, ProgressTextsByOperationAndKind) {
    const struct {
        FileOperation operation;
        FileKind kind;
        TextId text;
    } cases[] = {
        {FileOperation::Open, FileKind::Itn, TextId::ProgressReading},
        {FileOperation::Save, FileKind::Gpx, TextId::ProgressWriting},
        {FileOperation::Import, FileKind::Csv, TextId::ProgressImporting},
        {FileOperation::Export, FileKind{FileFormat::Txt, TextEncoding::Utf8}, TextId::ProgressExporting},
        {FileOperation::Open, FileKind::Favorites, TextId::ProgressFavorites},
        {FileOperation::Import, FileKind::Favorites, TextId::ProgressFavorites},
    };
    for (const auto& c : cases) EXPECT_EQ(FileProgressText(c.operation, c.kind), c.text);
}

}  // namespace
}  // namespace wayloom

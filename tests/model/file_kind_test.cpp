// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/file_kind.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"
#include "files/file_operation.h"

namespace wayloom {
namespace {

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

TEST(FileKind, SaveTargetFromTheExtensionAndTheChosenEncoding) {
    const struct {
        std::u16string_view path;
        TextEncoding encoding;
        std::u16string_view savedPath;
        FileKind kind;
    } cases[] = {
        {u"ruta.asc", TextEncoding::Utf8, u"ruta.asc", FileKind::AscUtf8},
        {u"ruta.kml", TextEncoding::Utf8, u"ruta.kml", FileKind::Kml},
        {u"ruta.gpi", TextEncoding::Ansi, u"ruta.itn", FileKind::Itn},
        {u"R.GPI", TextEncoding::Unicode, u"R.itn", FileKind::Itn},
        {u"ruta.csv", TextEncoding::Ansi, u"ruta.csv", FileKind::CsvAnsi},
        {u"ruta.POI", TextEncoding::Unicode, u"ruta.POI", FileKind::PoiUnicode},
        {u"ruta.dat", TextEncoding::Unicode, u"ruta.dat", FileKind::TxtUnicode},
        {u"ruta.gpx", TextEncoding::Unicode, u"ruta.gpx", FileKind::Gpx},
    };
    for (const auto& c : cases) {
        const SaveTarget target = SaveTargetFromPath(c.path, c.encoding);
        EXPECT_EQ(target.path, c.savedPath);
        EXPECT_EQ(target.kind, c.kind);
    }
}

TEST(FileKind, EncodingsGroupsAndExtensions) {
    EXPECT_EQ(EncodingOf(FileKind::CsvAnsi), TextEncoding::Ansi);
    EXPECT_EQ(EncodingOf(FileKind::AscUnicode), TextEncoding::Unicode);
    EXPECT_EQ(EncodingOf(FileKind::TxtUtf8), TextEncoding::Utf8);
    EXPECT_EQ(GroupOf(FileKind::PoiUtf8), FileKind::Poi);
    EXPECT_EQ(TextKind(FileKind::Poi, TextEncoding::Utf8), FileKind::PoiUtf8);
    EXPECT_EQ(ExtensionOfKind(FileKind::TxtUnicode), u"txt");
    EXPECT_EQ(ExtensionOfKind(FileKind::Gpx), u"gpx");
    EXPECT_EQ(FileTitleOf(u"/media/card/Ruta.Final.itn"), u"Ruta.Final");
}

TEST(FileKind, ProgressTextsByOperationAndKind) {
    const struct {
        FileOperation operation;
        FileKind kind;
        const char* text;
    } cases[] = {
        {FileOperation::Open, FileKind::Itn, "Leyendo datos del archivo...  %d%%"},
        {FileOperation::Save, FileKind::Gpx, "Escribiendo datos en archivo...  %d%%"},
        {FileOperation::Import, FileKind::Csv, "Importando datos del archivo...  %d%%"},
        {FileOperation::Export, FileKind::TxtUtf8, "Exportando datos del archivo...  %d%%"},
        {FileOperation::Open, FileKind::Favorites, "Leyendo datos de Favoritos...  %d%%"},
        {FileOperation::Import, FileKind::Favorites, "Leyendo datos de Favoritos...  %d%%"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToUtf8(Text(FileProgressText(c.operation, c.kind))), c.text);
}

}  // namespace
}  // namespace wayloom

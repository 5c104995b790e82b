// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_formats.h"

#include "formats/format_dispatch.h"
#include "formats/gpx_route_format.h"

namespace wayloom {

namespace {

using namespace std::string_view_literals;

// Fits a writer that takes only the context to the table's writer shape, which also receives the
// kind; the kind is dropped, so ITN, GPX and GPX-route output is the same whichever encoding was
// chosen.
template <FileResult (*Write)(WriteContext&)>
FileResult WriteIgnoringKind(WriteContext& context, FileKind) {
    return Write(context);
}

// Fits ReadFavorites to the table's reader shape by passing the context's includeHomeAndRecent
// flag as its third argument.
FileResult ReadFavoritesOfContext(ReadContext& context, std::string_view data) {
    return ReadFavorites(context, data, context.includeHomeAndRecent);
}

// KML is always written with false as WriteKml's second argument, and the kind is ignored.
FileResult WriteKmlFile(WriteContext& context, FileKind) { return WriteKml(context, false); }

// The read guard shared by the CSV, ASC and POI rows; ReadWholeFile and MappedFile place a row's
// guard right after the file's bytes.
constexpr std::string_view LineEndGuard = "\n\0"sv;

// One row per format, with every field left out at its default: Favorites has no extension,
// filters or writer, and Gpi can be read but has no writer. GpxRoute shares the extension gpx with
// Gpx and is told apart by its name.
const FileFormatRow Rows[] = {
    {.format = FileFormat::Favorites, .readGuard = {}, .read = ReadFavoritesOfContext},
    {.format = FileFormat::Itn,
     .extension = u"itn",
     .openFilter = TextId::FilterItn,
     .saveFilters = {TextId::FilterItn},
     .readGuard = "\0\r\n||||\r\n\0"sv,
     .read = ReadItn,
     .write = WriteIgnoringKind<WriteItn>},
    {.format = FileFormat::Kml,
     .extension = u"kml",
     .openFilter = TextId::FilterKml,
     .saveFilters = {TextId::FilterKml},
     .conversionTargets = std::array<TextId, 3>{TextId::ConvertTargetKml},
     .readGuard = "\0\0"sv,
     .read = ReadKml,
     .write = WriteKmlFile},
    {.format = FileFormat::Gpx,
     .extension = u"gpx",
     .openFilter = TextId::FilterGpx,
     .saveFilters = {TextId::FilterGpx},
     .conversionTargets = std::array<TextId, 3>{TextId::ConvertTargetGpx},
     .readGuard = "\0\0"sv,
     .read = ReadGpx,
     .write = WriteIgnoringKind<WriteGpx>},
    {.format = FileFormat::Gpi, .extension = u"gpi", .openFilter = TextId::FilterGpi, .read = ReadGpi},
    {.format = FileFormat::Csv,
     .extension = u"csv",
     .delimited = true,
     .openFilter = TextId::FilterCommaText,
     .saveFilters = {TextId::FilterCommaTextAnsi, TextId::FilterCommaTextUnicode, TextId::FilterCommaTextUtf8},
     .conversionTargets = std::array<TextId, 3>{TextId::ConvertTargetCsvAnsi, TextId::ConvertTargetCsvUnicode,
                           TextId::ConvertTargetCsvUtf8},
     .readGuard = LineEndGuard,
     .read = ReadCommaText,
     .write = WriteCommaText},
    {.format = FileFormat::Asc,
     .extension = u"asc",
     .delimited = true,
     .openFilter = TextId::FilterCommaText,
     .saveFilters = {TextId::FilterCommaTextAnsi, TextId::FilterCommaTextUnicode, TextId::FilterCommaTextUtf8},
     .conversionTargets = std::array<TextId, 3>{TextId::ConvertTargetAscAnsi, TextId::ConvertTargetAscUnicode,
                           TextId::ConvertTargetAscUtf8},
     .readGuard = LineEndGuard,
     .read = ReadCommaText,
     .write = WriteCommaText},
    {.format = FileFormat::Poi,
     .extension = u"poi",
     .delimited = true,
     .openFilter = TextId::FilterOpelNavi,
     .saveFilters = {TextId::FilterOpelNaviAnsi, TextId::FilterOpelNaviUnicode, TextId::FilterOpelNaviUtf8},
     .conversionTargets = std::array<TextId, 3>{TextId::ConvertTargetPoiAnsi, TextId::ConvertTargetPoiUnicode,
                           TextId::ConvertTargetPoiUtf8},
     .readGuard = LineEndGuard,
     .read = ReadCommaText,
     .write = WriteCommaText},
    {.format = FileFormat::Txt,
     .extension = u"txt",
     .delimited = true,
     .openFilter = TextId::FilterTabText,
     .saveFilters = {TextId::FilterTabTextAnsi, TextId::FilterTabTextUnicode, TextId::FilterTabTextUtf8},
     .conversionTargets = std::array<TextId, 3>{TextId::ConvertTargetTxtAnsi, TextId::ConvertTargetTxtUnicode,
                           TextId::ConvertTargetTxtUtf8},
     .readGuard = "\r\0"sv,
     .read = ReadTabText,
     .write = WriteTabText},
    // Not offered by Open: a GPX file reads as GPX, its routes through "Importar ruta o track...".
    {.format = FileFormat::GpxRoute,
     .extension = u"gpx",
     .name = u"gpx-route",
     .saveFilters = {TextId::FilterGpxRoute},
     .readGuard = "\0\0"sv,
     .read = ReadGpx,
     .write = WriteIgnoringKind<WriteGpxRoute>},
};

// EncodingsOf takes a prefix of this list, so Ansi must stay first: it is the only encoding a
// non-delimited format gets.
constexpr TextEncoding AllEncodings[] = {TextEncoding::Ansi, TextEncoding::Unicode, TextEncoding::Utf8};

}  // namespace

std::span<const FileFormatRow> FileFormatRows() { return Rows; }

const FileFormatRow& RowOf(FileFormat format) {
    for (const FileFormatRow& row : Rows)
        if (row.format == format) return row;
    // A format with no row gets the row at the index of Itn's enum value, so callers always
    // receive a row.
    return Rows[static_cast<int>(FileFormat::Itn)];
}

// GpxRoute yields "gpx-route"; the rows without a name yield their extension, which for Favorites
// is empty.
std::u16string_view NameOf(const FileFormatRow& row) { return row.name.empty() ? row.extension : row.name; }

std::span<const TextEncoding> EncodingsOf(const FileFormatRow& row) {
    // Csv, Asc, Poi and Txt get Ansi, Unicode and Utf8; every other format gets only Ansi.
    return std::span(AllEncodings).first(row.delimited ? 3 : 1);
}

FileKind KindIn(FileFormat format, TextEncoding encoding) {
    // The encoding is kept only for delimited formats: KindIn(Gpx, Utf8) gives {Gpx, Ansi}, while
    // KindIn(Csv, Utf8) keeps Utf8.
    return {format, RowOf(format).delimited ? encoding : TextEncoding::Ansi};
}

std::string_view ReadGuard(FileKind kind) { return RowOf(kind.format).readGuard; }

FileResult ReadByKind(ReadContext& context, std::string_view data) {
    // Every read starts with Ansi as the kind's encoding, whatever the caller or an earlier read
    // left in the context.
    context.kind.encoding = TextEncoding::Ansi;
    return RowOf(context.kind.format).read(context, data);
}

FileResult WriteByKind(WriteContext& context, FileKind kind) {
    const FileWriter write = RowOf(kind.format).write;
    // Formats whose row has no writer, Favorites and Gpi, report FileCannotSave through the
    // context instead of calling a null pointer.
    return write ? write(context, kind) : context.Failure(TextId::FileCannotSave);
}

}  // namespace wayloom

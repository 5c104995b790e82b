// SPDX-License-Identifier: GPL-3.0-or-later
// Garmin point-of-interest files (.gpi), read only: the header is checked, then the file is scanned
// for waypoint records, taking each one's English name (or its name in the file's only language) and
// its position.
#include <cstdint>

#include "formats/format_dispatch.h"
#include "base/text_codec.h"

namespace wayloom {

namespace {

using std::string_view;
using namespace std::string_view_literals;

constexpr std::size_t MinimumSize = 71;
constexpr std::size_t RecordHead = 31;                     // a waypoint record up to its first name's text
constexpr string_view RecordStart = "\x02\x00\x08\x00"sv;  // type 2 (waypoint) with flags 8
constexpr double UnitsPerDegree = 11930464.711111112;      // 2^32 / 360

// Little-endian fields; callers keep every offset inside the data.
std::uint32_t Field16(string_view data, std::size_t at) {
    return static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8;
}
std::uint32_t Field32(string_view data, std::size_t at) { return Field16(data, at) | Field16(data, at + 2) << 16; }

// The cell text of a position field, empty when it lies outside the kind's range.
std::u16string PositionText(std::uint32_t field, CoordinateKind kind, const CoordinateDisplay& display) {
    const double degrees = static_cast<std::int32_t>(field) / UnitsPerDegree;
    const auto text = FormatCheckedCoordinate(false, degrees, kind, display);
    return text ? *text : std::u16string();
}

// One name of a waypoint record: its language and its bytes.
struct RecordName {
    string_view language;
    string_view text;
};

// The names of the waypoint record at r, whose successor starts at next (r + RecordHead <= next <=
// the file's size): entries of a two-letter language, a 16-bit length and the text, as many as the
// length at r + 23 covers (at least the first). Calls `each` for every one until it returns true.
template <typename Each>
void ForEachName(string_view data, std::size_t r, std::size_t next, Each each) {
    const std::uint64_t total = Field32(data, r + 23);
    const std::uint64_t end = total == 0 ? next : std::min<std::uint64_t>(next, r + 27 + total);
    for (std::size_t at = r + 27; at + 4 <= end;) {
        const std::size_t length = Field16(data, at + 2);
        if (at + 4 + length > end) return;
        if (each(RecordName{data.substr(at, 2), data.substr(at + 4, length)})) return;
        at += 4 + length;
    }
}

// The languages the waypoint records name themselves in: none, one, or several.
struct FileLanguages {
    string_view only;  // while they are one: that one
    bool several = false;
    void add(string_view language) {
        if (only.empty()) only = language;
        else if (language != only) several = true;
    }
};

// Calls `each(r, next)` for every waypoint record of the file from p, in file order, until it returns
// false. Records that follow one another directly are taken without scanning the bytes between.
template <typename Each>
void ForEachRecord(string_view data, std::size_t p, Each each) {
    const std::size_t size = data.size();
    while (p + RecordHead <= size) {
        if (data.compare(p, 4, RecordStart) != 0) {
            ++p;
            continue;
        }
        for (std::size_t r = p;;) {
            const std::uint64_t next = std::uint64_t{r} + Field32(data, r + 4) + 12;
            if (next > size || next < r + RecordHead) return;  // a record cut off by the end
            if (!each(r, static_cast<std::size_t>(next))) return;
            r = static_cast<std::size_t>(next);
            if (r + RecordHead > size || data.compare(r, 4, RecordStart) != 0) {
                p = r + 1;
                break;
            }
        }
    }
}

// The row of the waypoint record at r: its English name, else its name in the file's only language.
void ReadWaypointRecord(ReadContext& context, string_view data, std::size_t r, std::size_t next, int codePage,
                        const FileLanguages& languages) {
    string_view name;
    bool found = false;
    ForEachName(data, r, next, [&](const RecordName& each) {
        if (each.language == "EN" || (!languages.several && each.language == languages.only)) {
            name = each.text;
            found = true;
        }
        return each.language == "EN";
    });
    if (!found || name.empty() || name[0] == 0) return;
    const auto decoded = DecodeCodePage(codePage, name);
    std::u16string text = decoded ? *decoded : std::u16string();
    if (!AcceptName(context, text)) return;
    const CoordinateDisplay display = context.display();
    AppendEntry(context, text, MarkDestination, PositionText(Field32(data, r + 16), CoordinateKind::Lng, display),
                PositionText(Field32(data, r + 12), CoordinateKind::Lat, display));
}

// Where the waypoint records begin and the names' code page, from the header; a message when the
// file is no GPI file or a damaged one.
struct GpiHeader {
    std::size_t records = 0;
    int codePage = 0;
};

// The classic header: its first word zero, "GRMREC00" at 8, the header text's length at 22 (A), and
// the fields after it measured from A.
FileResult ReadClassicHeader(ReadContext& context, string_view data, GpiHeader& header) {
    const std::size_t size = data.size();
    if (data.substr(8, 8) != "GRMREC00") return context.Failure(TextId::FileContentUnknown);
    // A file whose A points past its end is damaged, not merely of another kind.
    const std::size_t a = Field16(data, 22);
    if (a + 64 > size) return context.Failure(TextId::FileContentWrong);
    if (data.substr(a + 32, 3) != "POI") return context.Failure(TextId::FileContentUnknown);
    header.codePage = static_cast<int>(Field32(data, a + 40));
    header.records = a + 64;
    if (data.compare(a + 60, 2, "EN") == 0) header.records += Field16(data, a + 62);
    return std::nullopt;
}

// The header as a record (type 0 with flags 8, so with a further length after its own): "GRMREC" and
// two digits at 12; the record after it is the POI record, whose code page is a 16-bit field.
FileResult ReadRecordHeader(ReadContext& context, string_view data, GpiHeader& header) {
    const std::size_t size = data.size();
    const auto digit = [&](std::size_t at) { return data[at] >= '0' && data[at] <= '9'; };
    if (Field32(data, 0) != 0x00080000 || data.substr(12, 6) != "GRMREC" || !digit(18) || !digit(19))
        return context.Failure(TextId::FileContentUnknown);
    const std::uint64_t poi = 12 + std::uint64_t{Field32(data, 4)};
    if (poi + 12 > size) return context.Failure(TextId::FileContentWrong);
    const std::size_t poiData = static_cast<std::size_t>(poi) + ((Field16(data, poi + 2) & 8) ? 12 : 8);
    if (poiData + 12 > size) return context.Failure(TextId::FileContentWrong);
    if (Field16(data, poi) != 1 || data.substr(poiData, 3) != "POI") return context.Failure(TextId::FileContentUnknown);
    header.codePage = static_cast<int>(Field16(data, poiData + 8));
    header.records = poiData + 12;
    return std::nullopt;
}

}  // namespace

FileResult ReadGpi(ReadContext& context, std::string_view data) {
    const std::size_t size = data.size();
    if (size < MinimumSize) return context.Failure(TextId::FileContentWrong);
    GpiHeader header;
    if (auto failed = Field32(data, 0) == 0 ? ReadClassicHeader(context, data, header)
                                            : ReadRecordHeader(context, data, header))
        return failed;
    FileLanguages languages;
    ForEachRecord(data, header.records, [&](std::size_t r, std::size_t next) {
        ForEachName(data, r, next, [&](const RecordName& name) {
            languages.add(name.language);
            return false;
        });
        return !languages.several;
    });
    ForEachRecord(data, header.records, [&](std::size_t r, std::size_t next) {
        context.Advance(size, r);
        if (context.stopped()) return false;
        ReadWaypointRecord(context, data, r, next, header.codePage, languages);
        return true;
    });
    return std::nullopt;
}

}  // namespace wayloom

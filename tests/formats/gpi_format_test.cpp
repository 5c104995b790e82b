// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/format_test_support.h"
#include "gpi_bytes.h"

namespace wayloom {
namespace {

using test::ReadInto;
using Lines = std::vector<std::string>;

// Expected failure results, compared whole with what ReadInto returns. The cases use ContentWrong
// for an image the reader takes as GPI but finds damaged, and ContentUnknown for one it does not
// take as GPI.
const FileMessage ContentWrong{TextId::FileContentWrong, u"test"};
const FileMessage ContentUnknown{TextId::FileContentUnknown, u"test"};

using test::Header;
using test::NoLanguage;
using test::EndRecord;
using test::Record;
using test::RecordHeader;
using test::RecordNames;
using test::Trailer;

// Raw positions in units of 360 / 2^32 degree. 493792987 × 360 / 4294967296 ≈ 41.38925 is the
// latitude, and 24508992 gives ≈ 2.05432 as the longitude. Negating both gives the southern,
// western point of the first case.
constexpr std::int32_t BarcelonaLat = 493792987;
constexpr std::int32_t BarcelonaLng = 24508992;

// One parameterized case. `what` only documents it, since test names come from the index, and
// `file` is the whole byte image. `result` is std::nullopt for a successful read or else the
// expected failure, and `rows` are the entries the list holds afterwards as name|lng|lat|mark,
// even when the read failed.
struct ReadCase {
    const char* what;
    std::string file;
    FileResult result;
    Lines rows;
};

class GpiReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GpiReader, ReadsWaypointRecords) {
    const ReadCase& c = GetParam();
    HeldEntries list;
    // A failed read may still leave rows, so every case checks both the result and the rows.
    EXPECT_EQ(ReadInto(list, FileKind::Gpi, c.file), c.result);
    EXPECT_EQ(test::Rows(list), c.rows);
}

// Takes the string by value and overwrites the byte at `at`, so a case can damage one fixed offset
// of a well-formed image while the builders' output stays unchanged.
std::string WithByte(std::string bytes, std::size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GpiReader,
    ::testing::Values(
        ReadCase{"units of 360 / 2^32 degree, rounded to five decimals",
                 Header() + Record(BarcelonaLat, BarcelonaLng, "Barcelona") +
                     Record(-BarcelonaLat, -BarcelonaLng, "Sur") + Trailer,
                 std::nullopt,
                 {"Barcelona|2.05432|41.38925|2", "Sur|-2.05432|-41.38925|2"}},
        ReadCase{"a name only in another language makes no row",
                 Header() + Record(BarcelonaLat, BarcelonaLng, "Deutsch", "DE") + Record(0, 0, "Null") + Trailer,
                 std::nullopt,
                 {"Null|0.00000|0.00000|2"}},
        ReadCase{"code page 1252",
                 Header(1252) +
                     Record(0, 0,
                            "Caf\xE9 Espa\xF1"
                            "a") +
                     Trailer,
                 std::nullopt,
                 {"Café España|0.00000|0.00000|2"}},
        ReadCase{"code page 1251",
                 Header(1251) +
                     Record(0, 0,
                            "Caf\xE9 Espa\xF1"
                            "a") +
                     Trailer,
                 std::nullopt,
                 {"Cafй Espaсa|0.00000|0.00000|2"}},
        ReadCase{"a code page nobody knows gives unusable names",
                 Header(99999) + Record(0, 0, "A") + Trailer,
                 std::nullopt,
                 {}},
        ReadCase{"a record cut off by the file's end ends the scan",
                 Header() + Record(0, 0, "Uno") + Record(0, 0, "Dos").substr(0, 33),
                 std::nullopt,
                 {"Uno|0.00000|0.00000|2"}},
        ReadCase{"the last record followed only by the end record",
                 Header() + Record(0, 0, "Uno") + Record(0, 0, "Dos") + EndRecord,
                 std::nullopt,
                 {"Uno|0.00000|0.00000|2", "Dos|0.00000|0.00000|2"}},
        ReadCase{"the English name wherever it stands among the languages",
                 Header() + RecordNames(0, 0, {{"DE", "Berg"}, {"FR", "Mont"}, {"EN", "Mount"}}) +
                     RecordNames(0, 0, {{"EN", "Lake"}, {"DE", "See"}}) + RecordNames(0, 0, {{"DE", "Nur"}}) + EndRecord,
                 std::nullopt,
                 {"Mount|0.00000|0.00000|2", "Lake|0.00000|0.00000|2"}},
        ReadCase{"a file in one language other than English gives its names",
                 Header() + Record(0, 0, "Berg", "DE") + Record(0, 0, "See", "DE") + EndRecord,
                 std::nullopt,
                 {"Berg|0.00000|0.00000|2", "See|0.00000|0.00000|2"}},
        ReadCase{"the header as a record, its first word not zero, and code page 1251 in 16 bits",
                 RecordHeader(1251) + RecordNames(BarcelonaLat, BarcelonaLng, {{"RU", "\xCC\xE8\xF0"}, {"EN", "Mir"}}) +
                     RecordNames(0, 0, {{"RU", "\xCC\xE8\xF0"}}) + EndRecord + std::string(40, '\0'),
                 std::nullopt,
                 {"Mir|2.05432|41.38925|2"}},
        ReadCase{"the header as a record in one language",
                 RecordHeader(1251) + RecordNames(0, 0, {{"RU", "\xCC\xE8\xF0"}}) + EndRecord + std::string(60, '\0'),
                 std::nullopt,
                 {"\xD0\x9C\xD0\xB8\xD1\x80|0.00000|0.00000|2"}},
        ReadCase{"a header record without GRMREC is no GPI file",
                 WithByte(RecordHeader() + EndRecord + std::string(60, '\0'), 14, 'X'), ContentUnknown, {}},
        ReadCase{"a header record pointing past the end",
                 WithByte(RecordHeader() + std::string(60, '\0'), 5, 0x7F), ContentWrong, {}},
        ReadCase{
            "records after other bytes are found by the scan",
            Header() + "junk" + Record(0, 0, "Uno") + std::string("\x02\x00\x08", 3) + Record(0, 0, "Dos") + Trailer,
            std::nullopt,
            {"Uno|0.00000|0.00000|2", "Dos|0.00000|0.00000|2"}},
        ReadCase{"no English text in the header",
                 Header(1252, 6, "", NoLanguage) + Record(0, 0, "Uno") + Trailer,
                 std::nullopt,
                 {"Uno|0.00000|0.00000|2"}},
        ReadCase{"positions out of range leave empty cells",
                 Header() + Record(0x7FFFFFFF, BarcelonaLng, "Lejos") + Trailer,
                 std::nullopt,
                 {"Lejos|2.05432||2"}},
        ReadCase{"empty, zero-led and overlong names make no row",
                 Header() + Record(0, 0, "") + Record(0, 0, std::string("\0B", 2)) +
                     WithByte(Record(0, 0, "Largo"), 29, 6) + Record(0, 0, "  ") + Record(0, 0, "Bien") + Trailer,
                 std::nullopt,
                 {"Bien|0.00000|0.00000|2"}},
        ReadCase{
            "names are cleaned", Header() + Record(0, 0, " a|b\t") + Trailer, std::nullopt, {"a b|0.00000|0.00000|2"}},
        ReadCase{"too short", std::string(70, '\0'), ContentWrong, {}},
        ReadCase{"the smallest header, its fields ending at the file's end",
                 Header(1252, 7, "", NoLanguage),
                 std::nullopt,
                 {}},
        ReadCase{"not a Garmin record file", WithByte(Header() + Trailer, 15, '1'), ContentUnknown, {}},
        ReadCase{"not a POI file", WithByte(Header() + Trailer, 6 + 32, 'X'), ContentUnknown, {}},
        ReadCase{"A points past the end", WithByte(Header() + Trailer, 22, 60), ContentWrong, {}},
        ReadCase{"A points far past the end",
                 WithByte(WithByte(Header() + Trailer, 22, '\xFF'), 23, '\xFF'),
                 ContentWrong,
                 {}},
        ReadCase{"the header text runs past the end",
                 WithByte(Header() + Record(0, 0, "A") + Trailer, 6 + 63, '\x7F'),
                 std::nullopt,
                 {}}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return "case" + std::to_string(param.index); });

// With the compass display, a negative latitude reads as S 41.38925 and the positive longitude as
// E 2.05432; the mark stays 2.
TEST(GpiReader, RowsAreDestinationsInTheCurrentDisplayForm) {
    HeldEntries list({.compass = true});
    ASSERT_EQ(ReadInto(list, FileKind::Gpi, Header() + Record(-BarcelonaLat, BarcelonaLng, "Barcelona") + Trailer),
              std::nullopt);
    EXPECT_EQ(test::Rows(list), Lines{"Barcelona|E 2.05432|S 41.38925|2"});
}

// Reads the bytes from an allocation of exactly their size, so that AddressSanitizer sees any read
// past the end.
int ReadExactly(std::string_view bytes) {
    // Builds the read context by hand so the bytes reach ReadGpi from a buffer this function sizes
    // itself; only the entry count is returned.
    HeldEntries list;
    UiPort ui;
    ProgressReporter progress;
    ReadContext context(list, ui, progress);
    // An array of exactly bytes.size() with no terminating zero, so any read past the last byte
    // leaves the allocation.
    const auto copy = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    // The result is ignored: damaged images may fail, and only the reads and the count matter
    // here.
    ReadGpi(context, std::string_view(copy.get(), bytes.size()));
    return static_cast<int>(list.entries.size());
}

TEST(GpiReader, NeverReadsPastACutOrDamagedFile) {
    // Two records, so no cut or damaged copy of this image may give more than two entries.
    const std::string file = Header() + Record(BarcelonaLat, BarcelonaLng, "Barcelona") + Record(0, 0, "Dos") + Trailer;
    // Every prefix is read, from the empty image up to the whole file.
    for (std::size_t size = 0; size <= file.size(); ++size) EXPECT_LE(ReadExactly(file.substr(0, size)), 2);
    // Then each single byte is set in turn to 0, 0x7F and 0xFF, giving 3 × file.size() more reads
    // of damaged images.
    for (std::size_t at = 0; at < file.size(); ++at)
        for (const char value : {'\0', '\x7F', '\xFF'}) EXPECT_LE(ReadExactly(WithByte(file, at, value)), 2);
}

}  // namespace
}  // namespace wayloom

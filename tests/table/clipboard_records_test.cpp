// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard's entry records against records built byte by byte.
#include "table/clipboard_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/clipboard_bytes.h"
#include "support/rows.h"
#include "table/coordinate_cells.h"

namespace wayloom {
namespace {

using test::Int32;
using test::OwnRecord;
using test::SiblingRecord;

// Madrid (visited destination) and an entry without coordinates are selected; Barcelona is not.
void AddThreeRows(Document& document) {
    test::AddRows(document, {{u"Madrid", u"-3.70380", u"40.41680", MarkDestinationVisited, true},
                             {u"Barcelona", u"2.17340", u"41.38510", MarkDestination, false},
                             {u"Sin coordenadas", u"", u"", MarkWaypoint, true}});
}

TEST(ClipboardRecords, SelectedRowsInEveryDisplayFormGiveTheSameRecords) {
    const std::string records = Int32(2) + OwnRecord(u"Madrid", u"-3.70380", u"40.41680", 3) +
                                OwnRecord(u"Sin coordenadas", u"", u"", 0);
    for (const bool dms : {false, true}) {
        for (const bool compass : {false, true}) {
            Document document;
            AddThreeRows(document);
            if (dms) ReformatAllCoordinates(document, true);
            if (compass) ReformatAllCoordinates(document, false);
            EXPECT_EQ(EncodeSelectedRows(document).records, records) << dms << compass;
        }
    }
}

TEST(ClipboardRecords, TextFollowsTheColumnOrder) {
    Document document;
    AddThreeRows(document);
    EXPECT_EQ(EncodeSelectedRows(document).text,
              u"\uFEFFMadrid\t40.41680\t-3.70380\t3\r\nSin coordenadas\t\t\t0\r\n");
    document.options.set(Option::LngFirst, true);
    EXPECT_EQ(EncodeSelectedRows(document).text,
              u"\uFEFFMadrid\t-3.70380\t40.41680\t3\r\nSin coordenadas\t\t\t0\r\n");
}

TEST(ClipboardRecords, NamesAreCutTo255Characters) {
    Document document;
    test::AddRows(document, {{std::u16string(300, u'x'), u"", u"", MarkDestination, true}});
    const std::u16string cut(255, u'x');
    EXPECT_EQ(EncodeSelectedRows(document).records, Int32(1) + OwnRecord(cut, u"", u"", 2));
}

struct Read {
    std::u16string name, lng, lat;
    ItnMark mark;
    bool operator==(const Read&) const = default;
};

std::vector<Read> ReadAll(const std::string& bytes, EntryFormat format) {
    EntryRecordReader reader(bytes, format);
    EntryRecord record;
    std::vector<Read> read;
    while (reader.next(record)) read.push_back({record.name, record.lng, record.lat, record.mark});
    return read;
}

TEST(ClipboardRecords, ReadsBothFormats) {
    const std::string own = Int32(2) + OwnRecord(u"Madrid", u"-3.70380", u"40.41680", 1) + OwnRecord(u"Sin", u"", u"", 2);
    EXPECT_EQ(ReadAll(own, EntryFormat::Own),
              (std::vector<Read>{{u"Madrid", u"-3.70380", u"40.41680", 1}, {u"Sin", u"", u"", 2}}));
    // The sibling's two further texts are passed over; its entries are destinations.
    const std::string sibling = Int32(2) + SiblingRecord(u"Museo", u"2.17340", u"41.38510", u"Calle 1", u"+34 93") +
                                SiblingRecord(u"Playa", u"1.00000", u"2.00000");
    EXPECT_EQ(ReadAll(sibling, EntryFormat::Sibling),
              (std::vector<Read>{{u"Museo", u"2.17340", u"41.38510", 2}, {u"Playa", u"1.00000", u"2.00000", 2}}));
}

// Bytes from another program: whatever they say, the reader stays inside them and keeps what it read
// before the first record it cannot hold whole.
TEST(ClipboardRecords, MalformedBytesEndTheReadingWithWhatWasRead) {
    const std::string a = OwnRecord(u"A", u"1.00000", u"2.00000", 2);
    const std::string b = OwnRecord(u"B", u"", u"", 0);
    // A record whose name says 1000 units.
    const std::string longName = Int32(1000) + a.substr(4);
    const std::string negative = Int32(2) + Int32(-1) + a.substr(8);
    const std::string hugeLengths = Int32(0x7FFFFFFF) + Int32(0x7FFFFFFF) + Int32(0x7FFFFFFF) + Int32(0x7FFFFFFF) +
                                    Int32(0x7FFFFFFF) + std::string(40, 'x');
    struct Case {
        const char* title;
        std::string bytes;
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"count cut short", "\x02\x00", {}},
        {"negative count", Int32(-5) + a, {}},
        {"count larger than the records", Int32(3) + a + b, {u"A", u"B"}},
        {"count smaller than the records", Int32(1) + a + b, {u"A"}},
        {"header cut short", Int32(2) + a + b.substr(0, 12), {u"A"}},
        {"texts cut short", Int32(2) + a + b.substr(0, b.size() - 3), {u"A"}},
        {"mark missing", Int32(1) + a.substr(0, a.size() - 2), {}},
        {"name longer than the bytes", Int32(2) + a + longName, {u"A"}},
        {"negative length", Int32(2) + a + negative, {u"A"}},
        {"lengths whose sum overflows 32 bits", Int32(2) + a + hugeLengths, {u"A"}},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> names;
        for (const Read& read : ReadAll(c.bytes, EntryFormat::Own)) names.push_back(read.name);
        EXPECT_EQ(names, c.names) << c.title;
    }
}

TEST(ClipboardRecords, ATextEndsAtItsFirstZeroOrItsLength) {
    // Name "AB" in a length of 4 with a zero after it; longitude "12" with no terminator in its length 2.
    const std::string bytes = Int32(1) + Int32(4) + Int32(2) + Int32(1) + Int32(0) + Int32(0) +
                              std::string("A\0B\0\0\0Z\0", 8) + std::string("1\0" "2\0", 4) + std::string(2, '\0') +
                              std::string("\x02\x00", 2);
    EXPECT_EQ(ReadAll(bytes, EntryFormat::Own), (std::vector<Read>{{u"AB", u"12", u"", 2}}));
}

}  // namespace
}  // namespace wayloom

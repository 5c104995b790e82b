// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/itn_format.h"

#include <gtest/gtest.h>

#include "format_test_support.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::ReadInto;
using test::Rows;
using test::WriteOut;
using Lines = std::vector<std::string>;

// One parameterised read: the raw file bytes, the rows expected through test::Rows as
// name|longitude|latitude|mark, and whether the read must report FileContentWrong.
struct ReadCase {
    const char* title;
    std::string bytes;
    Lines rows;
    bool fails = false;
};

class ItnReadTest : public testing::TestWithParam<ReadCase> {};

// Rows are checked in failing cases too, so the lines before a bad one must be kept.
TEST_P(ItnReadTest, ReadsRows) {
    const ReadCase& c = GetParam();
    HeldEntries list;
    const FileResult result = ReadInto(list, FileKind::Itn, c.bytes);
    EXPECT_EQ(Rows(list), c.rows);
    if (c.fails)
        EXPECT_EQ(result, (FileMessage{TextId::FileContentWrong, u"test"}));
    else
        EXPECT_EQ(result, std::nullopt);
}

// Worked cases: plain turns 489355 into 4.89355 and -370380 into -3.70380, with ITN holding
// longitude, latitude, name and mark in that order. A value out of range, such as latitude
// -9000001 next to 9000000 (which gives 90.00000), leaves that coordinate empty but keeps the row.
// 17.6 rounds to 0.00018 and 1e2 reads as 100. A line cut short fails the read after the good
// rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItnReadTest,
    testing::Values(
        ReadCase{"plain", "489355|5237187|Amsterdam|2\r\n-370380|4041680|Madrid|0\r\n",
                 {"Amsterdam|4.89355|52.37187|2", "Madrid|-3.70380|40.41680|0"}},
        ReadCase{"empty latitude", "489355|18012345|Name|2\r\n", {"Name|4.89355||2"}},
        ReadCase{"last line without line end", "489355|5237187|A|2", {"A|4.89355|52.37187|2"}},
        ReadCase{"last line cut short", "489355|5237187|A|2\r\n489355|5237187", {"A|4.89355|52.37187|2"}, true},
        ReadCase{"trailing bar", "489355|5237187|Plaza Mayor|2|\r\n", {"Plaza Mayor|4.89355|52.37187|2"}},
        ReadCase{"trailing bars and lone line ends", "1|2|A|2||\n\n\r3|4|B|2\r", {"A|0.00001|0.00002|2", "B|0.00003|0.00004|2"}},
        ReadCase{"longitude above 180 keeps the row", "18000001|5237187|A|2\r\n", {"A||52.37187|2"}},
        ReadCase{"latitude 0 and abc", "0|0|A|2\r\n1|abc|B|2\r\n", {"A|0.00000|0.00000|2", "B|0.00001||2"}},
        ReadCase{"no negative zero", "-0|-0.4|A|2\r\n", {"A|0.00000|0.00000|2"}},
        ReadCase{"latitude range", "0|9000000|A|2\r\n0|-9000001|B|2\r\n", {"A|0.00000|90.00000|2", "B|0.00000||2"}},
        ReadCase{"sign and leading zeros", "+000000017|0000000017|A|2\r\n-1|-000000001|B|2\r\n",
                 {"A|0.00017|0.00017|2", "B|-0.00001|-0.00001|2"}},
        ReadCase{"blanks and decimals in a field", " 17|17.6|A|2\r\n17 |1e2|B|2\r\n",
                 {"A|0.00017|0.00018|2", "B|0.00017|0.00100|2"}},
        ReadCase{"bad and missing marks", "1|1|A|9\r\n1|1|B|\r\n", {"A|0.00001|0.00001|2", "B|0.00001|0.00001|2"}},
        ReadCase{"mark of two characters starts a line", "1|1|A|21|1|B|2\r\n",
                 {"A|0.00001|0.00001|2", "B|0.00001|0.00001|2"}},
        ReadCase{"unusable name drops the line", "1|1| \t |2\r\n2|2|B|2\r\n", {"B|0.00002|0.00002|2"}},
        ReadCase{"name cleaned", "1|1|  Madrid>Centro\t |2\r\n", {"Madrid Centro|0.00001|0.00001|2"}},
        ReadCase{"one byte per character", "1|1|\xC1vila|2\r\n1|1|K\xF6ln|2\r\n",
                 {"\xC3\x81vila|0.00001|0.00001|2", "K\xC3\xB6ln|0.00001|0.00001|2"}},
        ReadCase{"UTF-8 after the mark", "\xEF\xBB\xBF" "1|1|\xE5\x8C\x97\xE4\xBA\xAC|2\r\n1|1|\xC3\x81vila|2\r\n",
                 {"\xE5\x8C\x97\xE4\xBA\xAC|0.00001|0.00001|2", "\xC3\x81vila|0.00001|0.00001|2"}},
        ReadCase{"only the UTF-8 mark", "\xEF\xBB\xBF", {}},
        ReadCase{"empty file", "", {}},
        ReadCase{"packed wide name", ">>A\x21" "b\x21\r\n489355|5237187||2\r\n",
                 {"Ab|4.89355|52.37187|2"}},
        ReadCase{"packed wide name without extra bar", std::string(">>A\x21\0\0\r\n1|2|3\r\n", 15),
                 {"A|0.00001|0.00002|3"}},
        ReadCase{"packed form ignored in UTF-8 files", "\xEF\xBB\xBF>>1|1|A|2\r\n", {"A||0.00001|2"}},
        ReadCase{"no bar at all", "hello", {}, true}),
    [](const testing::TestParamInfo<ReadCase>& param) {
        std::string name;
        // gtest allows only letters, digits and underscores in parameter names, so every other
        // character of a title becomes an underscore, and the titles must still be unique after
        // that.
        for (const char* p = param.param.title; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Reading A, B, C and D with marks 1, 3, 2 and 1: an opened file keeps 1 and 3 for the leading run
// A and B but turns D's 1 into 0 because it comes after C. An import turns 1 into 0 and 3 into 2.
TEST(ItnRead, OnlyALeadingRunOfVisitedEntriesStaysVisited) {
    const std::string bytes = "1|1|A|1\r\n1|1|B|3\r\n1|1|C|2\r\n1|1|D|1\r\n";
    HeldEntries opened;
    ASSERT_EQ(ReadInto(opened, FileKind::Itn, bytes), std::nullopt);
    HeldEntries imported;
    ASSERT_EQ(ReadInto(imported, FileKind::Itn, bytes, /*importing=*/true), std::nullopt);
    std::vector<int> openMarks, importMarks;
    for (int row = 0; row < 4; ++row) {
        openMarks.push_back(opened.entries[row].mark);
        importMarks.push_back(imported.entries[row].mark);
    }
    EXPECT_EQ(openMarks, (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(importMarks, (std::vector<int>{0, 2, 2, 0}));
    // Imported entries are handed over as joining the entries held; opened ones as a new set.
    for (int row = 0; row < 4; ++row) {
        EXPECT_TRUE(imported.entries[row].selected) << row;
        EXPECT_FALSE(opened.entries[row].selected) << row;
    }
}

TEST(ItnRead, CoordinatesTakeTheDisplayForm) {
    // -3.70380 is 3 degrees, 0.70380 × 60 = 42.228 minutes and 0.228 × 60 = 13.68 seconds, shown
    // with W for the negative sign.
    HeldEntries list({.dms = true, .compass = true});
    ASSERT_EQ(ReadInto(list, FileKind::Itn, "-370380|4041680|Madrid|2\r\n"), std::nullopt);
    EXPECT_EQ(Rows(list), Lines{"Madrid|W 3\xC2\xB0 42' 13.68\"|N 40\xC2\xB0 25' 00.48\"|2"});
}

TEST(ItnRead, CoordinatesTakeTheCompassForm) {
    HeldEntries list({.compass = true});
    // The compass form replaces signs with W and S for negatives; 0 and -0 both read as E and N,
    // so zero counts as positive.
    ASSERT_EQ(ReadInto(list, FileKind::Itn, "-370380|-4041680|Madrid|2\r\n0|-0|Cero|2\r\n"), std::nullopt);
    EXPECT_EQ(Rows(list), (Lines{"Madrid|W 3.70380|S 40.41680|2", "Cero|E 0.00000|N 0.00000|2"}));
}

TEST(ItnRead, LongNameKeepsItsFirst255Characters) {
    HeldEntries list;
    // The 300 characters are cut to the first 255 without the read failing.
    ASSERT_EQ(ReadInto(list, FileKind::Itn, "1|1|" + std::string(300, 'x') + "|2\r\n"), std::nullopt);
    ASSERT_EQ(list.entries.size(), 1u);
    EXPECT_EQ(list.entries[0].name, std::u16string(255, u'x'));
}

TEST(ItnWrite, WritesScaledCoordinatesAndEmptyMark) {
    HeldEntries list;
    AddRow(list, u"Name", u"4.89355", u"", MarkDestination);
    AddRow(list, u"Madrid", u"-3.70380", u"40.41680", MarkWaypointVisited);
    AddRow(list, u"Zero", u"0.50000", u"-0.00001", MarkWaypoint);
    // Coordinates are written as their texts without the decimal point, so 0.50000 keeps a leading
    // zero as 050000 and -0.00001 gives -000001. The empty latitude is written as 18012345, the
    // value the read case maps back to empty. MarkDestination is written as 2, MarkWaypointVisited
    // as 1 and MarkWaypoint as 0.
    EXPECT_EQ(WriteOut(list, FileKind::Itn),
              "489355|18012345|Name|2\r\n-370380|4041680|Madrid|1\r\n050000|-000001|Zero|0\r\n");
}

TEST(ItnWrite, NamesAreLatin1UnlessOneNeedsMore) {
    HeldEntries latin;
    AddRow(latin, u"\u00C1vila", u"1.00000", u"1.00000");
    AddRow(latin, u"K\u00F6ln", u"1.00000", u"1.00000");
    // Names that all fit in one byte per character are written that way, without a mark.
    EXPECT_EQ(WriteOut(latin, FileKind::Itn), "100000|100000|\xC1vila|2\r\n100000|100000|K\xF6ln|2\r\n");

    // One name that does not fit switches the whole file, earlier names included, to UTF-8 behind
    // the UTF-8 mark.
    AddRow(latin, u"\u5317\u4EAC", u"1.00000", u"1.00000");
    EXPECT_EQ(WriteOut(latin, FileKind::Itn),
              "\xEF\xBB\xBF" "100000|100000|\xC3\x81vila|2\r\n100000|100000|K\xC3\xB6ln|2\r\n"
              "100000|100000|\xE5\x8C\x97\xE4\xBA\xAC|2\r\n");
}

TEST(ItnWrite, RoundTripKeepsNamesCoordinatesAndMarks) {
    HeldEntries source;
    // Covers a visited destination, quotes and a comma in a name, a non-Latin-1 name and an empty
    // latitude.
    AddRow(source, u"Ávila, \"centro\"", u"-4.70000", u"40.65000", MarkDestinationVisited);
    AddRow(source, u"\u5317\u4EAC", u"116.40700", u"39.90400", MarkWaypointVisited);
    AddRow(source, u"Sin latitud", u"180.00000", u"", MarkWaypoint);
    HeldEntries copy;
    ASSERT_EQ(ReadInto(copy, FileKind::Itn, WriteOut(source, FileKind::Itn)), std::nullopt);
    EXPECT_EQ(Rows(copy), Rows(source));
}

TEST(UnpackWideCode, MapsCodes) {
    const std::pair<std::uint16_t, char16_t> cases[] = {
        {0x2100, 0x0000}, {0x21FF, 0x00FF}, {0x2141, u'A'}, {0x3000, 0x09D9},
        {0x5D5D, 0x2ED0}, {0xFFFF, 0x063C}, {0x2000, 0x4D5E},
    };
    // Each mismatch is reported with its code in hex.
    for (const auto& [code, character] : cases) EXPECT_EQ(UnpackWideCode(code), character) << std::hex << code;
}

TEST(PackedWideName, EndsAtTheFirstCodeWithALowZeroByte) {
    // Codes are two bytes with the low byte first, as 0x2141 maps to 'A' above; the pair 0x00 0x21
    // has a zero low byte, so C is never read.
    EXPECT_EQ(PackedWideName(std::string("A\x21" "B\x21\0\x21" "C\x21", 8)), u"AB");
    EXPECT_EQ(PackedWideName(std::string("A\x21" "B", 3)), u"A");  // an odd last byte is no code
}

}  // namespace
}  // namespace wayloom

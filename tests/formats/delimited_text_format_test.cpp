// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "format_test_support.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::ReadInto;
using test::Rows;
using test::WriteOut;
using Lines = std::vector<std::string>;

std::string Utf16(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

struct ReadCase {
    const char* title;
    FileKind kind;
    std::string bytes;
    Lines rows;
};

class DelimitedReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(DelimitedReadTest, ReadsRows) {
    const ReadCase& c = GetParam();
    HeldEntries list;
    EXPECT_EQ(ReadInto(list, c.kind, c.bytes), std::nullopt);
    EXPECT_EQ(Rows(list), c.rows);
}

const std::string Name296(296, 'n');
const std::string Name299(299, 'n');
const std::string Cut255(255, 'n');

INSTANTIATE_TEST_SUITE_P(
    Cases, DelimitedReadTest,
    testing::Values(
        ReadCase{"csv line", FileKind::Csv, "-3.70380,40.41680,Madrid,0\r\n", {"Madrid|-3.70380|40.41680|0"}},
        ReadCase{"csv without mark", FileKind::Csv, "4.89355,52.37187,Amsterdam", {"Amsterdam|4.89355|52.37187|2"}},
        ReadCase{"comment lines", FileKind::Csv, ";4.89355,52.37187,A\r\n  ;1,2,B\n1,2,C\n",
                 {"C|1.00000|2.00000|2"}},
        ReadCase{"fewer than three fields", FileKind::Csv, "1,2\n,\n1,2,\n", {}},
        ReadCase{"asc degrees minutes seconds", FileKind::Asc, "4 53 36,52 22 18,X\r\n",
                 {"X|4.89333|52.37167|2"}},
        ReadCase{"asc marks count as blanks", FileKind::Asc, "4:53:36,52'22'18\",\"X\",1\r\n",
                 {"X|4.89333|52.37167|1"}},
        ReadCase{"asc degree signs count as blanks too", FileKind::Asc,
                 "3\xB0" "42'13.68\",40\xB0" "25'00.48\",X\r\n", {"X|3.70380|40.41680|2"}},
        ReadCase{"csv takes only the leading numbers", FileKind::Csv, "4 53 36,52 22 18,X\r\n",
                 {"X|4.00000|52.00000|2"}},
        ReadCase{"poi reads like csv", FileKind::Poi, "4.89355,52.37187,\"Museo\",3\r\n",
                 {"Museo|4.89355|52.37187|3"}},
        ReadCase{"quoted comma and doubled quotes", FileKind::Csv, "1,2,\"Bar \"\"Pepe\"\", centro\",1\r\n",
                 {"Bar \"Pepe\", centro|1.00000|2.00000|1"}},
        ReadCase{"open quote ends with the line", FileKind::Csv, "1,2,\"abc,def\r\n3,4,X,0\r\n",
                 {"abc,def|1.00000|2.00000|2", "X|3.00000|4.00000|0"}},
        ReadCase{"bad coordinates leave empty cells", FileKind::Csv, "abc,91,X\n12abc,0,Y\n-0.0000001,-0,Z\n",
                 {"X|||2", "Y|12.00000|0.00000|2", "Z|0.00000|0.00000|2"}},
        ReadCase{"marks", FileKind::Csv, "1,1,A,3\n1,1,B,4\n1,1,C,-1\n1,1,D, 1x\n1,1,E,x\n",
                 {"A|1.00000|1.00000|3", "B|1.00000|1.00000|2", "C|1.00000|1.00000|2", "D|1.00000|1.00000|1",
                  "E|1.00000|1.00000|0"}},
        ReadCase{"unusable name skips the line", FileKind::Csv, "1,1,  \n1,1,\"|\",1\n", {}},
        ReadCase{"long line keeps 303 characters", FileKind::Csv,
                 "1,2," + Name296 + ",1\n1,2," + Name299 + ",1\n",
                 {Cut255 + "|1.00000|2.00000|1", Cut255 + "|1.00000|2.00000|2"}},
        ReadCase{"tab line", FileKind::Txt, "Amsterdam\t4.89355\t52.37187\r\n", {"Amsterdam|4.89355|52.37187|2"}},
        ReadCase{"tab marks", FileKind::Txt, "A\t1\t1\tMuseo\nB\t1\t1\t7\nC\t1\t1\t1\n",
                 {"A|1.00000|1.00000|0", "B|1.00000|1.00000|2", "C|1.00000|1.00000|1"}},
        ReadCase{"tab line without name is skipped", FileKind::Txt, "\t4.89355\t52.37187\n;A\t1\t1\nB\t1\n", {}},
        ReadCase{"tab keeps quotes and commas", FileKind::Txt, "\"A, b\"\t1\t2\t0", {"\"A, b\"|1.00000|2.00000|0"}},
        ReadCase{"ANSI is Windows-1252", FileKind::Csv, "1,1,\x80uro \xC1vila\n", {"\xE2\x82\xACuro \xC3\x81vila|1.00000|1.00000|2"}},
        ReadCase{"UTF-8 after its mark", FileKind::Csv, "\xEF\xBB\xBF" "1,1,\xE5\x8C\x97\xE4\xBA\xAC\n",
                 {"\xE5\x8C\x97\xE4\xBA\xAC|1.00000|1.00000|2"}},
        ReadCase{"UTF-16 after its mark", FileKind::Txt, "\xFF\xFE" + Utf16(u"\u5317\t1\t2\t1\r\n"),
                 {"\xE5\x8C\x97|1.00000|2.00000|1"}},
        ReadCase{"UTF-16 without final line end", FileKind::Csv, "\xFF\xFE" + Utf16(u"1,2,A"),
                 {"A|1.00000|2.00000|2"}},
        // The odd byte pairs with the guard's first byte, and the guard's line end is lost.
        ReadCase{"UTF-16 of odd length", FileKind::Csv, "\xFF\xFE" + Utf16(u"1,2,A\n1,2,B") + "C",
                 {"A|1.00000|2.00000|2", "B\xE0\xA9\x83|1.00000|2.00000|2"}},
        ReadCase{"UTF-16 line ends are whole units", FileKind::Txt, "\xFF\xFE" + Utf16(u"\u0A0D\u0D0A\t1\t2\n"),
                 {"\xE0\xA8\x8D\xE0\xB4\x8A|1.00000|2.00000|2"}},
        ReadCase{"UTF-8 sequence cut by a line end", FileKind::Csv,
                 "\xEF\xBB\xBF" "1,1,A\xE2\n1,1,B\xE2\x82\r1,1,\xC3\xB1\n",
                 {"A\xEF\xBF\xBD|1.00000|1.00000|2", "B\xEF\xBF\xBD\xEF\xBF\xBD|1.00000|1.00000|2",
                  "\xC3\xB1|1.00000|1.00000|2"}},
        ReadCase{"lines ended by CR alone", FileKind::Csv, "1,1,A\r2,2,B\r",
                 {"A|1.00000|1.00000|2", "B|2.00000|2.00000|2"}}),
    [](const testing::TestParamInfo<ReadCase>& param) {
        std::string name;
        for (const char* p = param.param.title; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// A line of megabytes is decoded only as far as its kept 303 characters: the rows are those the
// first 303 characters give, in every encoding, also when pairs of quotes make two characters of the
// file one of the line. The next line reads as usual.
TEST(DelimitedRead, ALineOfMegabytesKeepsItsFirst303Characters) {
    constexpr std::size_t Megabytes8 = 8 << 20;
    std::string quotePairs;
    for (std::size_t i = 0; i < Megabytes8 / 2; ++i) quotePairs += "\"\"";
    std::string bei;  // U+5317, three bytes in UTF-8
    for (std::size_t i = 0; i < Megabytes8 / 3; ++i) bei += "\xE5\x8C\x97";
    std::string cutBei;
    for (std::size_t i = 0; i < 255; ++i) cutBei += "\xE5\x8C\x97";
    const std::string next = "\n3,4,B\n";
    const Lines nextRow{"B|3.00000|4.00000|2"};
    const struct {
        const char* title;
        FileKind kind;
        std::string bytes;
        std::string firstRow;
    } cases[] = {
        {"a long name: cut, and the mark beyond it lost", FileKind::Csv,
         "1,2," + std::string(Megabytes8, 'n') + ",1" + next, Cut255 + "|1.00000|2.00000|2"},
        {"doubled quotes", FileKind::Csv, "1,2," + quotePairs + ",1" + next,
         std::string(255, '"') + "|1.00000|2.00000|2"},
        {"UTF-8 of three bytes a character", FileKind::Csv, "\xEF\xBB\xBF" "1,2," + bei + ",1" + next,
         cutBei + "|1.00000|2.00000|2"},
        {"UTF-16", FileKind::Txt,
         "\xFF\xFE" + Utf16(u"N\t1\t2\t1" + std::u16string(Megabytes8 / 2, u'x') + u"\nB\t3\t4\n"),
         "N|1.00000|2.00000|1"},
    };
    for (const auto& c : cases) {
        HeldEntries list;
        EXPECT_EQ(ReadInto(list, c.kind, c.bytes), std::nullopt) << c.title;
        const Lines rows = Rows(list);
        ASSERT_EQ(rows.size(), 2u) << c.title;
        EXPECT_EQ(rows[0], c.firstRow) << c.title;
        EXPECT_EQ(rows[1], nextRow[0]) << c.title;
    }
}

// Line ends, commas and quotes at every position of the blocks the scans compare at once, in names of
// every length up to past two blocks, each kind of line end.
TEST(DelimitedRead, DelimitersAtEveryPositionOfTheWideCompares) {
    for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t at = 0; at <= length; at += 5) {
            const std::string before(at, 'a'), after(length - at, 'b');
            for (const std::string end : {"\r\n", "\n", "\r"}) {
                const std::string bytes = "1,2," + before + after + ",1" + end + "3,4,\"" + before + "\"\"," + after +
                                          "\",0" + end + "5,6," + before + "\"x\"" + after + end;
                HeldEntries list;
                ASSERT_EQ(ReadInto(list, FileKind::Csv, bytes), std::nullopt);
                Lines expected;
                if (length > 0) expected.push_back(before + after + "|1.00000|2.00000|1");
                expected.push_back(before + "\"," + after + "|3.00000|4.00000|0");
                expected.push_back(before + "x" + after + "|5.00000|6.00000|2");
                EXPECT_EQ(Rows(list), expected) << bytes;
            }
        }
    }
}

// Comma lines of ANSI and UTF-8 files are read from their bytes when they can be: what comes of each
// line (rows, and whether it holds what the entries do not keep) is what its characters give read
// from a UTF-16 file, which is always decoded first. Lines of every shape around that path: marks,
// further fields, quotes, blanks, comments, coordinates beyond ASCII, bytes that are no UTF-8 at a
// field's end, lines near and past the length kept, commas in the second block.
TEST(DelimitedRead, CommaLinesReadFromTheirBytesAsFromTheirCharacters) {
    const std::string lines[] = {
        "-3.703794,40.416775,Plaza Mayor", "-3.7,40.4,Caf\xC3\xA9,1", "-3.7,40.4,Bad\xC3,2",
        "-3.7,40.4,Bad\xE0\x80,3", "-3.7,40.4,\xE9t\xE9,0", "-3.7,40.4,Name, 2 ", "-3.7,40.4,Name,x",
        "-3.7,40.4,Name,1,extra", "-3.7,40.4,Name,-0", "-3.7,40.4,Name,+3", "-3.7,40.4,Name,", " -3.7,40.4,Blank",
        ";1,2,comment", "-3.7\x85,40.4,Ansi", "-3.7,40.4\xC3\xA9,Accent", "-3.7,40.4,\"Quoted, name\",2",
        "abc,def,No coordinates", "-3.7,,Half", " ,1,2", "-3.7,40.4,", ",,", "1e2,40,Exp", "-3.7 ,40.4, Blank name",
        "3,4,Tab\there", "-3.7,40.4,Pipe|>name,7", "-181,40,Out of range", "1.000005,2.0000050,Tie",
        "-3.703794,40.416775,A long name whose mark stands in the third block,3",
        "-3.703794,40.416775,A long name whose further field is far away,2,x",
        "-3.703794,40.416775,A long name with a \"quote\" in the third block,1",
        "-3.7,40.4," + std::string(293, 'n'), "-3.7,40.4," + std::string(294, 'n'),
        "-3.7,40.4," + std::string(291, 'n') + ",1", "-3.7,40.4," + std::string(292, 'n') + ",1",
    };
    const auto read = [](const std::string& bytes, Lines& rows) {
        HeldEntries list;
        UiPort ui;
        ProgressReporter progress;
        ReadContext context(list, ui, progress);
        context.kind = FileKind::Csv;
        const GuardedBytes guarded(bytes, FileKind::Csv);
        EXPECT_EQ(ReadByKind(context, guarded.data()), std::nullopt);
        rows = Rows(list);
        return context.unkeptData;
    };
    for (const std::string& line : lines) {
        for (const bool utf8 : {false, true}) {
            Lines rows, expectedRows;
            const bool unkept = read((utf8 ? "\xEF\xBB\xBF" : "") + line + "\r\n", rows);
            const std::u16string characters = utf8 ? FromUtf8(line) : DecodeAnsi(line);
            const bool expectedUnkept = read("\xFF\xFE" + Utf16(characters + u"\r\n"), expectedRows);
            EXPECT_EQ(rows, expectedRows) << testing::PrintToString(line) << (utf8 ? " UTF-8" : " ANSI");
            EXPECT_EQ(unkept, expectedUnkept) << testing::PrintToString(line) << (utf8 ? " UTF-8" : " ANSI");
        }
    }
}

TEST(DelimitedRead, SetsTheKindOfTheDetectedEncoding) {
    struct Case {
        FileKind openKind;
        std::string bytes;
        FileKind detected;
    };
    const Case cases[] = {
        {FileKind::Csv, "1,1,A\n", FileKind{FileFormat::Csv, TextEncoding::Ansi}},   {FileKind::Csv, "\xFF\xFE", FileKind{FileFormat::Csv, TextEncoding::Unicode}},
        {FileKind::Asc, "\xEF\xBB\xBF", FileKind{FileFormat::Asc, TextEncoding::Utf8}}, {FileKind::Poi, "\xFF\xFE", FileKind{FileFormat::Poi, TextEncoding::Unicode}},
        {FileKind::Txt, "", FileKind{FileFormat::Txt, TextEncoding::Ansi}},          {FileKind::Txt, "\xEF\xBB\xBF", FileKind{FileFormat::Txt, TextEncoding::Utf8}},
    };
    for (const Case& c : cases) {
        HeldEntries list;
        FileKind detected = c.openKind;
        ReadInto(list, c.openKind, c.bytes, false, nullptr, &detected);
        EXPECT_EQ(detected, c.detected) << static_cast<int>(c.openKind.format) << " " << c.bytes;
    }
}

TEST(DelimitedWrite, LinesOfEachKind) {
    HeldEntries list;
    AddRow(list, u"Madrid", u"-3.70380", u"40.41680", MarkDestination);
    AddRow(list, u"Bar \"Pepe\", centro", u"", u"1.00000", MarkWaypoint);
    const struct {
        FileKind kind;
        std::string bytes;
    } cases[] = {
        {FileKind{FileFormat::Csv, TextEncoding::Ansi}, "-3.70380,40.41680,Madrid,2\r\n,1.00000,\"Bar \"\"Pepe\"\", centro\",0\r\n"},
        {FileKind{FileFormat::Asc, TextEncoding::Ansi}, "-3.70380,40.41680,\"Madrid\",2\r\n,1.00000,\"Bar \"\"Pepe\"\", centro\",0\r\n"},
        {FileKind{FileFormat::Poi, TextEncoding::Ansi}, "-3.70380,40.41680,\"Madrid\",2\r\n,1.00000,\"Bar \"\"Pepe\"\", centro\",0\r\n"},
        {FileKind{FileFormat::Txt, TextEncoding::Ansi}, "Madrid\t-3.70380\t40.41680\t2\r\nBar \"Pepe\", centro\t\t1.00000\t0\r\n"},
        {FileKind{FileFormat::Csv, TextEncoding::Utf8}, "\xEF\xBB\xBF-3.70380,40.41680,Madrid,2\r\n,1.00000,\"Bar \"\"Pepe\"\", centro\",0\r\n"},
        {FileKind{FileFormat::Txt, TextEncoding::Unicode}, "\xFF\xFE" + Utf16(u"Madrid\t-3.70380\t40.41680\t2\r\nBar \"Pepe\", centro\t\t1.00000\t0\r\n")},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteOut(list, c.kind), c.bytes) << static_cast<int>(c.kind.format);
}

TEST(DelimitedWrite, AnsiPutsAQuestionMarkForWhatWindows1252Lacks) {
    HeldEntries list;
    AddRow(list, u"\u20AC \u00C1vila \u5317 \U0001F600", u"1.00000", u"1.00000");
    EXPECT_EQ(WriteOut(list, FileKind{FileFormat::Csv, TextEncoding::Ansi}), "1.00000,1.00000,\x80 \xC1vila ? ?,2\r\n");
}

TEST(DelimitedWrite, EveryKindReadsBackTheSameRows) {
    HeldEntries source;
    AddRow(source, u"Madrid", u"-3.70380", u"40.41680", MarkDestination);
    AddRow(source, u"Bar \"Pepe\", centro; \u00C1vila", u"", u"1.00000", MarkWaypoint);
    AddRow(source, u"'x': \"y\"", u"179.99999", u"-89.99999", MarkDestinationVisited);
    for (const FileFormat format : {FileFormat::Csv, FileFormat::Asc, FileFormat::Poi, FileFormat::Txt}) {
        for (const TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Unicode, TextEncoding::Utf8}) {
            const FileKind kind{format, encoding};
            HeldEntries copy;
            FileKind detected = FileKind{format};
            ReadInto(copy, detected, WriteOut(source, kind), false, nullptr, &detected);
            EXPECT_EQ(Rows(copy), Rows(source)) << static_cast<int>(format) << " " << static_cast<int>(encoding);
            EXPECT_EQ(detected, kind);
        }
    }
}

}  // namespace
}  // namespace wayloom

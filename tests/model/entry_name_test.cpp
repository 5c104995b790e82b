// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/entry_name.h"

#include <gtest/gtest.h>

#include <string>

namespace wayloom {
namespace {

TEST(TrimText, TrimsBlanksThenDropsControlAndFormatCharacters) {
    const struct {
        std::u16string_view text, expected;
    } cases[] = {
        {u"  abc  ", u"abc"},
        {u"\u3000abc \u3000", u"abc"},
        {u"a\u200Eb\x01" u"c\x7F", u"ab" u"c\x7F"},
        {u"a b", u"a b"},
        {u"", u""},
        {u"   ", u""},
        // Blanks are trimmed before controls are dropped: a blank next to an outer control stays.
        {u"abc \x01", u"abc "},
        {u"\x01 abc", u" abc"},
        {u" \x01" u"abc", u"abc"},
        // Only these fifteen format characters go; their neighbours stay.
        {u"\u200C\u200D\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u206A\u206B\u206C\u206D\u206E\u206F", u""},
        {u"\u200B\u2010\u2029\u202F\u2069\u2070", u"\u200B\u2010\u2029\u202F\u2069\u2070"},
    };
    for (const auto& c : cases) {
        std::u16string text(c.text);
        EXPECT_EQ(TrimText(text), c.expected.size()) << testing::PrintToString(std::u16string(c.text));
        EXPECT_EQ(text, c.expected);
    }
}

TEST(CleanEntryName, MakesAUsableNameOrReportsNone) {
    const struct {
        std::u16string_view text, expected;
    } cases[] = {
        {u"  Madrid|Centro\t ", u"Madrid Centro"},
        {u"a>b\r\nc", u"a b  c"},
        {u"Plaza Mayor @ Calle 1", u"Plaza Mayor @ Calle 1"},
        {u"", u""},
        {u"\t \r\n\u3000", u""},
        // Controls other than TAB, CR and LF are dropped after trimming; the name still ends up
        // without outer blanks, and a name of blanks and controls only stays unusable.
        {u" \x01 \x02 ", u""},
        {u"\x01 Sol \x02", u"Sol"},
    };
    for (const auto& c : cases) {
        std::u16string text(c.text);
        EXPECT_EQ(CleanEntryName(text), c.expected.size()) << testing::PrintToString(std::u16string(c.text));
        EXPECT_EQ(text, c.expected);
    }
}

// Names are looked at eight units at once: each unit the rule changes, and its neighbours that it
// keeps, are found wherever they stand in a long name.
TEST(CleanEntryName, EachUnitIsFoundAnywhereInALongName) {
    const struct {
        char16_t unit;
        std::u16string_view becomes;
    } cases[] = {
        {u'\x01', u""},     {u'\x1F', u""},     {u'\t', u" "},      {u'|', u" "},        {u'>', u" "},
        {u'\u200C', u""},   {u'\u200F', u""},   {u'\u202A', u""},   {u'\u202E', u""},   {u'\u206A', u""},
        {u'\u206F', u""},   {u' ', u" "},        {u'\x7F', u"\x7F"}, {u'<', u"<"},        {u'\u200B', u"\u200B"},
        {u'\u2010', u"\u2010"}, {u'\u2029', u"\u2029"}, {u'\u202F', u"\u202F"}, {u'\u2069', u"\u2069"},
        {u'\u2070', u"\u2070"}, {u'\u00E9', u"\u00E9"},
    };
    for (const auto& c : cases) {
        for (std::size_t at = 1; at < 20; ++at) {
            std::u16string name = std::u16string(at, u'a') + c.unit + std::u16string(20 - at, u'b');
            const std::u16string expected = std::u16string(at, u'a') + std::u16string(c.becomes) + std::u16string(20 - at, u'b');
            EXPECT_EQ(CleanEntryName(name), expected.size()) << static_cast<int>(c.unit) << " at " << at;
            EXPECT_EQ(name, expected) << static_cast<int>(c.unit) << " at " << at;
        }
    }
}

TEST(CleanEntryName, CutsLongNamesTo255Characters) {
    std::u16string name(300, u'x');
    EXPECT_EQ(CleanEntryName(name), 255u);
    EXPECT_EQ(name, std::u16string(255, u'x'));

    std::u16string exact(255, u'y');
    EXPECT_EQ(CleanEntryName(exact), 255u);

    // The cut falls after 255 characters, so trailing blanks before it are trimmed too.
    std::u16string blanks = std::u16string(250, u'z') + std::u16string(10, u' ') + u"tail";
    EXPECT_EQ(CleanEntryName(blanks), 250u);
}

TEST(CleanEntryName, NeverSplitsASurrogatePair) {
    std::u16string name = std::u16string(254, u'a') + u"\U0001F600" + u"bcd";
    EXPECT_EQ(CleanEntryName(name), 254u);
    EXPECT_EQ(name, std::u16string(254, u'a'));

    std::u16string fits = std::u16string(253, u'a') + u"\U0001F600" + u"bcd";
    EXPECT_EQ(CleanEntryName(fits), 255u);
    EXPECT_EQ(fits.substr(253), u"\U0001F600");
}

}  // namespace
}  // namespace wayloom

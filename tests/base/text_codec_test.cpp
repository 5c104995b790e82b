// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text_codec.h"

#include <gtest/gtest.h>

namespace wayloom {
namespace {

TEST(TextCodec, AnsiIsWindows1252BothWays) {
    EXPECT_EQ(DecodeAnsi("\x80\x81\x8A\x9F\xC1\xFF"), u"\u20AC\u0081\u0160\u0178\u00C1\u00FF");
    std::string bytes;
    EncodeAnsi(u"\u20AC\u0081\u0160\u0178\u00C1\u00FF", bytes);
    EXPECT_EQ(bytes, "\x80\x81\x8A\x9F\xC1\xFF");
}

TEST(TextCodec, AnsiWritesAQuestionMarkForEachUnrepresentableCharacter) {
    std::string bytes = "x";
    const std::u16string loneSurrogate(1, static_cast<char16_t>(0xD800));
    EncodeAnsi(u"\u0080\u5317\U0001F600" + loneSurrogate + u"a", bytes);
    EXPECT_EQ(bytes, "x????a");
}

TEST(TextCodec, Utf8BothWaysAppendingToWhatIsThere) {
    const std::u16string loneSurrogate(1, static_cast<char16_t>(0xDC00));
    std::string bytes = "x";
    ToUtf8(u"a\u00F1b\u5317\U0001F600" + loneSurrogate + u"cd", bytes);
    EXPECT_EQ(bytes, "xa\xC3\xB1" "b\xE5\x8C\x97\xF0\x9F\x98\x80\xEF\xBF\xBD" "cd");
    EXPECT_EQ(FromUtf8(bytes.substr(1)), u"a\u00F1b\u5317\U0001F600\uFFFDcd");
    // Each byte of a broken sequence is one replacement character; ASCII around it is kept.
    const struct {
        std::string bytes;
        std::u16string text;
    } broken[] = {
        {"ab\xE5\x8C", u"ab\uFFFD\uFFFD"},    {"\xE5\x8Cz", u"\uFFFD\uFFFDz"},
        {"\x80\xBFq", u"\uFFFD\uFFFDq"},      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},  // overlong forms are malformed
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : broken) EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.bytes;
}

// ASCII is widened many bytes at once: a character beyond ASCII, a broken sequence or a sequence cut
// by the text's end reads the same wherever it falls among the blocks.
TEST(TextCodec, Utf8ReadsTheSameAtEveryPlaceAmongTheBlocks) {
    const struct {
        std::string bytes;
        std::u16string text;
    } pieces[] = {{"\xC3\xA9", u"\u00E9"}, {"\xF0\x9F\x98\x80", u"\U0001F600"}, {"\xFF", u"\uFFFD"}};
    for (const auto& piece : pieces) {
        for (std::size_t before = 0; before <= 34; ++before) {
            for (const std::size_t after : {std::size_t{0}, std::size_t{5}, std::size_t{17}}) {
                const std::string bytes = std::string(before, 'a') + piece.bytes + std::string(after, 'b');
                EXPECT_EQ(FromUtf8(bytes), std::u16string(before, u'a') + piece.text + std::u16string(after, u'b'))
                    << before << " " << after;
            }
        }
        std::u16string appended = u"x";
        FromUtf8(std::string(20, 'c') + piece.bytes.substr(0, 1), appended);
        EXPECT_EQ(appended, u"x" + std::u16string(20, u'c') + u"\uFFFD");
    }
}

// Writers encode into room they reserve: three bytes a unit are enough for every text, surrogate
// pairs and lone halves (at the end too) included.
TEST(TextCodec, Utf8IntoRoomOfThreeBytesAUnit) {
    const std::u16string high(1, static_cast<char16_t>(0xD83D)), low(1, static_cast<char16_t>(0xDE00));
    const struct {
        std::u16string text;
        std::string bytes;
    } cases[] = {
        {u"", ""},
        {u"Plaza 7", "Plaza 7"},
        {u"\u00F1\u07FF\u0800\uFFFF", "\xC3\xB1\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
        {high + low, "\xF0\x9F\x98\x80"},
        {u"a" + high, "a\xEF\xBF\xBD"},
        {high + u"b" + low, "\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
        {low + high, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string room(MaxUtf8Bytes * c.text.size(), '\0');
        char* end = EncodeUtf8(c.text, room.data());
        EXPECT_EQ(std::string(room.data(), end), c.bytes);
        std::string appended = "x";
        ToUtf8(c.text, appended);
        EXPECT_EQ(appended, "x" + c.bytes);
    }
}

TEST(TextCodec, Utf16LittleEndian) {
    std::string bytes;
    EncodeUtf16Le(u"A\u5317", bytes);
    EXPECT_EQ(bytes, std::string("A\0\x17\x53", 4));
    EXPECT_EQ(DecodeUtf16Le(std::string("A\0\x17\x53\x42", 5)), u"A\u5317");  // odd last byte ignored
}

TEST(TextCodec, MarksOfTheEncodings) {
    EXPECT_EQ(EncodingMark(TextEncoding::Ansi), "");
    EXPECT_EQ(EncodingMark(TextEncoding::Unicode), "\xFF\xFE");
    EXPECT_EQ(EncodingMark(TextEncoding::Utf8), "\xEF\xBB\xBF");
}

TEST(TextCodec, OtherCodePagesThroughIconv) {
    EXPECT_EQ(DecodeCodePage(1250, "\x8A\xE8"), u"\u0160\u010D");
    EXPECT_EQ(DecodeCodePage(932, "\x82\xA0" "a"), u"\u3042a");
    EXPECT_EQ(DecodeCodePage(932, "a\x82"), u"a\uFFFD");  // a cut sequence
    EXPECT_EQ(DecodeCodePage(1252, "\x80"), u"\u20AC");
    EXPECT_EQ(DecodeCodePage(65001, "\xC3\xB1"), u"\u00F1");
    EXPECT_EQ(DecodeCodePage(99999, "a"), std::nullopt);
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The XML pull reader on its own: every kind of token, wherever its delimiter falls against the
// blocks the scans compare at once, and texts cut anywhere, read from storage of exactly their size
// (the sanitizer catches any byte read after it).
#include "formats/xml_tokens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace wayloom {
namespace {

// The tokens of `text`, each as a short line, read from a copy that ends where the text ends.
std::vector<std::string> Tokens(const std::string& text) {
    const auto exact = std::make_unique<char[]>(text.size() + 1);
    std::copy(text.begin(), text.end(), exact.get());
    const std::string_view view(exact.get(), text.size());
    std::vector<std::string> tokens;
    for (std::size_t at = 0;;) {
        const XmlToken token = NextXmlToken(view, at);
        switch (token.kind) {
        case XmlKind::Start:
            tokens.push_back("<" + std::string(token.name) + "[" + std::string(token.attributes) + "]" +
                             (token.empty ? "/" : ""));
            break;
        case XmlKind::End: tokens.push_back("</" + std::string(token.name)); break;
        case XmlKind::Text: tokens.push_back("T" + std::string(token.text)); break;
        case XmlKind::CData: tokens.push_back("C" + std::string(token.text)); break;
        case XmlKind::Done: tokens.push_back("done"); return tokens;
        case XmlKind::Error: tokens.push_back("error"); return tokens;
        }
    }
}

TEST(XmlTokens, EveryKindOfToken) {
    EXPECT_EQ(Tokens("<?xml version='1.0'?><!DOCTYPE gpx [<!ENTITY a 'b'>]><!-- note -->"
                     "<gpx:wpt lat = \"1\"\tlon='2'>x &amp; y<![CDATA[<b>]]></gpx:wpt ><e/><f a='1'/>"),
              (std::vector<std::string>{"<wpt[ lat = \"1\"\tlon='2']", "Tx &amp; y", "C<b>", "</wpt", "<e[]/",
                                        "<f[ a='1']/", "done"}));
    for (const std::string bad : {"<", "<a", "<a b>", "<a b=>", "<a b='1>", "</>", "</a b>", "<a/ >", "<=a>",
                                  "<!-- x ->", "<![CDATA[x]>", "<?x", "<!DOCTYPE x [>"})
        EXPECT_EQ(Tokens(bad).back(), "error") << bad;
}

// Values and texts of every length up to past two blocks of sixteen, so that the quote or the '<'
// that ends them falls on each position of a block, near the end of the text too.
TEST(XmlTokens, DelimitersAtEveryPositionOfTheWideCompares) {
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string value(length, 'v');
        const std::string text(length, 't');
        const std::string document = "<a n=\"" + value + "\" m='" + value + "'>" + text + "</a>" + text;
        std::vector<std::string> expected{"<a[ n=\"" + value + "\" m='" + value + "']"};
        if (length > 0) expected.push_back("T" + text);
        expected.push_back("</a");
        if (length > 0) expected.push_back("T" + text);
        expected.push_back("done");
        EXPECT_EQ(Tokens(document), expected) << length;
        // Cut anywhere, the text ends in a token cut off or in fewer tokens, never in a read past it.
        for (std::size_t cut = 0; cut < document.size(); ++cut) {
            const std::vector<std::string> tokens = Tokens(document.substr(0, cut));
            EXPECT_TRUE(tokens.back() == "error" || tokens.back() == "done") << cut;
        }
    }
}

// Tag names of every length up to past two blocks, with digits, dots, dashes and a prefix anywhere,
// end at each kind of delimiter and lose their prefix.
TEST(XmlTokens, NamesOfEveryLengthEndWhereTheyEnd) {
    for (std::size_t length = 1; length <= 40; ++length) {
        for (std::size_t colon = 0; colon <= length; colon += 7) {
            std::string name;
            for (std::size_t i = 0; i < length; ++i) name += "abc1.-\xC3\xA9Z"[i % 9];
            std::string local = name;
            if (colon > 0 && colon < length) {
                name[colon] = ':';
                local = name.substr(colon + 1);
            }
            for (const std::string end : {">", " >", "\t/>", "/>", "\n a='1'>"}) {
                const std::string document = "<" + name + end + "</" + name + ">";
                const std::vector<std::string> tokens = Tokens(document);
                ASSERT_GE(tokens.size(), 2u) << document;
                EXPECT_EQ(tokens[0].substr(0, local.size() + 2), "<" + local + "[") << document;
                EXPECT_EQ(tokens[1], "</" + local) << document;
            }
        }
    }
}

TEST(XmlTokens, AttributesOneByOne) {
    const std::string_view attributes = " lat=\"40.5\"  lon = '-3.25' x:y=\"\"";
    std::vector<std::string> read;
    std::string_view name, value;
    for (std::size_t at = 0; NextXmlAttribute(attributes, at, name, value);)
        read.push_back(std::string(name) + "=" + std::string(value));
    EXPECT_EQ(read, (std::vector<std::string>{"lat=40.5", "lon=-3.25", "x:y="}));
}

// A simple element taken whole gives what its three tokens give; anything else comes as without
// asking.
TEST(XmlTokens, SimpleElementsTakenWhole) {
    const struct {
        std::string text;
        bool whole;
    } cases[] = {
        {"<ele>12.5</ele>", true},     {"<name></name>", true},       {"<a>x &amp; y</a>z", true},
        {"<\xC3\xA9>x</\xC3\xA9>", true}, {"<a>x</b>", false},          {"<a>x</A>", false},
        {"<a:b>x</a:b>", false},       {"<a >x</a>", false},          {"<a>x</a >", false},
        {"<a x='1'>x</a>", false},     {"<a>x<![CDATA[y]]></a>", false}, {"<a>x<b/></a>", false},
        {"<a>x", false},               {"<a>x</a", false},            {"<a>x</", false},
        {"<?a?>x", false},             {"<!-- a -->x", false},        {"<a/>", false},
        {"</a>", false},               {"<a>x</ab>", false},          {"<ab>x</a>", false},
        {"<>x</>", false},             {"<", false},                  {"", false},
    };
    for (const auto& c : cases) {
        std::size_t at = 0, plainAt = 0;
        const XmlToken token = NextXmlToken(c.text, at, true);
        const XmlToken plain = NextXmlToken(c.text, plainAt);
        ASSERT_EQ(token.simple, c.whole) << c.text;
        EXPECT_FALSE(plain.simple);
        EXPECT_EQ(token.kind, plain.kind) << c.text;
        EXPECT_EQ(token.name, plain.name) << c.text;
        if (!c.whole) {
            EXPECT_EQ(at, plainAt) << c.text;
            continue;
        }
        std::vector<std::string> expected{"<" + std::string(token.name) + "[]"};
        if (!token.text.empty()) expected.push_back("T" + std::string(token.text));
        expected.push_back("</" + std::string(token.name));
        // The tokens there, then those of the rest of the text read on its own.
        for (const std::string& rest : Tokens(c.text.substr(at))) expected.push_back(rest);
        EXPECT_EQ(Tokens(c.text), expected) << c.text;
    }
}

// A start tag's attributes, however many, come in order whether the tokenizer kept them or they
// are read again from the tag's text.
TEST(XmlTokens, EveryAttributeOfAStartTagInOrder) {
    for (std::size_t count = 0; count <= 2 * XmlToken::HeldAttributes + 1; ++count) {
        std::string tag = "<wpt";
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = "a" + std::to_string(i), value = std::string(i, 'x');
            tag += (i % 2 ? "\t" : " ") + name + (i % 3 ? "='" + value + "'" : " = \"" + value + "\"");
            expected.push_back(name + "=" + value);
        }
        for (const std::string end : {">", "/>", " >"}) {
            std::size_t at = 0;
            const std::string written = tag + end;
            const XmlToken token = NextXmlToken(written, at);
            ASSERT_EQ(token.kind, XmlKind::Start) << tag + end;
            std::vector<std::string> read;
            ForEachXmlAttribute(token, [&](std::string_view name, std::string_view value) {
                read.push_back(std::string(name) + "=" + std::string(value));
            });
            EXPECT_EQ(read, expected) << tag + end;
        }
    }
}

}  // namespace
}  // namespace wayloom

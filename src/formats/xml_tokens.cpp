// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xml_tokens.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace wayloom {

namespace {

using std::string_view;
constexpr std::size_t npos = string_view::npos;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes that end a name: blanks and the tag's delimiters. A table, as every byte of every name
// is looked up.
constexpr std::array<bool, 256> NameStops = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : string_view(" \t\r\n>/=<\"'")) stops[c] = true;
    return stops;
}();

std::size_t SkipSpaces(string_view text, std::size_t at) {
    while (at < text.size() && IsXmlSpace(text[at])) ++at;
    return at;
}

// The end of a name starting at `at`.
std::size_t NameEnd(string_view text, std::size_t at) {
    while (at < text.size() && !NameStops[static_cast<unsigned char>(text[at])]) ++at;
    return at;
}

// The name of a tag starting at `at`, without any "prefix:", in `local`; the end of the name.
std::size_t TagName(string_view text, std::size_t at, string_view& local) {
    std::size_t from = at;
    for (; at < text.size() && !NameStops[static_cast<unsigned char>(text[at])]; ++at)
        if (text[at] == ':') from = at + 1;
    local = text.substr(from, at - from);
    return at;
}

// The first '<' from `at`, or the end of the text. The text between two tags is mostly a line break
// and some indentation: a few bytes are looked at before memchr is called.
std::size_t NextMarkup(string_view text, std::size_t at) {
    for (const std::size_t near = std::min(text.size(), at + 16); at < near; ++at)
        if (text[at] == '<') return at;
    const void* lt = std::memchr(text.data() + at, '<', text.size() - at);
    return lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - text.data()) : text.size();
}

// One attribute from `at` (at its name); npos when it is not well formed.
std::size_t ReadAttribute(string_view text, std::size_t at, string_view& name, string_view& value) {
    const std::size_t nameEnd = NameEnd(text, at);
    if (nameEnd == at) return npos;
    name = text.substr(at, nameEnd - at);
    at = SkipSpaces(text, nameEnd);
    if (at >= text.size() || text[at] != '=') return npos;
    at = SkipSpaces(text, at + 1);
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return npos;
    // A plain loop: values are mostly a few characters, too short to pay for a call to memchr.
    const char quote = text[at];
    std::size_t close = at + 1;
    while (close < text.size() && text[close] != quote) ++close;
    if (close >= text.size()) return npos;
    value = text.substr(at + 1, close - at - 1);
    return close + 1;
}

// The rest of `<!` at `at`, into `token`: a CDATA section (true), or a comment or a declaration such
// as the document type, passed over (false; `token` is an Error when it is cut off).
bool MarkupDeclaration(string_view text, std::size_t& at, XmlToken& token) {
    if (text.compare(at, 4, "<!--") == 0) {
        const std::size_t end = text.find("-->", at + 4);
        if (end == npos) token.kind = XmlKind::Error;
        else at = end + 3;
        return false;
    }
    if (text.compare(at, 9, "<![CDATA[") == 0) {
        const std::size_t end = text.find("]]>", at + 9);
        if (end == npos) {
            token.kind = XmlKind::Error;
            return false;
        }
        token.kind = XmlKind::CData;
        token.text = text.substr(at + 9, end - at - 9);
        at = end + 3;
        return true;
    }
    // <!DOCTYPE ...> with an optional internal subset in brackets.
    std::size_t end = at + 2;
    for (int brackets = 0; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '[') ++brackets;
        else if (c == ']') --brackets;
        else if (c == '>' && brackets <= 0) break;
    }
    if (end >= text.size()) token.kind = XmlKind::Error;
    else at = end + 1;
    return false;
}

}  // namespace

bool NextXmlAttribute(string_view attributes, std::size_t& at, string_view& name, string_view& value) {
    at = SkipSpaces(attributes, at);
    if (at >= attributes.size()) return false;
    at = ReadAttribute(attributes, at, name, value);
    return at != npos;  // the tokenizer checked them: npos never comes here
}

// One token object for every path, so that it is built where the caller receives it.
XmlToken NextXmlToken(string_view text, std::size_t& at) {
    XmlToken token;
    for (;;) {
        if (at >= text.size()) return token;  // Done
        if (text[at] != '<') {
            const std::size_t end = NextMarkup(text, at);
            token.kind = XmlKind::Text;
            token.text = text.substr(at, end - at);
            at = end;
            return token;
        }
        token.kind = XmlKind::Error;
        if (at + 1 >= text.size()) return token;
        const char second = text[at + 1];
        if (second == '?') {
            const std::size_t end = text.find("?>", at + 2);
            if (end == npos) return token;
            at = end + 2;
            token.kind = XmlKind::Done;
            continue;
        }
        if (second == '!') {
            token.kind = XmlKind::Done;
            if (MarkupDeclaration(text, at, token) || token.kind == XmlKind::Error) return token;
            continue;
        }
        if (second == '/') {
            string_view name;
            const std::size_t nameEnd = TagName(text, at + 2, name);
            const std::size_t close = SkipSpaces(text, nameEnd);
            if (nameEnd == at + 2 || close >= text.size() || text[close] != '>') return token;
            token.kind = XmlKind::End;
            token.name = name;
            at = close + 1;
            return token;
        }
        string_view name;
        const std::size_t nameEnd = TagName(text, at + 1, name);
        if (nameEnd == at + 1) return token;
        // Attributes follow one another, blanks between them allowed and (leniently) not required.
        std::size_t p = nameEnd;
        bool empty = false;
        for (;;) {
            p = SkipSpaces(text, p);
            if (p >= text.size()) return token;
            if (text[p] == '>') break;
            if (text[p] == '/') {
                if (p + 1 >= text.size() || text[p + 1] != '>') return token;
                empty = true;
                break;
            }
            string_view attribute, value;
            p = ReadAttribute(text, p, attribute, value);
            if (p == npos) return token;
        }
        token.kind = XmlKind::Start;
        token.name = name;
        token.attributes = text.substr(nameEnd, p - nameEnd);
        token.empty = empty;
        at = p + (empty ? 2 : 1);
        return token;
    }
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xml_tokens.h"

#include <cstring>

namespace wayloom {

namespace {

using std::string_view;
constexpr std::size_t npos = string_view::npos;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t SkipSpaces(string_view text, std::size_t at) {
    while (at < text.size() && IsXmlSpace(text[at])) ++at;
    return at;
}

// The end of a name starting at `at` (any character but blanks and the tag's delimiters).
std::size_t NameEnd(string_view text, std::size_t at) {
    while (at < text.size()) {
        const char c = text[at];
        if (IsXmlSpace(c) || c == '>' || c == '/' || c == '=' || c == '<' || c == '"' || c == '\'') break;
        ++at;
    }
    return at;
}

string_view LocalName(string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == npos ? name : name.substr(colon + 1);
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
    const std::size_t close = text.find(text[at], at + 1);
    if (close == npos) return npos;
    value = text.substr(at + 1, close - at - 1);
    return close + 1;
}

XmlToken Failed() { return {XmlKind::Error, {}, {}, {}, false}; }

// The rest of `<!` at `at`: a comment, a CDATA section or a declaration such as the document type.
XmlToken MarkupDeclaration(string_view text, std::size_t& at, bool& skipped) {
    skipped = true;
    if (text.compare(at, 4, "<!--") == 0) {
        const std::size_t end = text.find("-->", at + 4);
        if (end == npos) return Failed();
        at = end + 3;
        return {};
    }
    if (text.compare(at, 9, "<![CDATA[") == 0) {
        const std::size_t end = text.find("]]>", at + 9);
        if (end == npos) return Failed();
        skipped = false;
        XmlToken token{XmlKind::CData, {}, {}, text.substr(at + 9, end - at - 9), false};
        at = end + 3;
        return token;
    }
    // <!DOCTYPE ...> with an optional internal subset in brackets.
    std::size_t end = at + 2;
    for (int brackets = 0; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '[') ++brackets;
        else if (c == ']') --brackets;
        else if (c == '>' && brackets <= 0) break;
    }
    if (end >= text.size()) return Failed();
    at = end + 1;
    return {};
}

}  // namespace

bool SameXmlName(string_view a, string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool NextXmlAttribute(string_view attributes, std::size_t& at, string_view& name, string_view& value) {
    at = SkipSpaces(attributes, at);
    if (at >= attributes.size()) return false;
    at = ReadAttribute(attributes, at, name, value);
    return at != npos;  // the tokenizer checked them: npos never comes here
}

XmlToken NextXmlToken(string_view text, std::size_t& at) {
    for (;;) {
        if (at >= text.size()) return {};
        if (text[at] != '<') {
            const void* lt = std::memchr(text.data() + at, '<', text.size() - at);
            const std::size_t end = lt ? static_cast<std::size_t>(static_cast<const char*>(lt) - text.data()) : text.size();
            XmlToken token{XmlKind::Text, {}, {}, text.substr(at, end - at), false};
            at = end;
            return token;
        }
        if (at + 1 >= text.size()) return Failed();
        const char second = text[at + 1];
        if (second == '?') {
            const std::size_t end = text.find("?>", at + 2);
            if (end == npos) return Failed();
            at = end + 2;
            continue;
        }
        if (second == '!') {
            bool skipped = false;
            const XmlToken token = MarkupDeclaration(text, at, skipped);
            if (skipped && token.kind == XmlKind::Done) continue;
            return token;
        }
        if (second == '/') {
            const std::size_t nameEnd = NameEnd(text, at + 2);
            const std::size_t close = SkipSpaces(text, nameEnd);
            if (nameEnd == at + 2 || close >= text.size() || text[close] != '>') return Failed();
            XmlToken token{XmlKind::End, LocalName(text.substr(at + 2, nameEnd - at - 2)), {}, {}, false};
            at = close + 1;
            return token;
        }
        const std::size_t nameEnd = NameEnd(text, at + 1);
        if (nameEnd == at + 1) return Failed();
        XmlToken token{XmlKind::Start, LocalName(text.substr(at + 1, nameEnd - at - 1)), {}, {}, false};
        // Attributes follow one another, blanks between them allowed and (leniently) not required.
        std::size_t p = nameEnd;
        for (;;) {
            p = SkipSpaces(text, p);
            if (p >= text.size()) return Failed();
            if (text[p] == '>') break;
            if (text[p] == '/') {
                if (p + 1 >= text.size() || text[p + 1] != '>') return Failed();
                token.empty = true;
                break;
            }
            string_view name, value;
            p = ReadAttribute(text, p, name, value);
            if (p == npos) return Failed();
        }
        token.attributes = text.substr(nameEnd, p - nameEnd);
        at = p + (token.empty ? 2 : 1);
        return token;
    }
}

}  // namespace wayloom

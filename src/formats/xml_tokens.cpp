// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xml_tokens.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "formats/byte_scan.h"

namespace wayloom {

namespace {

using std::string_view;
constexpr std::size_t npos = string_view::npos;

// What each byte is to the tokenizer: blanks, the bytes that end a name (blanks and the tag's
// delimiters), the prefix separator. A table, as every byte of every name is looked up.
enum ByteClass : unsigned char { NameByte = 0, Blank = 1, NameStop = 2, PrefixColon = 4 };
constexpr std::array<unsigned char, 256> ByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (const unsigned char c : string_view(">/=<\"'")) classes[c] = NameStop;
    for (const unsigned char c : string_view(" \t\r\n")) classes[c] = Blank | NameStop;
    classes[':'] = PrefixColon;
    return classes;
}();

unsigned char ClassOf(char c) { return ByteClasses[static_cast<unsigned char>(c)]; }

std::size_t SkipSpaces(string_view text, std::size_t at) {
    while (at < text.size() && (ClassOf(text[at]) & Blank)) ++at;
    return at;
}

// The end of a name starting at `at`.
std::size_t NameEnd(string_view text, std::size_t at) {
    while (at < text.size() && !(ClassOf(text[at]) & NameStop)) ++at;
    return at;
}

// The name of a tag starting at `at`, without any "prefix:", in `local`; the end of the name.
std::size_t TagName(string_view text, std::size_t at, string_view& local) {
    std::size_t from = at;
#if defined(__SSE2__)
    // Every byte that ends a name, and the colon, lies below 0x40; names are mostly letters. Sixteen
    // bytes at once find the first byte below it, which the table then looks at.
    const __m128i below = _mm_set1_epi8(0x3F);
    while (at + 16 <= text.size()) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const unsigned mask =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(block, below), below)));
        if (mask == 0) {
            at += 16;
            continue;
        }
        at += static_cast<std::size_t>(__builtin_ctz(mask));
        const unsigned char c = ClassOf(text[at]);
        if (c & NameStop) break;
        if (c == PrefixColon) from = at + 1;
        ++at;  // a digit, '-', '.' or the colon: the name goes on
    }
#endif
    for (unsigned char c; at < text.size() && !((c = ClassOf(text[at])) & NameStop); ++at)
        if (c == PrefixColon) from = at + 1;
    local = text.substr(from, at - from);
    return at;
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
    const std::size_t close = FindByte(text, at + 1, text[at]);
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

std::size_t NextXmlMarkup(string_view text, std::size_t at) { return FindByte(text, at, '<'); }

bool NextXmlAttribute(string_view attributes, std::size_t& at, string_view& name, string_view& value) {
    at = SkipSpaces(attributes, at);
    if (at >= attributes.size()) return false;
    at = ReadAttribute(attributes, at, name, value);
    return at != npos;  // the tokenizer checked them: npos never comes here
}

// One token object for every path, so that it is built where the caller receives it.
XmlToken NextXmlToken(string_view text, std::size_t& at, bool simple) {
    XmlToken token;
    for (;;) {
        if (at >= text.size()) return token;  // Done
        if (text[at] != '<') {
            const std::size_t end = FindByte(text, at, '<');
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
        // The first ones are kept as they are read, so that the reader need not read them again.
        std::size_t p = nameEnd;
        bool empty = false;
        std::size_t count = 0;
        for (;; ++count) {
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
            if (count < XmlToken::HeldAttributes) {
                const auto offset = [&](string_view part) { return static_cast<std::size_t>(part.data() - text.data()) - nameEnd; };
                token.held[count] = {offset(attribute), attribute.size(), offset(value), value.size()};
                token.moreAt = p - nameEnd;
            }
        }
        token.kind = XmlKind::Start;
        token.name = name;
        token.attributes = text.substr(nameEnd, p - nameEnd);
        token.empty = empty;
        token.heldCount = std::min(count, XmlToken::HeldAttributes);
        if (count <= XmlToken::HeldAttributes) token.moreAt = token.attributes.size();
        // A simple element: no attributes, no blank and no prefix in the tag, and its end tag, the
        // very same bytes, after the character data.
        if (simple && p == nameEnd && !empty && name.size() == nameEnd - at - 1) {
            const std::size_t end = FindByte(text, p + 1, '<');
            const std::size_t size = name.size();
            if (text.size() - end >= size + 3 && text[end + 1] == '/' && text[end + 2 + size] == '>' &&
                std::equal(name.begin(), name.end(), text.begin() + static_cast<std::ptrdiff_t>(end + 2))) {
                token.simple = true;
                token.text = text.substr(p + 1, end - p - 1);
                at = end + size + 3;
                return token;
            }
        }
        at = p + (empty ? 2 : 1);
        return token;
    }
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/script_text.h"

namespace wayloom {

namespace {

constexpr std::size_t MarkerNameLimit = 510;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

void AppendHex(std::u16string& out, char16_t c, int digits) {
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    out += u'\\';
    out += digits == 2 ? u'x' : u'u';
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += Hex[(c >> shift) & 0xF];
}

// Characters that may not stand as themselves in a script literal inside an HTML page.
bool IsUnsafe(char16_t c) { return c < 0x20 || c == 0x7F || c == u'<' || c == 0x2028 || c == 0x2029; }

}  // namespace

std::u16string EscapeMarkerName(std::u16string_view name) {
    std::u16string out;
    for (std::size_t i = 0; i < name.size() && out.size() < MarkerNameLimit; ++i) {
        const char16_t c = name[i];
        if (c == u'\'' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (IsUnsafe(c)) {
            AppendHex(out, c, c > 0xFF ? 4 : 2);
        } else {
            if (IsHighSurrogate(c) && out.size() + 1 >= MarkerNameLimit) break;
            out += c;
        }
    }
    return out;
}

std::u16string ScriptString(std::u16string_view text) {
    std::u16string out = u"\"";
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (IsUnsafe(c)) {
            AppendHex(out, c, 4);  // JSON knows no \x escapes
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/url_encode.h"

#include "base/string_table.h"
#include "base/text_codec.h"

namespace wayloom {

std::u16string UrlEncode(std::u16string_view text) {
    constexpr char16_t Hex[] = u"0123456789ABCDEF";
    std::u16string out;
    for (const char byte : ToUtf8(text)) {
        const auto b = static_cast<unsigned char>(byte);
        // ASCII bytes other than the blank pass unchanged. Each byte of a multi-byte UTF-8
        // sequence is at least 0x80 and becomes %XX in upper-case hex: ñ (C3 B1) gives %C3%B1.
        if (b == ' ') {
            out += u"%20";
        } else if (b < 0x80) {
            out += static_cast<char16_t>(b);
        } else {
            out += u'%';
            out += Hex[b >> 4];
            out += Hex[b & 0xF];
        }
    }
    return out;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/string_table.h"

#include <charconv>

namespace wayloom {

namespace {

constexpr std::u16string_view Texts[] = {
#define WAYLOOM_TEXT(id, text) text,
#include "base/string_table_texts.h"
#undef WAYLOOM_TEXT
};

}  // namespace

std::u16string_view Text(TextId id) {
    const auto index = static_cast<std::size_t>(id);
    return index < std::size(Texts) ? Texts[index] : std::u16string_view();
}

std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args) {
    std::u16string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            const char16_t c = pattern[i + 1];
            if (c == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if ((c == u's' || c == u'd') && next != args.end()) {
                out += *next++;
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::u16string FormatText(TextId id, std::initializer_list<std::u16string_view> args) {
    return FormatText(Text(id), args);
}

std::u16string NumberText(long long value) {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::u16string(buffer, end);
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toolbar_buttons.h"

#include <algorithm>
#include <charconv>

#include "base/string_table.h"
#include "base/text_codec.h"

namespace wayloom {

ToolbarButtons ParseToolbarButtons(std::u16string_view text) {
    const std::string ascii = ToUtf8(text);
    const char* p = ascii.data();
    const char* const end = p + ascii.size();
    ToolbarButtons buttons;
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        if (p < end && *p == '+') ++p;
        long number = 0;
        const auto [next, error] = std::from_chars(p, end, number);
        if (next == p) break;
        p = next;
        if (error != std::errc() || number < 0 || number >= ToolbarImageCount) continue;
        const int image = static_cast<int>(number);
        if (image != ToolbarSeparator && std::find(buttons.begin(), buttons.end(), image) != buttons.end()) continue;
        buttons.push_back(image);
    }
    return buttons;
}

std::u16string FormatToolbarButtons(const ToolbarButtons& buttons) {
    std::u16string text;
    for (const int image : buttons) {
        if (!text.empty()) text += u' ';
        text += NumberText(image);
    }
    return text;
}

bool HasAnyButton(const ToolbarButtons& buttons) {
    return std::any_of(buttons.begin(), buttons.end(), [](int image) { return image != ToolbarSeparator; });
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/text_widths.h"

#include <cmath>

#include "ui/qt_text.h"

namespace wayloom {

namespace {
// Below the Hebrew block no script joins or reorders its characters.
constexpr char16_t SummedLimit = 0x0590;
}  // namespace

TextWidths::TextWidths(const QFont& font) : metrics_(TableDrawingFont(font)), units_(SummedLimit, -1) {}

int TextWidths::width(std::u16string_view text) {
    std::int64_t sum = 0;
    for (const char16_t c : text) {
        if (c >= SummedLimit) return static_cast<int>(std::ceil(metrics_.horizontalAdvance(ToQString(text))));
        sum += units(c);
    }
    return Pixels(sum);
}

int TextWidths::width(std::string_view latin1) {
    std::int64_t sum = 0;
    for (const char c : latin1) sum += units(static_cast<unsigned char>(c));
    return Pixels(sum);
}

QFont TableDrawingFont(QFont font) {
    font.setKerning(false);
    return font;
}

}  // namespace wayloom

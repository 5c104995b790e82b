// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Widths of many cell texts in the table font, fast enough for column fitting over a million rows.
// The table draws without kerning, so a text of the Latin, Greek or Cyrillic blocks is as wide as
// the sum of its characters' advances (a ligature can only make it narrower); those are summed from
// a table, and any other text is measured whole.
#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wayloom {

class TextWidths {
public:
    explicit TextWidths(const QFont& font);

    // Whole pixels, rounded up.
    int width(std::u16string_view text);
    // The same for a text of Latin-1 characters (the Orden and Distancia texts).
    int width(std::string_view latin1);
    // Measures every ASCII character now: ASCII texts then ask Qt nothing (another thread may
    // measure them with a copy).
    void measureAscii() {
        for (char16_t c = 0; c < 0x80; ++c) units(c);
    }

private:
    // 64ths of a pixel, the unit Qt's advances come in, so that sums are exact; rounded up.
    std::int64_t units(char16_t c) {
        std::int32_t& advance = units_[c];
        if (advance < 0) advance = static_cast<std::int32_t>(std::ceil(metrics_.horizontalAdvance(QChar(c)) * 64));
        return advance;
    }
    static int Pixels(std::int64_t units) { return static_cast<int>((units + 63) / 64); }

    QFontMetricsF metrics_;
    std::vector<std::int32_t> units_;  // by character code below SummedLimit; negative: not measured yet
};

// The table's font: as chosen, drawn without kerning (as the list controls of the platform the
// program comes from draw it).
QFont TableDrawingFont(QFont font);

}  // namespace wayloom

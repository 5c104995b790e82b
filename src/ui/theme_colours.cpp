// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/theme_colours.h"

#include <algorithm>
#include <cmath>

namespace wayloom {

namespace {

// Each channel is linearised from its 0 to 1 value by a piecewise curve and then weighted, with
// green heaviest; black gives 0 and white gives 1.
double RelativeLuminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

}  // namespace

bool IsDarkPalette(const QPalette& palette) { return IsDark(palette.color(QPalette::Base)); }

bool IsDark(const QColor& colour) { return colour.lightness() < 128; }

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The 0.05 added to both sides keeps the ratio finite for black: black on white gives 1.05 /
    // 0.05 = 21, and a colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor KeepContrast(const QColor& text, const QColor& background, double minimum) {
    if (ContrastRatio(text, background) >= minimum) return text;
    // Backgrounds below 0.18 luminance get lighter text; all others get darker text.
    const bool lighten = RelativeLuminance(background) < 0.18;
    const QColor hsl = text.toHsl();
    // Lightness moves away from the background one step at a time; black or white always ends it.
    for (int step = 1; step <= 20; ++step) {
        // Lightening moves a twentieth of the remaining way to 1 at each step, so lightness 0.4
        // becomes 0.43, then 0.46, and reaches 1 (white) at step 20; darkening scales down toward
        // 0 (black).
        const double l = lighten ? hsl.lightnessF() + (1.0 - hsl.lightnessF()) * step / 20.0
                                 : hsl.lightnessF() * (20 - step) / 20.0;
        const QColor candidate = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l).toRgb();
        if (ContrastRatio(candidate, background) >= minimum) return candidate;
    }
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace wayloom

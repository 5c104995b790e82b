// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours that stay readable under any theme: the program draws some texts and bands in colours of
// its own (the base row, rows without coordinates, the toolbar's band), which must not vanish into a
// dark theme's background.
#include <QColor>
#include <QPalette>

namespace wayloom {

// A theme whose text background is dark.
bool IsDarkPalette(const QPalette& palette);
// A dark colour, as a dark theme's backgrounds are.
bool IsDark(const QColor& colour);

// The contrast ratio of two colours as WCAG defines it: 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Text readable on `background`: `text` itself when its contrast is at least `minimum`, otherwise
// the same hue made lighter (on a dark background) or darker (on a light one) until it is.
QColor KeepContrast(const QColor& text, const QColor& background, double minimum = 4.5);

}  // namespace wayloom

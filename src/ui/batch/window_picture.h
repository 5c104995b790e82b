// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch lines of what the screen shows: a picture of the window, and the desktop's theme. Each
// returns an error text, or an empty one.
#include <string>

class QWidget;

namespace wayloom {

// Saves, as PNG, the window as the screen would show it, with the program's other open windows drawn
// over it where they stand.
std::string SaveWindowPicture(QWidget& window, const std::string& path);

// A dark or the style's light theme ("dark", "light"), as a desktop switching themes would give it.
std::string SetPalette(const std::string& name);

}  // namespace wayloom

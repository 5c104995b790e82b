// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar's buttons as the profile key "Toolbar Button" keeps them: image indexes in order, with
// a number that stands for a separator.
#include <string>
#include <string_view>
#include <vector>

namespace wayloom {

// Images 0..50 are the buttons of the old program's toolbar; in a button list 51 stands for a
// separator; the buttons of the program's own commands (SplitIntoLegs, SaveToDevice, TripSheet) follow from 52,
// so that a profile's numbers keep their meaning.
inline constexpr int ToolbarImageCount = 55;  // one past the last image index
inline constexpr int ToolbarSeparator = 51;
constexpr bool IsToolbarImage(int image) {
    return image >= 0 && image < ToolbarImageCount && image != ToolbarSeparator;
}

// The toolbar's buttons, in order, as image indexes (ToolbarSeparator for a separator).
using ToolbarButtons = std::vector<int>;

// Space-separated decimal numbers, read as far as they go: numbers that are neither an image nor 51
// are skipped, a button listed twice is added once, every 51 adds a separator.
ToolbarButtons ParseToolbarButtons(std::u16string_view text);
std::u16string FormatToolbarButtons(const ToolbarButtons& buttons);
// True when the list holds at least one button besides separators.
bool HasAnyButton(const ToolbarButtons& buttons);

}  // namespace wayloom

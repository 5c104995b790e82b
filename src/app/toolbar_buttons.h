// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolbar's buttons as the profile key "Toolbar Button" keeps them: image indexes in order, with
// a number that stands for a separator.
#include <string>
#include <string_view>
#include <vector>

namespace wayloom {

inline constexpr int ToolbarImageCount = 51;
// In a toolbar button list, this image index stands for a separator.
inline constexpr int ToolbarSeparator = 51;

// The toolbar's buttons, in order, as image indexes (ToolbarSeparator for a separator).
using ToolbarButtons = std::vector<int>;

// Space-separated decimal numbers, read as far as they go: numbers outside 0..51 are skipped, a
// button listed twice is added once, every 51 adds a separator.
ToolbarButtons ParseToolbarButtons(std::u16string_view text);
std::u16string FormatToolbarButtons(const ToolbarButtons& buttons);
// True when the list holds at least one button besides separators.
bool HasAnyButton(const ToolbarButtons& buttons);

}  // namespace wayloom

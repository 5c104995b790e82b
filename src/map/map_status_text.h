// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser's status texts as the status bar shows them: the page's links as hints of what they
// do, the browser's own "Listo" now and then with a hint of the map's keys.
#include <optional>
#include <string>
#include <string_view>

namespace wayloom {

// nullopt: nothing is shown and the status bar goes back to "Listo" at the next tick.
// `readyCount` counts the browser's "Listo" texts across calls.
std::optional<std::u16string> MapStatusText(std::u16string_view text, unsigned& readyCount);

}  // namespace wayloom

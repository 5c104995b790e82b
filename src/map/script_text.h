// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts written into the map page's script. Names come from files of any origin, so every literal
// is escaped far enough that no name can end the string, the script element or the line.
#include <string>
#include <string_view>

namespace wayloom {

// A name inside the single-quoted AddMarker argument: a backslash before every apostrophe and
// backslash, and "<", control characters and the two line separators as \xNN or \uNNNN escapes.
// Copying stops once 510 characters have been written, never inside an escape or a surrogate pair.
std::u16string EscapeMarkerName(std::u16string_view name);

// A complete double-quoted script string literal (also valid JSON) with the same protections.
std::u16string ScriptString(std::u16string_view text);

}  // namespace wayloom

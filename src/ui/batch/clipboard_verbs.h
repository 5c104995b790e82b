// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch lines of the clipboard: what it holds, and giving it a value as another program would.
// Each returns an error text, or an empty one.
#include <ostream>
#include <string>

namespace wayloom {

// "clipboard: text/plain TEXT" and, for the program's own formats, "clipboard: MIME HEX".
std::string PrintClipboard(std::ostream& out);
// The clipboard then holds this one format: text/plain with the text, or one of the program's own
// formats with its bytes in hex digits.
std::string SetClipboard(const std::string& mime, const std::string& value);

}  // namespace wayloom

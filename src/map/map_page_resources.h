// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map page's fixed parts, carried in the program (generated from src/map/page at build time):
// the head, the style rules and script, and one tail per map language. UTF-8, CR LF line ends.
#include <string_view>

namespace wayloom {

std::string_view MapPageHead();
std::string_view MapPageScript();
std::string_view MapPageTail(int language);  // 0..8

}  // namespace wayloom

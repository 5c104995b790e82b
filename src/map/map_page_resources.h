// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map page's fixed parts, compiled in from src/map/page at build time: UTF-8 with CR LF line
// ends, joined by the page assembly around the generated variables and marker lines.
#include <string_view>

namespace wayloom {

// The doctype, html and head start, title and charset.
std::string_view MapPageHead();
// The page's style rules, the end of the style element, the script element's start and the whole
// page script up to the generated variables.
std::string_view MapPageScript();
// The end of LoadMarker, the language variables and the body of map language 0..8 (es, en, en-GB,
// en-AU, zh-TW, zh-CN, fr, de, ja); throws std::out_of_range outside that range.
std::string_view MapPageTail(int language);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map page: one HTML document assembled from the carried page resources, the settings and one
// AddMarker line per entry, in UTF-8 with CR LF line ends.
#include <string>

#include "map/map_services.h"
#include "table/document.h"

namespace wayloom {

inline constexpr int MapLanguageCount = 9;

// The panel font as the profile describes it; height < 0 is the character height in pixels,
// height > 0 a height in points, 0 the default size.
struct MapPageFont {
    bool italic = false;
    int weight = 400;
    int height = 0;
    std::u16string face;
};

struct MapPageSettings {
    // Where the page finds its libraries and images, without a trailing slash ("wayloom://map").
    std::u16string folderUrl;
    MapPageFont font;
    int red = 0, green = 0, blue = 0;  // the table's text colour
    MapServices services;
    int language = 0;  // 0..8, clamped
};

// "file:///..." for an absolute path, with the characters a URL cannot carry percent-encoded.
std::u16string FileUrl(std::u16string_view path);

// The font size the page's info windows use, in pixels.
int MapFontPixels(int height);

// One marker line for a row with both coordinates, or an empty text for a row without.
std::u16string MarkerLine(const Document& document, int row);

std::string AssembleMapPage(const Document& document, const MapPageSettings& settings);

}  // namespace wayloom

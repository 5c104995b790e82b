// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The link that hands one entry to the TomTom HOME application, which adds it to the device's
// Favorites.
#include <string>

#include "table/document.h"

namespace wayloom {

// "tomtomhome:geo:lat=LAT&long=LNG&name=NAME" for a row with both coordinates: the coordinates as
// plain decimals, the name with '%' and '&' turned into blanks and then URL-encoded.
std::u16string TomTomHomeLink(const Document& document, int row);

}  // namespace wayloom

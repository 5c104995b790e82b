// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Favorites of a TomTom device. ReadFavorites (MapSettings.cfg) is declared in
// formats/format_dispatch.h; the program never writes that file but hands one entry to the TomTom
// HOME application through its link scheme (online/tomtom_home_link.h).
#include <string_view>

namespace wayloom {

// The file the Favorites reader opens in the chosen folder.
inline constexpr std::u16string_view FavoritesFileName = u"MapSettings.cfg";

}  // namespace wayloom

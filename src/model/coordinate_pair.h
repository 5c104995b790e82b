// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A latitude and a longitude written together in one text, as users type them or web maps copy
// them: `40°26'46"N 3°42'10"W`, `3.7038W 40.4168N` (hemisphere letters in either order), or
// `40.4168, -3.7038` (latitude first).
#include <optional>
#include <string>
#include <string_view>

#include "model/coordinate_text.h"

namespace wayloom {

struct CoordinatePairText {
    std::u16string lat;  // in the display form
    std::u16string lng;
};

// Where an upper-case text of two coordinates with hemisphere letters divides: after the first letter
// when the letters follow the numbers ("3.7038W 40.4168N"), before the next one when they lead them
// ("N 40.4 W 3.7"); npos when no letter divides it.
std::size_t LetteredPairCut(std::u16string_view text);

// Both coordinates in the display form, or nullopt when the text is not two coordinates: a single
// one, a part that is no coordinate or out of range, letters of one hemisphere only. Without
// hemisphere letters the parts are split at a ';', or at a ',' that is not a decimal comma (followed
// by a blank or with the numbers written with points or marks).
std::optional<CoordinatePairText> ReadCoordinatePairText(std::u16string_view text, const CoordinateDisplay& display);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/check_settings.h"

#include <algorithm>

#include "model/distance.h"
#include "model/entry_name.h"

namespace wayloom {

std::optional<int> ParseDistanceNumber(std::u16string text) {
    TrimText(text);
    if (text.size() > DistanceTextLimit) return std::nullopt;
    int number = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        number = number * 10 + (c - u'0');
    }
    return number;
}

std::int32_t ThresholdMetres(int number, DistanceUnit unit, bool metric) {
    const bool large = unit == DistanceUnit::Large;
    const double metres = metric ? (large ? number * 1000.0 : number)
                                 : (large ? number * MetresPerMile : number * 0.3048);
    return static_cast<std::int32_t>(std::min(metres, static_cast<double>(LargestThreshold)));
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/distance.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace wayloom {

PointTrig MakePointTrig(double lngDegrees, double latDegrees) {
    // Extended precision, as the distances were first computed with the x87 unit; double alone
    // may land one metre off where the exact value lies close to a whole metre.
    const long double latRadians = static_cast<long double>(latDegrees) * DegreesToRadians;
    // The cache holds doubles, like the five doubles the program has always kept for the base point.
    return PointTrig{lngDegrees, latDegrees, static_cast<double>(lngDegrees * static_cast<long double>(DegreesToRadians)),
                     static_cast<double>(std::sin(latRadians)), static_cast<double>(std::cos(latRadians))};
}

namespace {

// The distance as the x87 unit computed it: the cosine of the longitude difference and the arc
// cosine in extended precision.
std::int32_t ExtendedDistance(const PointTrig& from, const PointTrig& to, double deltaLng) {
    long double cosine = from.latSine * to.latSine + from.latCosine * to.latCosine * std::cos(static_cast<long double>(deltaLng));
    cosine = std::fmax(-1.0L, std::fmin(1.0L, cosine));  // rounding may step past ±1
    return static_cast<std::int32_t>(std::acos(cosine) * static_cast<long double>(SphereRadius));
}

}  // namespace

std::int32_t DistanceMetres(const PointTrig& from, const PointTrig& to) {
    if (to.lngDegrees == from.lngDegrees && to.latDegrees == from.latDegrees) return 0;
    const double deltaLng = to.lngRadians - from.lngRadians;
    // Double precision first, at a third of the cost. Its cosine lies within CosineError of the
    // extended one, so its distance lies within `slack` of the extended distance; when no whole
    // metre falls within that, both truncate alike. Otherwise (points nearly identical or
    // antipodal, a distance close to a whole metre) the extended evaluation decides.
    constexpr double CosineError = 1e-15;  // a few units in the last place of a double near 1
    const double cosine = from.latSine * to.latSine + from.latCosine * to.latCosine * std::cos(deltaLng);
    const double outer = std::fabs(cosine) + CosineError;
    if (outer < 1) {
        const double metres = std::acos(cosine) * SphereRadius;
        // The slope of the arc cosine is at most 1 / sqrt(1 - outer²) over that interval; the
        // factor 2 and the relative term cover the roundings of this estimate and of acos itself.
        const double slack = 2 * CosineError * SphereRadius / std::sqrt(1 - outer * outer) + metres * 1e-14;
        if (metres >= slack && std::floor(metres - slack) == std::floor(metres + slack))
            return static_cast<std::int32_t>(metres);
    }
    return ExtendedDistance(from, to, deltaLng);
}

double GreatCircleMetres(const PointTrig& from, const PointTrig& to) {
    // The angle from its sine and cosine (atan2) stays exact for legs of a few metres, where the
    // arc cosine of a cosine next to 1 loses most of its digits.
    const double deltaLng = to.lngRadians - from.lngRadians;
    const double east = to.latCosine * std::sin(deltaLng);
    const double north = from.latCosine * to.latSine - from.latSine * to.latCosine * std::cos(deltaLng);
    const double cosine = from.latSine * to.latSine + from.latCosine * to.latCosine * std::cos(deltaLng);
    return std::atan2(std::hypot(east, north), cosine) * SphereRadius;
}

std::size_t FormatDistance(std::int32_t metres, bool metric, DistanceChars& buffer) {
    char* const end = buffer + sizeof buffer;
    const auto unit = [&buffer](char* at, std::string_view text) {
        at = std::copy(text.begin(), text.end(), at);
        return static_cast<std::size_t>(at - buffer);
    };
    if (metric && metres < 1000) return unit(std::to_chars(buffer, end, metres).ptr, "    m");
    if (!metric && metres <= 160)
        return unit(std::to_chars(buffer, end, static_cast<std::int64_t>(metres * FeetPerMetre)).ptr, "    pi");
    const double value = metric ? metres / 1000.0 : metres / MetresPerMile;
    return unit(std::to_chars(buffer, end, value, std::chars_format::fixed, 1).ptr, metric ? "  km" : "  mi");
}

std::u16string FormatDistance(std::int32_t metres, bool metric) {
    DistanceChars buffer;
    return std::u16string(buffer, buffer + FormatDistance(metres, metric, buffer));
}

}  // namespace wayloom

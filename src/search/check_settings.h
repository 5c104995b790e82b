// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The choices of the check dialog, kept for the whole run, and the distance they give.
#include <cstdint>
#include <optional>
#include <string>

namespace wayloom {

enum class CheckKind { SimilarNames = 0, NearDistances = 1, EmptyCoordinates = 2 };

enum class DistanceUnit { Large = 5203, Small = 5204 };  // km or mi; m or pi (feet)

struct CheckSettings {
    bool similarNames = true;
    bool nearDistances = true;
    bool emptyCoordinates = true;
    int distanceNumber = 50;
    DistanceUnit unit = DistanceUnit::Small;
    std::int32_t threshold = 50;  // metres, set when the dialog is accepted
};

inline constexpr int DistanceTextLimit = 9;
// No distance between two points on the sphere reaches this, and "no distance" lies above it.
inline constexpr std::int32_t LargestThreshold = INT32_MAX - 1;

// The distance edit's number: digits only after trimming, empty meaning 0; nullopt otherwise.
std::optional<int> ParseDistanceNumber(std::u16string text);
// Metres for a number of kilometres, metres, miles or feet, truncated; never above LargestThreshold.
std::int32_t ThresholdMetres(int number, DistanceUnit unit, bool metric);

}  // namespace wayloom

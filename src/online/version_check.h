// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the maker has published a newer version: the weekly pause after a notice, the version
// file's form ("v2.1.6.0 any text", under 256 bytes) and the comparison of dotted version numbers.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "online/web_fetch.h"

namespace wayloom {

inline constexpr std::uint32_t VersionCheckPause = 7 * 24 * 60 * 60;

// Seconds since 1 January 2001, 00:00 UTC, as the profile's "Last Notify" keeps them.
std::uint32_t VersionTimeStamp(std::chrono::system_clock::time_point now);
// The check runs unless a notice was shown within the pause; a stamp in the future (a clock set
// back) counts as long ago.
bool VersionCheckDue(std::uint32_t now, std::uint32_t lastNotify);

// Compares two version texts "v1.2.3" by their dotted numbers, each as a number, missing ones as 0:
// negative, 0 or positive. nullopt when either is not "v" followed by dotted numbers.
std::optional<int> CompareVersions(std::u16string_view a, std::u16string_view b);

// The version file's whole text when it announces a version newer than `program` ("v0.1.0"); the
// file is read in the ANSI code page.
std::optional<std::u16string> NewerVersionNotice(std::string_view body, std::u16string_view program);

// Fetches the version file (one read, no cache, no Escape) and judges it; every failure is silence.
std::optional<std::u16string> CheckForNewerVersion(WebFetch& web, const std::string& url, std::u16string_view program);

}  // namespace wayloom

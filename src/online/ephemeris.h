// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// QuickGPSfix's work without a window: which device and chip, where its cabinet is downloaded
// from, the download into a temporary cabinet, and the unpacking into the device's "ephem" folder.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/string_table.h"
#include "online/web_fetch.h"

namespace wayloom {

enum class GpsChip { GlobalLocate, SirfStar };

// "lto.dat" or "packedephemeris.ee", in the device's "ephem" folder.
const char* ChipFileName(GpsChip chip);
// The chip's cabinet on the download host.
std::string EphemerisUrl(const std::string& host, GpsChip chip);

struct Drive {
    std::filesystem::path root;
    bool removable = false;
};

struct DetectedDevice {
    int drive = 0;  // index into the drive list
    GpsChip chip = GpsChip::GlobalLocate;
};
// The last removable drive whose "ephem" folder holds a chip's file ("lto.dat" before
// "packedephemeris.ee").
std::optional<DetectedDevice> DetectDevice(const std::vector<Drive>& drives);

// A step's failure: the dialog's text.
struct EphemerisFailure {
    TextId text;
    std::u16string detail;  // the temporary path of a failed write
};

// Downloads the cabinet into `cabinet`, telling `progress` the bytes so far. nullopt: done;
// a failure; or Cancelled through `cancelled` (Escape, no message).
std::optional<EphemerisFailure> DownloadEphemeris(WebFetch& web, const std::string& url,
                                                  const std::filesystem::path& cabinet,
                                                  const std::function<void(std::uint64_t bytes)>& progress,
                                                  bool& cancelled);

// Unpacks every member of the cabinet into `folder` (created when missing), each first under a
// temporary name beside its target and then renamed over it, so that a broken cabinet leaves the
// device's files as they were; then stamps the chip's file and "ee_meta.txt" with the current time.
std::optional<EphemerisFailure> UnpackEphemeris(const std::filesystem::path& cabinet,
                                                const std::filesystem::path& folder, GpsChip chip);

}  // namespace wayloom

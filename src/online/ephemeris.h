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

// Real ephemeris cabinets are a few hundred KB (one chip file of some 100-500 KB and a line of
// metadata). 16 MiB leaves room for any longer-lived file the service may offer while an endless or
// hostile answer stops early, and the same bound holds for the unpacked chip file on the device.
inline constexpr std::uint64_t EphemerisSizeLimit = 16u << 20;
// "ee_meta.txt" holds a line of text.
inline constexpr std::uint64_t EphemerisMetaLimit = 64u << 10;

// The download's file: "Ephemeris-<pid>.cab" in the user's private runtime folder (one per running
// copy); empty when there is no such folder.
std::filesystem::path EphemerisCabinetPath();

// A step's failure: the dialog's text.
struct EphemerisFailure {
    TextId text;
    std::u16string detail;  // the temporary path of a failed write
};

// Downloads the cabinet into `cabinet`, telling `progress` the bytes so far. Whatever held that name
// goes first and the file is created anew, exclusively and never through a link, mode 0600; a body
// beyond EphemerisSizeLimit is not kept ("No se puede descargar..."). nullopt: done; a failure; or
// Cancelled through `cancelled` (Escape, no message).
std::optional<EphemerisFailure> DownloadEphemeris(WebFetch& web, const std::string& url,
                                                  const std::filesystem::path& cabinet,
                                                  const std::function<void(std::uint64_t bytes)>& progress,
                                                  bool& cancelled);

// Unpacks the chip's file and "ee_meta.txt" from the cabinet into `folder` (created when missing),
// each first under a temporary name beside its target and then renamed over it, so that a broken
// cabinet leaves the device's files as they were; then stamps both with the current time. Nothing
// else in the cabinet is written, each of the two names is taken once, and a member larger than its
// limit (EphemerisSizeLimit, EphemerisMetaLimit) fails the update; so does a cabinet without the
// chip's file.
std::optional<EphemerisFailure> UnpackEphemeris(const std::filesystem::path& cabinet,
                                                const std::filesystem::path& folder, GpsChip chip);

}  // namespace wayloom

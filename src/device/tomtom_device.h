// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TomTom navigation device's memory, mounted: a removable volume whose root holds the folder "itn"
// (where the device looks for itineraries) or TomTom's "ttgo.bif". Names are looked up without
// regard to case, as the device's FAT file system does.
#include <filesystem>
#include <optional>
#include <vector>

#include "device/removable_volumes.h"

namespace wayloom {

struct TomTomDevice {
    std::filesystem::path root;       // the volume's mount point
    std::filesystem::path itnFolder;  // its "itn" folder, as spelt there; root/"itn" when it has none yet
    bool operator==(const TomTomDevice&) const = default;
};

// The device whose memory is mounted at `root`, or nullopt when that volume is none.
std::optional<TomTomDevice> TomTomDeviceAt(const std::filesystem::path& root);
// The devices among the removable volumes, in the mount table's order.
std::vector<TomTomDevice> TomTomDevices(const MountTable& table = {});

}  // namespace wayloom

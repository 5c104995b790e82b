// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/tomtom_device.h"

#include <string>

namespace wayloom {

namespace {

bool SameIgnoringCase(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The entry of `folder` named `name` (case ignored) that is a folder, or else a regular file.
std::optional<std::filesystem::path> Entry(const std::filesystem::path& folder, std::string_view name, bool isFolder) {
    std::error_code failed;
    for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
        if (!SameIgnoringCase(it->path().filename().string(), name)) continue;
        std::error_code ignored;
        if (isFolder ? it->is_directory(ignored) : it->is_regular_file(ignored)) return it->path();
    }
    return std::nullopt;
}

}  // namespace

std::optional<TomTomDevice> TomTomDeviceAt(const std::filesystem::path& root) {
    if (std::optional<std::filesystem::path> itn = Entry(root, "itn", true)) return TomTomDevice{root, *itn};
    if (Entry(root, "ttgo.bif", false)) return TomTomDevice{root, root / "itn"};
    return std::nullopt;
}

std::vector<TomTomDevice> TomTomDevices(const MountTable& table) {
    std::vector<TomTomDevice> devices;
    for (const std::filesystem::path& volume : RemovableVolumes(table))
        if (std::optional<TomTomDevice> device = TomTomDeviceAt(volume)) devices.push_back(std::move(*device));
    return devices;
}

}  // namespace wayloom

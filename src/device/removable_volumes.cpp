// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/removable_volumes.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace wayloom {

namespace {

// A mount point as the table writes it: blanks, tabs, newlines and backslashes as octal escapes.
std::string Unescaped(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto octal = [&](std::size_t at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// Strictly inside /media or /run/media: the desktop mounts removable volumes there.
bool OnRemovableMedia(const std::string& mountPoint) {
    for (const std::string_view base : {std::string_view("/media/"), std::string_view("/run/media/")})
        if (mountPoint.size() > base.size() && mountPoint.starts_with(base)) return true;
    return false;
}

}  // namespace

std::vector<std::filesystem::path> RemovableVolumes(const MountTable& table) {
    std::vector<std::filesystem::path> volumes;
    std::ifstream in(table.file);
    std::string line;
    while (std::getline(in, line)) {
        // "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the fifth field.
        std::istringstream fields(line);
        std::string id, parent, device, source, mountPoint;
        if (!(fields >> id >> parent >> device >> source >> mountPoint)) continue;
        mountPoint = Unescaped(mountPoint);
        if (!OnRemovableMedia(mountPoint)) continue;
        std::filesystem::path volume = table.root / std::filesystem::path(mountPoint).relative_path();
        if (std::find(volumes.begin(), volumes.end(), volume) == volumes.end()) volumes.push_back(std::move(volume));
    }
    return volumes;
}

}  // namespace wayloom

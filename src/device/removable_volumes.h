// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The removable volumes mounted now: memory cards and devices the desktop mounted for the user under
// /media or /run/media, found in the kernel's mount table. QuickGPSfix, the Favorites browser and
// "Guardar en el dispositivo" all look among them.
#include <filesystem>
#include <vector>

namespace wayloom {

// Where the mount table is read from and the root its mount points are under; a test gives a table
// of its own and a scratch folder as the root.
struct MountTable {
    std::filesystem::path file = "/proc/self/mountinfo";
    std::filesystem::path root = "/";
};

// The mount points under /media and /run/media (below the root), in the table's order, each once;
// none when the table cannot be read.
std::vector<std::filesystem::path> RemovableVolumes(const MountTable& table = {});

}  // namespace wayloom

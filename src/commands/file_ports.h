// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs of the file commands besides the file dialog (app/file_commands.h): the folder
// browsers of ConvertFormats, OpenFavorites and SplitIntoLegs, the choice of a route or a track for
// ImportRouteOrTrack, and the device SaveToDevice writes to. The defaults cancel, as a user closing
// the dialog would.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "device/tomtom_device.h"
#include "files/folder_conversion.h"
#include "formats/gps_paths.h"

namespace wayloom {

enum class FolderBrowserKind { Conversion, Favorites, Legs };

// What a folder browser starts from and what its OK leaves: kept for the run, never saved.
struct FolderBrowserChoice {
    std::u16string folder;  // the folder chosen last time; empty before the first choice
    bool toItn = false;
    int target = DefaultConversionTarget;  // index into ConversionTargets
    bool includeHomeAndRecent = false;
};

class FolderBrowserPort {
public:
    virtual ~FolderBrowserPort() = default;
    // The new choice on OK, nullopt on Cancel.
    virtual std::optional<FolderBrowserChoice> browseFolder(FolderBrowserKind /*kind*/,
                                                            const FolderBrowserChoice& /*last*/) {
        return std::nullopt;
    }
};

// The route or track chosen among a file's paths.
struct PathImportChoice {
    std::size_t path = 0;  // index into the paths offered
    int entries = 0;       // a track's entries (a route gives its points)
};

class PathImportPort {
public:
    virtual ~PathImportPort() = default;
    // `paths` not empty; `proposedEntries` the track entries offered; `metric` the lengths in km, else mi.
    virtual std::optional<PathImportChoice> choosePath(const std::vector<GpsPath>& /*paths*/, int /*proposedEntries*/,
                                                       bool /*metric*/) {
        return std::nullopt;
    }
};

// The device SaveToDevice writes to when several are mounted.
class DevicePort {
public:
    virtual ~DevicePort() = default;
    // `devices` holds two or more; the index of the one chosen, nullopt on Cancel.
    virtual std::optional<std::size_t> chooseDevice(const std::vector<TomTomDevice>& /*devices*/) {
        return std::nullopt;
    }
};

}  // namespace wayloom

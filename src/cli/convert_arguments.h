// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The converter's command line: its words checked into one request, or the one-line reason they
// were refused.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/options.h"
#include "base/text_codec.h"
#include "formats/file_kind.h"
#include "formats/path_entries.h"
#include "online/trip_sheet.h"

namespace wayloom {

// The synopsis lines, printed after a usage error; --help adds ConvertDetails.
extern const char ConvertSynopsis[];
extern const char ConvertDetails[];

// "-" as INPUT or OUTPUT: the standard streams.
inline constexpr std::string_view StandardStream = "-";

enum class ConvertMode { Convert, Dump, Sheet, Folder, Help, Version };

// --take: what of INPUT becomes entries.
enum class PathTake { Waypoints, Routes, Tracks };

struct ConvertArguments {
    ConvertMode mode = ConvertMode::Convert;
    std::string input;
    std::string output;  // Convert only
    // --from: the kind INPUT is read as instead of by its name (required for "-").
    std::optional<FileKind> from;
    // --as: the kind OUTPUT is written as instead of by its name, with --encoding applied (for "-"
    // itn when not given).
    std::optional<FileKind> as;
    TextEncoding encoding = TextEncoding::Ansi;
    std::string folder;
    bool toItn = false;  // --to itn; otherwise target indexes ConversionTargets
    int target = 0;
    bool checkName = false;
    bool favoritesAll = false;
    bool overwrite = false;
    bool keep = false;
    PathTake take = PathTake::Waypoints;
    std::size_t trackEntries = DefaultTrackEntries;  // --take tracks:N; without N the limit
    int limit = DefaultDeviceLimit;                 // --limit: the device's itinerary limit
    bool split = false;                             // --split: OUTPUT as legs of at most `limit` entries
    // --sheet: the trip sheet's departure (none: the next full hour), a destination's stop, the
    // estimates' average speed; --offline: no routing host asked, every leg estimated.
    std::optional<ClockTime> depart;
    int stop = DefaultDestinationStop;
    double speed = DefaultAverageSpeed;
    bool offline = false;
};

struct ParsedArguments {
    ConvertArguments arguments;
    std::string error;  // empty, or what was wrong: "unknown option: --frob", "unknown kind: gpz"
};

// words: the arguments after the program name.
ParsedArguments ParseConvertArguments(const std::vector<std::string>& words);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the route and track reader and the entries made from what it reads: the first byte picks
// GPX or KML and the number of entries a track is thinned to; the rest is the file. Every path gives
// entries without a crash, a track no more than asked and never fewer than its ends, first and last
// where the track begins and ends.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/held_entries.h"
#include "formats/file_io.h"
#include "formats/gps_paths.h"
#include "formats/path_entries.h"
#include "model/track_simplify.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wayloom;
    if (size == 0) return 0;
    const bool kml = data[0] & 1;
    const std::size_t count = 2 + data[0] / 2;  // 2..129
    const GuardedBytes bytes({reinterpret_cast<const char*>(data) + 1, size - 1}, kml ? FileKind::Kml : FileKind::Gpx);
    GpsPaths paths;
    ReadGpsPaths(bytes.data(), kml ? PathMarkup::Kml : PathMarkup::Gpx, paths);
    for (const GpsPath& path : paths.paths) {
        HeldEntries list;
        if (path.kind == PathKind::Route) {
            AppendRouteEntries(path, list);
            if (list.entries.size() != path.points.size()) std::abort();
            continue;
        }
        AppendTrackEntries(path, count, list);
        const std::size_t points = path.points.size();
        const std::size_t expected = points < 2 ? points : std::min(points, count);
        if (list.entries.size() > expected || (points >= 2 && list.entries.size() < 2)) std::abort();
        std::vector<LatLon> line;
        for (const PathPoint& point : path.points) line.push_back({point.lat, point.lon});
        if (points >= 2) {
            const std::vector<std::size_t> kept = SimplifyTrack(line, count);
            if (kept.front() != 0 || kept.back() != points - 1 || kept.size() > count) std::abort();
            if (!std::isfinite(GreatestDeviation(line, kept))) std::abort();
        }
    }
    return 0;
}

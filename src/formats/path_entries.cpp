// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/path_entries.h"

#include <algorithm>

#include "base/string_table.h"
#include "model/coordinate_text.h"
#include "model/entry_name.h"
#include "model/track_simplify.h"

namespace wayloom {

namespace {

// The name of a path's nameless entry `number`: the path's name cut so that the number always fits.
std::u16string NumberedName(const GpsPath& path, std::size_t number) {
    std::u16string base = PathTitle(path);
    std::u16string suffix = u" - ";
    // Numbers below 10 get a leading zero: 7 gives " - 07", while 123 gives " - 123".
    if (number < 10) suffix += u'0';
    suffix += NumberText(static_cast<long long>(number));
    if (base.size() + suffix.size() > MaxNameLength) {
        // With a limit of 255 and the suffix " - 07" (5 units), the title keeps its first 250
        // units.
        std::size_t cut = MaxNameLength - suffix.size();
        // If the last unit kept is a high surrogate, it is dropped too, so the name comes out one
        // unit shorter.
        if (base[cut - 1] >= 0xD800 && base[cut - 1] <= 0xDBFF) --cut;  // no half surrogate pair
        base.resize(cut);
    }
    base += suffix;
    CleanEntryName(base);
    return base;
}

// One entry of `path`, number `number` (1-based) of `count`.
void AppendPoint(const GpsPath& path, const PathPoint& point, std::size_t number, std::size_t count,
                 EntrySink& sink, bool importing) {
    const CoordinateDisplay display = sink.display();
    // Named points keep their own name; only nameless ones are numbered.
    const std::u16string name = point.name.empty() ? NumberedName(path, number) : point.name;
    // A coordinate that cannot be formatted gives an empty text.
    const std::u16string lng = FormatCheckedCoordinate(false, point.lon, CoordinateKind::Lng, display).value_or(u"");
    const std::u16string lat = FormatCheckedCoordinate(false, point.lat, CoordinateKind::Lat, display).value_or(u"");
    // A via point is an announced stop, a shaping point a point the road passes; unmarked, the
    // path's end is its destination.
    const bool destination = point.role == PointRole::Unmarked ? number == count : point.role == PointRole::Via;
    // For unmarked points of a 5-point route, entries 1 to 4 are waypoints and entry 5 is the
    // destination.
    sink.append({name, lng, lat, destination ? MarkDestination : MarkWaypoint}, importing);
}

}  // namespace

std::u16string PathTitle(const GpsPath& path) {
    if (!path.name.empty()) return path.name;
    // The fallback title is the kind's text, a blank, then the path's number.
    std::u16string title(Text(path.kind == PathKind::Route ? TextId::PathRoute : TextId::PathTrack));
    title += u' ';
    title += NumberText(path.number);
    return title;
}

void AppendRouteEntries(const GpsPath& route, EntrySink& sink, bool importing) {
    const std::size_t count = route.points.size();
    // Entries are numbered from 1 by position, and the loop ends as soon as the sink stops.
    for (std::size_t i = 0; i < count && !sink.stopped(); ++i)
        AppendPoint(route, route.points[i], i + 1, count, sink, importing);
}

std::optional<std::vector<std::size_t>> TrackEntryPoints(const GpsPath& track, std::size_t count,
                                                         ProgressReporter& progress) {
    // The line keeps the points' order, so the indices SimplifyTrack returns also index
    // track.points.
    std::vector<LatLon> line(track.points.size());
    std::transform(track.points.begin(), track.points.end(), line.begin(),
                   [](const PathPoint& point) { return LatLon{point.lat, point.lon}; });
    return SimplifyTrack(line, count, progress);
}

void AppendTrackEntries(const GpsPath& track, std::span<const std::size_t> kept, EntrySink& sink, bool importing) {
    // Numbers count kept points, not point indices: kept {0, 40, 99} gives entries 1, 2 and 3, the
    // third a destination when unmarked.
    for (std::size_t i = 0; i < kept.size() && !sink.stopped(); ++i)
        AppendPoint(track, track.points[kept[i]], i + 1, kept.size(), sink, importing);
}

void AppendTrackEntries(const GpsPath& track, std::size_t count, EntrySink& sink, bool importing) {
    // The search runs without showing progress.
    ProgressReporter silent;
    AppendTrackEntries(track, *TrackEntryPoints(track, count, silent), sink, importing);
}

std::optional<GpsPath> JoinedTracks(const std::vector<GpsPath>& paths) {
    std::optional<GpsPath> joined;
    for (const GpsPath& path : paths) {
        // Routes are skipped.
        if (path.kind != PathKind::Track) continue;
        if (!joined) {
            // The first track is copied whole, with its name, number and segments, even when it
            // has no points.
            joined = path;
            continue;
        }
        // Later tracks with no points add nothing.
        if (path.points.empty()) continue;
        const std::size_t offset = joined->points.size();
        // No segment starts at 0 when the first track had no points. For example, 10 points with
        // segments {4} followed by 6 points with {3} give 16 points with starts {4, 10, 13}.
        if (offset > 0) joined->segmentStarts.push_back(offset);
        for (const std::size_t start : path.segmentStarts) joined->segmentStarts.push_back(offset + start);
        joined->points.insert(joined->points.end(), path.points.begin(), path.points.end());
    }
    return joined;
}

void AppendEveryRoute(const std::vector<GpsPath>& paths, EntrySink& sink, bool importing) {
    // Each route numbers its entries from 1 again. Once the sink stops, each later route appends
    // nothing.
    for (const GpsPath& path : paths)
        if (path.kind == PathKind::Route) AppendRouteEntries(path, sink, importing);
}

}  // namespace wayloom

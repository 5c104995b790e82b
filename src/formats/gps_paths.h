// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The routes and tracks of a GPX or KML text as plain lists of points, for turning them into
// entries (path_entries.h). GPX: every top-level `rte` (its `rtept`s) and `trk` (its `trkseg`s of
// `trkpt`s). KML: every `LineString` (coordinates "lon,lat[,alt]" separated by blanks) and every
// `gx:Track` (its `gx:coord`s, "lon lat alt"), both taken as tracks and named by their Placemark's
// name; each LineString or gx:Track is a path of its own, also inside a MultiGeometry, except the
// gx:Tracks of one gx:MultiTrack, which are the segments of one track.
// A GPX route point may say what it is with Garmin's trip extensions, in its `extensions`: a
// `ViaPoint` (an announced stop) or a `ShapingPoint` (a point the road passes) of the namespace
// TripExtensionsNamespace, whatever its prefix. The road a device computed between route points
// (`rpt`s in a `RoutePointExtension` of the namespace GpxExtensionsNamespace) is no point of the
// route, but it is the route's line.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_table.h"

namespace wayloom {

enum class PathKind { Route, Track };

inline constexpr std::string_view TripExtensionsNamespace = "http://www.garmin.com/xmlschemas/TripExtensions/v1";
inline constexpr std::string_view GpxExtensionsNamespace = "http://www.garmin.com/xmlschemas/GpxExtensions/v3";

// What a route point says it is (Garmin's trip extensions); unmarked without either.
enum class PointRole { Unmarked, Via, Shaping };

struct PathPoint {
    double lat = 0;
    double lon = 0;
    std::u16string name;  // cleaned as an entry name; empty when the point has none
    PointRole role = PointRole::Unmarked;
};

struct GpsPath {
    PathKind kind = PathKind::Route;
    std::u16string name;  // cleaned as an entry name; empty when the path has none
    int number = 0;       // 1-based among the paths of its kind, in file order (empty paths count)
    std::vector<PathPoint> points;
    // A track's segment breaks: the index of the first point of every segment after the first one
    // that has points (empty segments make no break).
    std::vector<std::size_t> segmentStarts;
    // A route whose points carry the road between them (rpt): every position along it in order, its
    // points and the road's; empty when the points alone are its line.
    std::vector<PathPoint> line;
};

struct GpsPaths {
    std::vector<GpsPath> paths;  // routes and tracks in file order
    // Points passed over: coordinates missing, unreadable or out of range.
    std::size_t pointsPassedOver = 0;
};

enum class PathMarkup { Gpx, Kml };

// Reads the paths of `data`, the bytes of a whole file (a zero byte ends the text, as the waypoint
// readers take it). On a file that is not well formed, a zero byte inside it or a cut file: the
// message's text (FileContentWrong), with what was read so far left in `paths`.
std::optional<TextId> ReadGpsPaths(std::string_view data, PathMarkup markup, GpsPaths& paths);

}  // namespace wayloom

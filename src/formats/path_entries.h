// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Routes and tracks (gps_paths.h) as entries. A route gives one entry per point, a track the few
// points that keep its line (track_simplify.h). An entry is named by its point's name; a nameless
// point by its path's name, or "Ruta 2" / "Track 1" (the path's number) when the path has none,
// then " - " and the entry's number in at least two digits: "Costa - 07". A route point marked as
// a via point gives a destination, one marked as a shaping point a waypoint; of the unmarked points
// every one is a waypoint but the path's last, a destination.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/progress_reporter.h"
#include "formats/entry_stream.h"
#include "formats/gps_paths.h"

namespace wayloom {

// The track's entries given when no count is asked for: the device's 48.
inline constexpr std::size_t DefaultTrackEntries = 48;

// The path's name, or "Ruta 2" / "Track 1" (its kind and number) when it has none.
std::u16string PathTitle(const GpsPath& path);

// Appends the route's points, in order, to `sink` (its display form); importing as EntrySink::append.
void AppendRouteEntries(const GpsPath& route, EntrySink& sink, bool importing = false);
// The points of the track that give its entries: at most `count` (at least 2) of them, ascending
// (SimplifyTrack), the search's progress shown on `progress`; nothing when Escape stopped it.
std::optional<std::vector<std::size_t>> TrackEntryPoints(const GpsPath& track, std::size_t count,
                                                         ProgressReporter& progress);
// Appends the track's points `kept` (TrackEntryPoints), numbered 1..kept.size() in order.
void AppendTrackEntries(const GpsPath& track, std::span<const std::size_t> kept, EntrySink& sink,
                        bool importing = false);
// Appends at most `count` (at least 2) entries of the track, numbered 1..count in order.
void AppendTrackEntries(const GpsPath& track, std::size_t count, EntrySink& sink, bool importing = false);

// Every track's points in file order as one track, named and numbered as the first track, each
// track (and each of their segments) starting a segment; nothing when there is no track.
std::optional<GpsPath> JoinedTracks(const std::vector<GpsPath>& paths);
// Appends every route's entries, route after route in file order.
void AppendEveryRoute(const std::vector<GpsPath>& paths, EntrySink& sink, bool importing = false);

}  // namespace wayloom

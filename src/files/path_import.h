// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A route or a track of a GPX or KML file brought into the table as new entries, as Import brings a
// file's entries: appended at the end, selected, as one undo step.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "formats/gps_paths.h"
#include "table/document.h"

namespace wayloom {

// The range of the entries a track may give, and the device's limit the default leaves room under.
inline constexpr int FewestTrackEntries = 2;
inline constexpr int MostTrackEntries = 1000;

// Reads the routes and tracks of the whole file at `path`: KML when `kind` is, GPX for any other
// (by default the kind its name gives). Paths without a point are left out (they give no entry; the
// others keep their numbers). On failure the message to show (FileCannotOpen, FileNoMemory,
// FileCannotRead, FileContentWrong, with the path) and nothing in `paths`.
std::optional<TextId> ReadPathFile(const std::u16string& path, GpsPaths& paths);
std::optional<TextId> ReadPathFile(const std::u16string& path, FileKind kind, GpsPaths& paths);

// The length along the path's line (GpsPath::line, else its points) in metres, unrounded; the gaps
// between a track's segments do not count.
double PathLengthMetres(const GpsPath& path);
// That length rounded to the metre, as a Distancia text in the options' unit ("33.4  km").
std::u16string PathLengthText(const GpsPath& path, bool metric);

// The entries a track gives unless the user asks otherwise: what the table leaves of the device's
// limit (the option deviceLimit; the automatic base entry not counted), at least 2.
int ProposedTrackEntries(const Document& document);

// Appends the path's entries (a route: one per point; a track: at most `trackEntries`, at least 2)
// at the end of the table as Import appends a file's rows: the new rows selected and focused, one
// undo step, the document modified, the map page and the title refreshed. A track's thinning shows
// its progress; Escape stops it with nothing changed, says so in a note, and gives false.
bool ImportPath(Document& document, const GpsPath& path, std::size_t trackEntries);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/path_import.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "files/file_operation.h"
#include "files/table_entries.h"
#include "formats/file_access.h"
#include "formats/file_kind.h"
#include "formats/path_entries.h"
#include "model/distance.h"

namespace wayloom {

std::optional<TextId> ReadPathFile(const std::u16string& path, GpsPaths& paths) {
    return ReadPathFile(path, OpenKindFromPath(path), paths);
}

std::optional<TextId> ReadPathFile(const std::u16string& path, FileKind kind, GpsPaths& paths) {
    const bool kml = kind == FileKind::Kml;
    GuardedBytes bytes;
    std::optional<TextId> failure = ReadWholeFile(path, kml ? FileKind::Kml : FileKind::Gpx, bytes);
    if (!failure) {
        try {
            failure = ReadGpsPaths(bytes.data(), kml ? PathMarkup::Kml : PathMarkup::Gpx, paths);
        } catch (const std::bad_alloc&) {
            failure = TextId::FileNoMemory;
        }
    }
    if (failure) {
        paths = {};
        return failure;
    }
    std::erase_if(paths.paths, [](const GpsPath& each) { return each.points.empty(); });
    return std::nullopt;
}

double PathLengthMetres(const GpsPath& path) {
    // A route's line runs along the road its points carry, when they carry one.
    const std::vector<PathPoint>& line = path.line.empty() ? path.points : path.line;
    double metres = 0;
    std::size_t nextBreak = 0;  // index into segmentStarts
    PointTrig from;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const PointTrig to = MakePointTrig(line[i].lon, line[i].lat);
        if (nextBreak < path.segmentStarts.size() && path.segmentStarts[nextBreak] == i) ++nextBreak;
        else if (i > 0) metres += GreatCircleMetres(from, to);
        from = to;
    }
    return metres;
}

std::u16string PathLengthText(const GpsPath& path, bool metric) {
    const double metres = std::min<double>(std::round(PathLengthMetres(path)), std::numeric_limits<std::int32_t>::max());
    return FormatDistance(static_cast<std::int32_t>(metres), metric);
}

int ProposedTrackEntries(const Document& document) {
    const int entries = document.table.rowCount() - (document.baseRowInserted() ? 1 : 0);
    return std::max(FewestTrackEntries, document.options.deviceLimit - entries);
}

bool ImportPath(Document& document, const GpsPath& path, std::size_t trackEntries) {
    UiPort& ui = *document.ui();
    std::vector<std::size_t> trackPoints;
    if (path.kind == PathKind::Track) {
        // Thinned before the import's step begins, so that Escape leaves no trace.
        ui.beginProgress();
        ProgressReporter progress(ui, TextId::PathSimplifyProgress);
        std::optional<std::vector<std::size_t>> kept = TrackEntryPoints(
            path, std::clamp<std::size_t>(trackEntries, FewestTrackEntries, MostTrackEntries), progress);
        ui.endProgress();
        if (!kept) {
            ui.showNote(Text(TextId::PathImportStopped));
            document.clearStatusReset();
            return false;
        }
        trackPoints = std::move(*kept);
    }
    const int rowsBefore = document.table.rowCount();
    BeginImportStep(document);
    document.view()->setRedraw(false);
    TableEntrySink rows(document);
    if (path.kind == PathKind::Route) AppendRouteEntries(path, rows, true);
    else AppendTrackEntries(path, trackPoints, rows, true);
    RefreshAfterRead(document, false);
    document.view()->setRedraw(true);
    document.requestStatusReset();
    EndImport(document, rowsBefore);
    return true;
}

}  // namespace wayloom

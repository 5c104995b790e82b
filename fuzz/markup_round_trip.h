// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The oracle of the GPX and KML fuzz targets: whatever a reader makes of its input, the rows with
// both coordinates must come back unchanged (names, coordinates and their waypoint mark) through the
// writer and the reader of the same format, with the coordinates shown as plain decimals and as
// degrees, minutes and seconds with compass letters (the writers make both plain).
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/file_io.h"
#include "formats/format_dispatch.h"
#include "stream_check.h"

namespace wayloom::fuzz {

inline void ReadAndRoundTrip(FileKind kind, std::string_view input, const Options& options) {
    Document session;
    session.options = options;
    UiPort ui;
    ProgressReporter progress;
    ReadContext context(session, ui, progress);
    context.kind = kind;
    // Exactly the input, without the read guard: the reader must stay inside the data on its own.
    ReadByKind(context, input);
    CheckStreamedRead(kind, input, options);

    StringSink sink;
    WriteContext writing(session, sink, progress);
    writing.rows = RowsToWrite(session, false);
    if (WriteByKind(writing, kind)) std::abort();

    Document again;
    again.options = options;
    ReadContext rereading(again, ui, progress);
    rereading.kind = kind;
    const GuardedBytes written(sink.bytes(), kind);
    if (ReadByKind(rereading, written.data())) std::abort();
    int row = 0;
    for (const int original : writing.rows) {
        if (!session.table.hasBothCoordinates(original)) continue;
        for (const int column : {ColumnName, ColumnLng, ColumnLat})
            if (row >= again.table.rowCount() || again.table.text(row, column) != session.table.text(original, column))
                std::abort();
        if (again.table.mark(row) != session.table.mark(original)) std::abort();
        ++row;
    }
    if (row != again.table.rowCount()) std::abort();
}

inline void ReadAndRoundTrip(FileKind kind, std::string_view input) {
    ReadAndRoundTrip(kind, input, Options{});
    Options lettered;
    lettered.set(Option::DmsFormat, true);
    lettered.set(Option::CompassDirection, true);
    ReadAndRoundTrip(kind, input, lettered);
}

}  // namespace wayloom::fuzz

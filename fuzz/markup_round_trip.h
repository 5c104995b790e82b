// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The oracle of the GPX and KML fuzz targets: whatever a reader makes of its input, the entries with
// both coordinates must come back unchanged (names, coordinates and their waypoint mark) through the
// writer and the reader of the same format, with the coordinates shown as plain decimals and as
// degrees, minutes and seconds with compass letters (the writers make both plain).
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/file_io.h"
#include "formats/file_formats.h"
#include "stream_check.h"

namespace wayloom::fuzz {

inline void ReadAndRoundTrip(FileKind kind, std::string_view input, const Options& options) {
    // Exactly the input, without the read guard: the reader must stay inside the data on its own.
    HeldEntries read(DisplayOf(options));
    ReadList(read, kind, input, options);
    CheckStreamedRead(kind, input, options);

    StringSink sink;
    ProgressReporter progress;
    WriteContext writing(read, sink, progress);
    if (WriteByKind(writing, kind)) std::abort();

    HeldEntries again(DisplayOf(options));
    const GuardedBytes written(sink.bytes(), kind);
    if (ReadList(again, kind, written.data(), options)) std::abort();
    std::size_t row = 0;
    for (const ListedEntry& original : read.entries) {
        if (original.lng.empty() || original.lat.empty()) continue;
        if (row >= again.entries.size()) std::abort();
        const ListedEntry& back = again.entries[row];
        if (back.name != original.name || back.lng != original.lng || back.lat != original.lat ||
            back.mark != original.mark)
            std::abort();
        ++row;
    }
    if (row != again.entries.size()) std::abort();
}

inline void ReadAndRoundTrip(FileKind kind, std::string_view input) {
    ReadAndRoundTrip(kind, input, Options{});
    Options lettered;
    lettered.set(Option::DmsFormat, true);
    lettered.set(Option::CompassDirection, true);
    ReadAndRoundTrip(kind, input, lettered);
}

}  // namespace wayloom::fuzz

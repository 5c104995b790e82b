// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file converted without a table: the reader's entries go through a bounded buffer (entry_pipe.h)
// straight to the writer, which runs on a second thread, and the input is mapped with the pages
// behind the reader given back. What it writes is what Open followed by Save writes (every entry,
// the same texts, marks, duplicate rule and encodings); only the question about the device's entry
// limit is not asked, since the count is known only at the end.
#include <functional>
#include <string>

#include "base/options.h"
#include "base/ui_port.h"
#include "formats/file_io.h"

namespace wayloom {

struct StreamConversion {
    std::u16string input;  // the file read; also the %s of the reader's messages
    FileKind inputKind = FileKind::Itn;  // as Open takes it
    bool includeHomeAndRecent = false;   // Favorites: also home and recent destinations
    FileKind outputKind = FileKind::Itn;  // a kind with a writer
    std::u16string outputName;            // the %s of the writer's messages
    // Told of each entry as the writer takes it, on the writer's thread (the converter's summary of
    // what the output changes); may be empty.
    std::function<void(const EntryView&)> written;
};

struct StreamOutcome {
    FileResult readFailure;   // the input could not be read, or the reader's message
    FileResult writeFailure;  // the writer's message (a failed write)
    int dropped = 0;          // entries the duplicate check dropped ("Check Name")
    bool onlyRoutesOrTracks = false;  // no entry, but route or track points (GPX, KML)
    // The input holds more than its entries (ReadContext::unkeptData): writing them back over it would
    // lose the rest. Always so for a format the program only reads (the device's Favorites, GPI).
    bool unkeptData = false;
};

// Reads and writes at once; `out` gets the bytes, also when the read fails (the caller then throws
// them away, as Open's failure writes nothing). `options` give the coordinate form and "Check
// Name"; the duplicate-name dialog goes through `ui`.
StreamOutcome ConvertStreaming(const StreamConversion& conversion, const Options& options, UiPort& ui,
                               ByteSink& out);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The oracle of the streamed read: a reader's entries taken by another thread through the converter's
// bounded buffer must be exactly the entries the same read gives a list, and the read must end the
// same way.
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "formats/held_entries.h"
#include "formats/entry_pipe.h"
#include "formats/file_io.h"
#include "formats/file_formats.h"

namespace wayloom::fuzz {

// Reads `data` (carrying the kind's read guard, unless the reader must do without) into `list` as
// the file routine reads it: the option "Check Name" decides the duplicate check.
inline FileResult ReadList(HeldEntries& list, FileKind kind, std::string_view data, const Options& options,
                           bool importing = false, bool includeHomeAndRecent = false, FileKind* readKind = nullptr) {
    UiPort ui;
    ProgressReporter progress;
    ReadContext context(list, ui, progress);
    context.kind = kind;
    context.importing = importing;
    context.checkName = options[Option::CheckName];
    context.includeHomeAndRecent = includeHomeAndRecent;
    const FileResult result = ReadByKind(context, data);
    if (readKind) *readKind = context.kind;
    return result;
}

inline void CheckStreamedRead(FileKind kind, std::string_view data, const Options& options, bool importing = false,
                              bool includeHomeAndRecent = false) {
    HeldEntries list(DisplayOf(options));
    FileKind listKind = kind;
    const FileResult listResult = ReadList(list, kind, data, options, importing, includeHomeAndRecent, &listKind);

    UiPort ui;
    ProgressReporter progress;
    EntryPipe pipe(DisplayOf(options));
    std::vector<ListedEntry> entries;
    std::thread taker([&] {
        EntryView entry;
        while (pipe.next(entry))
            entries.push_back({std::u16string(entry.name), std::u16string(entry.lng), std::u16string(entry.lat),
                               entry.mark, importing});
    });
    ReadContext streamed(static_cast<EntrySink&>(pipe), ui, progress);
    streamed.kind = kind;
    streamed.importing = importing;
    streamed.checkName = options[Option::CheckName];
    streamed.includeHomeAndRecent = includeHomeAndRecent;
    const FileResult streamedResult = ReadByKind(streamed, data);
    pipe.close();
    taker.join();

    if (listResult != streamedResult || listKind != streamed.kind) std::abort();
    if (entries != list.entries) std::abort();
}

}  // namespace wayloom::fuzz

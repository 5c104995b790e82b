// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The oracle of the streamed read: a reader's entries taken by another thread through the converter's
// bounded buffer must be exactly the rows the same read gives a table, and the read must end the
// same way.
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "formats/entry_pipe.h"
#include "formats/file_io.h"
#include "formats/format_dispatch.h"

namespace wayloom::fuzz {

// `data` carries the kind's read guard, as the readers expect it.
inline void CheckStreamedRead(FileKind kind, std::string_view data, const Options& options, bool importing = false,
                              bool includeHomeAndRecent = false) {
    UiPort ui;
    ProgressReporter progress;
    Document session;
    session.options = options;
    ReadContext table(session, ui, progress);
    table.kind = kind;
    table.importing = importing;
    const FileResult tableResult = ReadByKind(table, data, includeHomeAndRecent);

    EntryPipe pipe(session.display());
    std::vector<std::u16string> entries;
    std::thread taker([&] {
        EntryView entry;
        while (pipe.next(entry))
            entries.push_back(std::u16string(entry.name) + u'|' + std::u16string(entry.lng) + u'|' +
                              std::u16string(entry.lat) + u'|' + static_cast<char16_t>(u'0' + entry.mark));
    });
    ReadContext streamed(static_cast<EntrySink&>(pipe), ui, progress);
    streamed.kind = kind;
    streamed.importing = importing;
    streamed.checkName = options[Option::CheckName];
    const FileResult streamedResult = ReadByKind(streamed, data, includeHomeAndRecent);
    pipe.close();
    taker.join();

    if (tableResult != streamedResult || table.kind != streamed.kind) std::abort();
    if (static_cast<int>(entries.size()) != session.table.rowCount()) std::abort();
    for (int row = 0; row < session.table.rowCount(); ++row)
        if (entries[row] != session.table.text(row, ColumnName) + u'|' + session.table.text(row, ColumnLng) + u'|' +
                                session.table.text(row, ColumnLat) + u'|' +
                                static_cast<char16_t>(u'0' + session.table.mark(row)))
            std::abort();
}

}  // namespace wayloom::fuzz

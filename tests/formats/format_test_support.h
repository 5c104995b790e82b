// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading crafted bytes into an entry list and writing a list's entries to bytes, for the format
// tests. The readers and writers meet only entry sinks and sources, so these tests need no table.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "formats/held_entries.h"
#include "formats/file_io.h"
#include "formats/file_formats.h"
#include "formats/format_dispatch.h"
#include "support/scripted_ui.h"

namespace wayloom::test {

// Runs the reader of `kind` over `bytes` (the guard is added) into `sink`. checkName: the option
// "Check Name", which asks about repeated names.
inline FileResult ReadInto(EntrySink& sink, FileKind kind, std::string bytes, bool importing = false,
                           UiPort* ui = nullptr, FileKind* detected = nullptr, bool checkName = false) {
    UiPort noUi;
    ProgressReporter progress;
    ReadContext context(sink, ui ? *ui : noUi, progress);
    context.checkName = checkName;
    context.fileName = u"test";
    context.kind = kind;
    context.importing = importing;
    const GuardedBytes guarded(std::move(bytes), kind);
    FileResult result = ReadByKind(context, guarded.data());
    if (detected) *detected = context.kind;
    return result;
}

// The entries as "name|lng|lat|mark", their texts in the list's display form, as a table would show
// them.
inline std::vector<std::string> Rows(const HeldEntries& list) {
    std::vector<std::string> rows;
    for (const ListedEntry& entry : list.entries)
        rows.push_back(ToUtf8(entry.name) + "|" + ToUtf8(entry.lng) + "|" + ToUtf8(entry.lat) + "|" +
                       std::to_string(entry.mark));
    return rows;
}

// Appends an entry whose coordinate texts are given in the list's display form.
inline void AddRow(HeldEntries& list, std::u16string name, std::u16string lng, std::u16string lat,
                   ItnMark mark = MarkDestination) {
    list.entries.push_back({std::move(name), std::move(lng), std::move(lat), mark});
}

// Writes every entry the source gives with the writer of `kind`.
inline std::string WriteOut(EntrySource& source, FileKind kind) {
    StringSink sink;
    ProgressReporter progress;
    WriteContext context(source, sink, progress);
    context.fileName = u"test";
    EXPECT_EQ(WriteByKind(context, kind), std::nullopt);
    return sink.bytes();
}

// The same from a copy of the list, so that a list can be written any number of times.
inline std::string WriteOut(const HeldEntries& list, FileKind kind) {
    HeldEntries source = list;
    return WriteOut(static_cast<EntrySource&>(source), kind);
}

// A peer's decimal text rounded half away from zero to five decimals, as the readers round it, so
// that an interop check compares exact texts: a sign lost from -0.00001 shows.
inline std::string FiveDecimals(const std::string& text) {
    const double scaled = std::stod(text) * 100000;
    const long long units = std::llabs(static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5)));
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%05lld", scaled <= -0.5 ? "-" : "", units / 100000, units % 100000);
    return buffer;
}

}  // namespace wayloom::test

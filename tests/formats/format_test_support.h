// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading crafted bytes into a session and writing a session's rows to bytes, for the format tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/table_entries.h"
#include "formats/file_io.h"
#include "formats/file_formats.h"
#include "formats/format_dispatch.h"
#include "support/scripted_ui.h"
#include "support/rows.h"
#include "table/table_wrappers.h"
#include "base/text_codec.h"

namespace wayloom::test {

// Runs the reader of `kind` over `bytes` (the guard is added) into the session.
inline FileResult ReadInto(Document& session, FileKind kind, std::string bytes, bool importing = false,
                           UiPort* ui = nullptr, FileKind* detected = nullptr) {
    UiPort noUi;
    ProgressReporter progress;
    TableEntrySink rows(session);
    ReadContext context(rows, ui ? *ui : noUi, progress);
    context.checkName = session.options[Option::CheckName];
    context.fileName = u"test";
    context.kind = kind;
    context.importing = importing;
    const GuardedBytes guarded(std::move(bytes), kind);
    FileResult result = ReadByKind(context, guarded.data());
    if (detected) *detected = context.kind;
    return result;
}

// The rows as "name|lng|lat|mark", the cells' texts as they stand.
inline std::vector<std::string> Rows(const Document& session) {
    std::vector<std::string> rows;
    const WorkTable& table = session.table;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.push_back(ToUtf8(table.text(row, ColumnName)) + "|" + ToUtf8(table.text(row, ColumnLng)) + "|" +
                       ToUtf8(table.text(row, ColumnLat)) + "|" + std::to_string(table.mark(row)));
    return rows;
}

// Appends a row with display texts as they are given, recorded as an edit would be.
inline void AddRow(Document& session, std::u16string name, std::u16string lng, std::u16string lat,
                   ItnMark mark = MarkDestination, bool selected = false) {
    test::AddRow(session, {std::move(name), std::move(lng), std::move(lat), mark, selected}, Recorded::Yes);
}

// Writes the rows (Save, or Export of the selected rows) with the writer of `kind`.
inline std::string WriteOut(const Document& session, FileKind kind, bool exporting = false) {
    StringSink sink;
    ProgressReporter progress;
    TableEntrySource rows(session, RowsToWrite(session, exporting));
    WriteContext context(rows, sink, progress);
    context.fileName = u"test";
    EXPECT_EQ(WriteByKind(context, kind), std::nullopt);
    return sink.bytes();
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading crafted bytes into a document's table and writing its rows to bytes, for the tests of what
// the table adds to a read or a write: the rows held before an import, the rows a Save or an Export
// takes, the cells in the options' display form, the undo records.
#include <string>
#include <vector>

#include "files/table_entries.h"
#include "formats/format_test_support.h"
#include "support/rows.h"

namespace wayloom::test {

// Runs the reader of `kind` over `bytes` into the document's table, with its "Check Name" option.
inline FileResult ReadInto(Document& document, FileKind kind, std::string bytes, bool importing = false,
                           UiPort* ui = nullptr, FileKind* detected = nullptr) {
    TableEntrySink rows(document);
    return ReadInto(rows, kind, std::move(bytes), importing, ui, detected, document.options[Option::CheckName]);
}

// The rows as "name|lng|lat|mark", the cells' texts as they stand.
inline std::vector<std::string> Rows(const Document& document) {
    std::vector<std::string> rows;
    const WorkTable& table = document.table;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.push_back(ToUtf8(table.text(row, ColumnName)) + "|" + ToUtf8(table.text(row, ColumnLng)) + "|" +
                       ToUtf8(table.text(row, ColumnLat)) + "|" + std::to_string(table.mark(row)));
    return rows;
}

// Appends a row with display texts as they are given, recorded as an edit would be.
inline void AddRow(Document& document, std::u16string name, std::u16string lng, std::u16string lat,
                   ItnMark mark = MarkDestination, bool selected = false) {
    AddRow(document, {std::move(name), std::move(lng), std::move(lat), mark, selected}, Recorded::Yes);
}

// Writes the rows (Save, or Export of the selected rows) with the writer of `kind`.
inline std::string WriteOut(const Document& document, FileKind kind, bool exporting = false) {
    TableEntrySource rows(document, RowsToWrite(document, exporting));
    return WriteOut(rows, kind);
}

}  // namespace wayloom::test

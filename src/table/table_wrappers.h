// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wrappers through which every change of row content goes: each records undo information
// (unless the journal is replaying), tells the check-results window and writes the table.
#include <optional>
#include <string>
#include <string_view>

#include "table/document.h"

namespace wayloom {

// Inserts a row; records an insert holding the mark and the current base row. Returns its index.
// The base row is not adjusted: callers do that.
int InsertRow(Document& document, const RowItem& item);

// Records a delete, tells the check-results window, deletes; the base row moves with its entry.
void DeleteRow(Document& document, int row);

struct RowItemChange {
    int row = 0;
    ItnMark mark = MarkDestination;
    int column = -1;  // with a column, `text` is written into it
    std::u16string text;
    std::optional<bool> selected;
    std::optional<bool> focused;
};
// Changes a row's mark and optionally one cell's text and the row's states; always recorded.
void SetRowItem(Document& document, const RowItemChange& change);

// Writes a cell. Recorded when it opens a step or follows a text change of the same step; a text
// written right after an insert is covered by the insert's record.
void SetCellText(Document& document, int row, int column, std::u16string_view text);

// Rows `first` to `last` exchange their contents end for end (first with last, and inwards): names,
// Lng and Lat texts, selected and focused states, and marks, of which only the destination bit
// stays. Rows keep their identities, and the check-results window is told of each exchange and of
// every cell written. One record holds each exchanged row's texts and mark, where text and mark
// changes would take four records a row.
void ReverseRowRange(Document& document, int first, int last);

}  // namespace wayloom

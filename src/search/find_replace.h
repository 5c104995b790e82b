// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Find and replace over the names, or the names and the displayed coordinate texts, of the work
// table. A search has no position of its own: it starts from the selection it is given.
#include <string>

#include "table/document.h"

namespace wayloom {

inline constexpr int FindTextLimit = 255;

// The choices of the find and replace dialogs, kept for the whole run.
struct FindSettings {
    bool caseSensitive = true;  // "Mayusculas y minusculas"
    bool nameOnly = true;       // "Sólo columna Nombre"
    bool all = true;            // select (find) or replace every match
    std::u16string findText;
    std::u16string replaceText;
};

// Clears the selection, then selects matches from `start`: with `all` every matching row to the
// last (the last keeps the focus) and returns 0; otherwise the first match from `start` on, going
// round to the rows before it, which it returns, or -1 when no row matches. 0 when `start` is past
// the last row.
int FindNext(Document& document, const FindSettings& settings, int start, bool all);

// Replaces every occurrence of the find text in the searched cells of the rows FindNext would visit
// (single: up to the first row that changes), each new text passing the rules of typing it in.
// One undo step. Returns whether a cell changed.
bool ReplaceInRows(Document& document, const FindSettings& settings, int start, bool all);

// Command 1025 with "all": every row, then distances and the view follow.
void ReplaceAll(Document& document, const FindSettings& settings);
// Command 1024: the next match after the first selected row; nothing for an empty table.
void FindNextCommand(Document& document, const FindSettings& settings);
// After a search: when it selected nothing, the status bar says that the text was not found.
void TellWhenNotFound(Document& document, const FindSettings& settings);
// Command 1026: replaces in the selected row when it matches, then moves to the next match; without
// a selection it searches as 1024 does.
void ReplaceNextCommand(Document& document, const FindSettings& settings);

}  // namespace wayloom

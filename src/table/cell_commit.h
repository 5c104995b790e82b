// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the cell editor that do not depend on a widget: which column it edits, the default
// name of a new entry, which typed characters pass, what a commit accepts and writes, what Escape
// undoes, and where Tab goes.
#include <ctime>
#include <string>

#include "table/document.h"

namespace wayloom {

inline constexpr int NameTextLimit = 255;
inline constexpr int CoordinateTextLimit = 23;
// The editor of a coordinate cell takes a whole pair, both coordinates with a separator.
inline constexpr int CoordinatePairTextLimit = 2 * CoordinateTextLimit + 2;

// The editor works on Lng or Lat when the current column is one of them, on Nombre otherwise.
int EditColumnFor(int currentColumn);
int TextLimitOf(int column);

// "Nuevo ITN 12/9 PM 2:05:07" for 9 December at 14:05:07 local time.
std::u16string DefaultEntryName(const std::tm& localTime);

// The status bar's hint while the editor is open on `column`.
std::u16string EditHint(int column);

// Whether a typed character reaches the editor: names refuse '|' and '>', coordinates take only
// what a coordinate or a pair of them is written with (and the editing control characters).
bool AcceptsTypedCharacter(int column, char16_t c);

// Validates the editor's text and writes it into the cell as one undo step; a latitude and
// longitude written together in a coordinate cell fill both coordinate cells in that step. A refusal is shown as
// a message box through the document's UiPort and returns false; the caller keeps the editor open.
bool CommitCellText(Document& document, int row, int column, std::u16string text);

// Escape: a new entry whose name was never committed disappears without an undo record; an
// existing entry keeps its text.
void CancelCellEdit(Document& document, int row);

// Tab (forward) and Shift+Tab: the next editable column in display order, cyclically.
int NextEditColumn(bool lngFirst, int column, bool forward);

}  // namespace wayloom

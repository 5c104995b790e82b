// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch lines that act as a user's hands on the table: opening the cell editor, typing into it,
// pressing keys. Each returns an error text, or an empty one.
#include <string>

class QWidget;

namespace wayloom {

class CellEditor;
struct Session;

// Opens the editor on the cell as a double click would, replaces its text as a paste would and
// presses Enter (escape: presses Escape instead).
std::string EditCell(Session& session, CellEditor& editor, const std::string& row, const std::string& column,
                     const std::string* text);
// Types each character into the open editor through its typing filter.
std::string TypeIntoEditor(CellEditor& editor, const std::string& text);
// Presses a key or combination ("Enter", "Shift+Tab", "Ctrl+Z") on whatever has the keyboard focus:
// the editor while it is open, else the table.
std::string PressKeys(CellEditor& editor, QWidget& table, const std::string& keys);
// "editor: ROW COLUMN TEXT" or "editor: closed".
std::string EditorLine(const CellEditor& editor);

}  // namespace wayloom

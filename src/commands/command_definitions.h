// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's commands, one row each: texts, keys, enabling and checked rules, and the runs that
// live in the core (undo and redo, the base row, the column and distance commands). The window and
// the other parts of the program add the runs they own through their CommandRegistry.
#include <span>
#include <string>
#include <string_view>

#include "commands/command_definition.h"

namespace wayloom {

std::span<const CommandDefinition> BuiltInCommandDefinitions();

// The row of a command in rows sorted by number, or null.
const CommandDefinition* FindDefinition(std::span<const CommandDefinition> definitions, int command);

// The row of a command with a menu text (New to About, LngFirst to SortColumnDescending); null for
// any other number.
const CommandDefinition* FindCommandText(int command);
inline const CommandDefinition* FindCommandText(CommandId command) { return FindCommandText(ToInt(command)); }

// The toolbar tooltip: its text, then the key that runs the command in parentheses when it has one
// ("Abrir (Ctrl+O)"); empty for a command without button.
std::u16string Tooltip(const CommandDefinition& definition);

// The menu text without ampersands and without a parenthesised part, for the system menu and the
// cut-off-buttons popup: "Abrir (Ctrl+O)" -> "Abrir".
std::u16string PlainMenuText(std::u16string_view text);

}  // namespace wayloom

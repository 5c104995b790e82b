// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One command as the program knows it: its number, texts, keys, the rules that enable and check it,
// and what it does. Menus, toolbar, keys, popups, the batch mode and the tests all read these rows.
#include <functional>
#include <string_view>

#include "commands/command_ids.h"
#include "app/session.h"

namespace wayloom {

class CommandEnv;

// Facts of the desktop around the session that the enabling rules consult.
struct CommandContext {
    bool clipboardHasEntries = false;  // the program's own or the sibling's entry format
    bool clipboardHasText = false;
    bool searchTextSet = false;        // the find dialog has a text to look for
    bool homeServicePresent = false;   // TomTom HOME can take Favorites
    bool siblingRunning = false;       // a window of the sibling editor exists
    bool mapPageAvailable = false;     // the temporary map page has a name
    bool mapPaneShown = false;         // the map pane is shown
    bool earthAvailable = false;       // Google Earth is installed
    bool deviceMounted = false;        // a TomTom device's memory is mounted
};

using CommandRule = bool (*)(const Session& session, const CommandContext& context);
// param: the internal commands' argument (a row, a flag); 0 for a user's command.
using CommandRun = std::function<void(CommandEnv& env, int param)>;

// Which key tables hold the command's keys: 500 serves the main window, 2000 the map pane.
enum class KeyTables { None, Main, MainAndMapPane };

struct CommandDefinition {
    CommandId id{};
    std::u16string_view menu;     // main menu (and List View popup) text; empty: no menu item
    std::u16string_view keys;     // the key shown beside the menu item, which is also its accelerator
    // The toolbar tooltip without its key: Tooltip() adds the key from `keys`, so the two cannot
    // disagree. Empty for commands without button.
    std::u16string_view tooltipText;
    std::u16string_view help;     // status bar help text
    KeyTables keyTables = KeyTables::None;
    std::string_view moreKeys;    // further accelerators, blank-separated ("Shift+Del")
    bool checkable = false;
    CommandRule enabled = nullptr;  // null: always enabled
    CommandRule checked = nullptr;  // null: never checked
    CommandRun run;                 // null: not built yet, disabled everywhere
};

}  // namespace wayloom

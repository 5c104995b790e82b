// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The enabling rules at work: which commands can run now, from the table's contents and the
// session, and the state each menu item shows when its menu opens.
#include "commands/command_definition.h"
#include "commands/command_session.h"

namespace wayloom {

class CommandRegistry;

// Recomputes the enabled state of the button commands (and the check marks of CheckItns and BackgroundPicture) in
// session.commands from their rules. With a registry its rows are used, and a command without a
// run is disabled; without one, the built-in rules alone. Run at every tick while the toolbar is
// shown, after every command, before the main menu or the List View popup opens, and when the
// toolbar is clicked.
void UpdateCommandStates(CommandSession& session, const CommandContext& context,
                         const CommandRegistry* registry = nullptr);

struct ItemState {
    bool enabled = true;
    bool checked = false;
    bool operator==(const ItemState&) const = default;
};

// The state of a menu item (main menu, the three popups, the recent files from OpenRecent0) when its menu opens,
// after UpdateCommandStates has run: a button command shows its stored state, any other command its
// rules. The header commands use session.currentColumn, the column under the pointer.
ItemState MenuItemState(int command, const CommandSession& session, const CommandContext& context,
                        const CommandRegistry* registry = nullptr);
inline ItemState MenuItemState(CommandId command, const CommandSession& session, const CommandContext& context,
                               const CommandRegistry* registry = nullptr) {
    return MenuItemState(ToInt(command), session, context, registry);
}

// A command that opens a dialog or runs long presses its button and raises modalDepth while it runs.
class ModalCommand {
public:
    ModalCommand(CommandSession& session, int command);
    ModalCommand(CommandSession& session, CommandId command) : ModalCommand(session, ToInt(command)) {}
    ~ModalCommand();
    ModalCommand(const ModalCommand&) = delete;
    ModalCommand& operator=(const ModalCommand&) = delete;

private:
    CommandSession& session_;
    int command_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CommandTable: the toolbar's 62 entries (53 buttons and 9 separators), which also hold every
// button command's enabled, check-marked and pressed state whether or not its button is currently on
// the toolbar. The toolbar and the menus only mirror these states, so a command removed from the
// toolbar keeps its state.
#include <array>
#include <cstdint>
#include <functional>

#include "app/toolbar_buttons.h"
#include "commands/command_ids.h"

namespace wayloom {

inline constexpr int CommandTableSize = 63;

enum CommandStateBit : std::uint8_t { StateEnabled = 1, StateChecked = 2, StatePressed = 4 };

struct CommandEntry {
    int image = ToolbarSeparator;  // IsToolbarImage, or ToolbarSeparator
    int command = 0;               // 0 for a separator
    std::uint8_t state = StateEnabled;
    bool isSeparator() const { return image == ToolbarSeparator; }
};

class CommandTable {
public:
    CommandTable();

    const std::array<CommandEntry, CommandTableSize>& entries() const { return entries_; }
    // The button with that image index, or null.
    const CommandEntry* entryForImage(int image) const;
    // The toolbar image of a command, or -1 for a command without button.
    int imageOf(int command) const;

    // Commands without a button have no stored state: setting it does nothing, and they read as
    // enabled, not checked and not pressed.
    void enable(int command, bool on) { setBit(command, StateEnabled, on); }
    void check(int command, bool on) { setBit(command, StateChecked, on); }
    void press(int command, bool on) { setBit(command, StatePressed, on); }
    bool isEnabled(int command) const { return bit(command, StateEnabled, true); }
    bool isChecked(int command) const { return bit(command, StateChecked, false); }
    bool isPressed(int command) const { return bit(command, StatePressed, false); }
    void enable(CommandId command, bool on) { enable(ToInt(command), on); }
    void check(CommandId command, bool on) { check(ToInt(command), on); }
    void press(CommandId command, bool on) { press(ToInt(command), on); }
    bool isEnabled(CommandId command) const { return isEnabled(ToInt(command)); }
    bool isChecked(CommandId command) const { return isChecked(ToInt(command)); }
    bool isPressed(CommandId command) const { return isPressed(ToInt(command)); }

    // Told of every change of a command's state, so that its button and menu item follow.
    std::function<void(int command)> changed;

private:
    CommandEntry* find(int command);
    const CommandEntry* find(int command) const;
    void setBit(int command, std::uint8_t mask, bool on);
    bool bit(int command, std::uint8_t mask, bool absent) const;

    std::array<CommandEntry, CommandTableSize> entries_;
};

// All entries in table order.
ToolbarButtons DefaultToolbarButtons();

}  // namespace wayloom

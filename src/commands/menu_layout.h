// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menus as lists of commands, MenuSeparator standing for a separator.
#include <optional>
#include <span>

#include "commands/command_ids.h"
#include "base/string_table.h"

namespace wayloom {

inline constexpr CommandId MenuSeparator = CommandId::None;

enum class MenuId : int {
    File,   // "Archivo"
    Itn,    // "ITN"
    Plan,   // "Plan"
    Tools,  // "Herramientas"
    Help,   // "Ayuda"
    ToolbarPopup,
    HeaderPopup,
    ListViewPopup,
};
inline constexpr int MenuBarCount = 5;

std::span<const CommandId> MenuItems(MenuId menu);

// Title and status-bar help text of the five menus of the bar.
TextId MenuTitle(MenuId menu);
TextId MenuHelp(MenuId menu);

// The File menu's recent items go at this position (after the separator that follows "Exportar...",
// "Dividir en itinerarios..." and "Guardar en el dispositivo"), followed by one separator of their own.
inline constexpr int RecentMenuPosition = 12;

// The Toolbar popup names LargeToolbar, WrapToolbar, ToolbarColour and CustomizeToolbar differently
// from the main menu; nullopt for others.
std::optional<TextId> ToolbarPopupText(CommandId command);

}  // namespace wayloom

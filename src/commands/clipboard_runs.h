// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runs of the clipboard commands: the document's clipboard commands (table/clipboard_commands.h)
// fed from and to the ClipboardPort.
#include "commands/command_env.h"

namespace wayloom {

// Copy: false when nothing was copied (no selection, no memory, the clipboard cannot be used
// now), so that Cut deletes nothing then.
bool CopyToClipboard(CommandEnv& env);
void PasteFromClipboard(CommandEnv& env);             // Paste
void CopyCoordinatesToClipboard(CommandEnv& env);     // CopyCoordinates
void PasteCoordinatesFromClipboard(CommandEnv& env);  // PasteCoordinates

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands that hand something to another program of the desktop: the Help menu's addresses
// and the Google Earth view.
#include <string_view>

#include "commands/command_env.h"

namespace wayloom {

// The address each Help command opens (HelpTomTom, HelpForum, HelpProduct, HelpMail); empty for others.
std::u16string_view HelpAddress(CommandId command);

// The Help commands: the address handed to the desktop, the button pressed meanwhile; a mail
// program that cannot be started is said.
void OpenHelpAddress(CommandEnv& env, CommandId command);

// GoogleEarth: the entries written to a KML file in the private runtime folder (one file a running
// copy, removed when the session ends), which the desktop opens with Google Earth.
void ShowInGoogleEarth(CommandEnv& env, int param);

}  // namespace wayloom

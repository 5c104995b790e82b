// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Añadir POIs" (AddPois): the selected entries handed to the running sibling editor.
#include "commands/command_env.h"

namespace wayloom {

// Pressed button and raised modalDepth while it runs, so that nothing is received meanwhile; the
// sibling's answer decides the message: none, "está ocupado" or "no es compatible".
void SendToSibling(CommandEnv& env);

}  // namespace wayloom

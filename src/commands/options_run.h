// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Opciones...": the options dialog's choices applied to the session, each toggle through its menu
// command's own run, and written to the profile at once.
#include "commands/command_env.h"

namespace wayloom {

// Options (F12): the dialog (env.optionsDialog), then ApplyOptions and the profile (env.written).
void ChangeOptions(CommandEnv& env, int param);

// Makes `after` the session's options. The options that have a menu command take its path (back to
// the old value, then the command's run); "Auto Column" turned on fits the columns; the recent list
// follows "Recent File" and "File Count" at once. The window then follows the rest
// (SessionEvents::optionsChanged).
void ApplyOptions(CommandEnv& env, const Options& after);

}  // namespace wayloom

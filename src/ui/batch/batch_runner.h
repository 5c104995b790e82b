// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch mode: runs a script of commands through the main window's own command code, with the
// user's answers taken from the script and every message box printed.
#include <iosfwd>
#include <string>

namespace wayloom {

class SettingsProfile;

// Runs the script at `scriptPath`; profile may be null (the defaults). Writes the run's lines to
// `out`, and for every failed line "SCRIPT:LINE: why" to `err`. Returns 0 when every line ran, 1
// when a line failed (the run goes on with the next one), a fill was never used, or the script
// cannot be read.
int RunBatch(const std::string& scriptPath, SettingsProfile* profile, std::ostream& out, std::ostream& err);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch mode: runs a script of commands through the main window's own command code, with the
// user's answers taken from the script and every message box printed.
#include <iosfwd>
#include <string>
#include <vector>

#include "commands/command_session.h"
#include "ui/batch/scripted_dialogs.h"
#include "ui/batch/scripted_user.h"

namespace wayloom {

class CommandBars;
class ExchangeLink;
class MapPane;
class SettingsProfile;
class WindowHost;

// The batch mode's session, its user and its dialogs answered by the script. The composition root
// builds the window over them (never shown), attaches the parts and hands them all to run().
class BatchSession {
public:
    // profile may be null (the defaults); it is read, never written. The run's lines go to `out`.
    BatchSession(const SettingsProfile* profile, std::ostream& out);
    CommandSession& session() { return session_; }
    ScriptedUser& user() { return user_; }
    DialogScript& dialogs() { return dialogs_; }
    // Runs the script's lines (read from scriptPath, which names it in the errors). Writes the run's
    // lines to `out`, and for every failed line "SCRIPT:LINE: why" to `err`. Returns 0 when every line
    // ran, 1 when a line failed (the run goes on with the next one) or a fill was never used.
    int run(const std::vector<std::string>& lines, const std::string& scriptPath, WindowHost& window,
            CommandBars& bars, MapPane& map, ExchangeLink& exchange, std::ostream& err);

private:
    CommandSession session_;
    ScriptedUser user_;
    ScriptedDialogs dialogs_;
    std::string fileFailure_;  // the failed file operation of the line, if any; outlives the window
    std::ostream& out_;
};

}  // namespace wayloom

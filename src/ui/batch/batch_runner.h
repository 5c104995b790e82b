// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch mode: runs a script of commands through the main window's own command code, with the
// user's answers taken from the script and every message box printed.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_session.h"
#include "ui/batch/scripted_dialogs.h"
#include "ui/batch/scripted_user.h"

namespace wayloom {

class CommandBars;
class ExchangeLink;
class MainWindow;
class MapPane;
class SettingsProfile;

// The batch mode's window: built but never shown, its user and its dialogs answered by the script.
// The composition root attaches the parts to window() and hands them to run().
class BatchWindow {
public:
    // profile may be null (the defaults); it is read, never written. The run's lines go to `out`.
    BatchWindow(const SettingsProfile* profile, std::ostream& out);
    ~BatchWindow();
    MainWindow& window() { return *window_; }
    DialogScript& dialogs() { return dialogs_; }
    // Runs the script's lines (read from scriptPath, which names it in the errors). Writes the run's
    // lines to `out`, and for every failed line "SCRIPT:LINE: why" to `err`. Returns 0 when every line
    // ran, 1 when a line failed (the run goes on with the next one) or a fill was never used.
    int run(const std::vector<std::string>& lines, const std::string& scriptPath, CommandBars& bars, MapPane& map,
            ExchangeLink& exchange, std::ostream& err);

private:
    CommandSession session_;
    ScriptedUser user_;
    ScriptedDialogs dialogs_;
    std::string fileFailure_;  // the failed file operation of the line, if any; outlives the window
    std::ostream& out_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace wayloom

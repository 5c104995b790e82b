// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's composition root: attaches the application's parts to the main window, for the
// window the user sees and the batch mode alike, and is the entry point that starts the one or the
// other.
#include <iosfwd>
#include <string>

namespace wayloom {

class CommandBars;
class DialogScript;
class ExchangeLink;
class MainWindow;
class MapPane;
class SettingsProfile;

// The attached parts a caller drives further; the window owns them all.
struct Parts {
    CommandBars& bars;
    MapPane& map;
    ExchangeLink& exchange;
};

// Attaches to window the menus, toolbar and keys with their settings dialogs, the map pane and Google
// Earth, the online commands, the exchange with other copies and the sibling editor, and the base
// point commands. profile is read (null: the defaults); written is where the bars and the base points
// read and keep their own settings (null: nowhere); script plays the dialogs that have a template
// number (null: the Qt dialogs).
Parts AttachParts(MainWindow& window, SettingsProfile* profile, SettingsProfile* written, DialogScript* script);

// Runs the batch script at scriptPath on a window that is never shown; profile may be null (the
// defaults) and is never written. Writes the run's lines to `out`, and for every failed line
// "SCRIPT:LINE: why" to `err`. Returns 0 when every line ran, 1 when a line failed (the run goes on
// with the next one), a fill was never used, or the script is refused (ReadScriptFile) and nothing ran.
int RunBatch(const std::string& scriptPath, SettingsProfile* profile, std::ostream& out, std::ostream& err);

// `wayloom [PATH]` or `wayloom --batch SCRIPT [--profile INI]`. Returns the process exit code.
int RunWayloom(int argc, char** argv);

}  // namespace wayloom

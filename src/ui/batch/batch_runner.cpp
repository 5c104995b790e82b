// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/batch_runner.h"

#include <QApplication>
#include <QTimer>
#include <QCoreApplication>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <deque>
#include <memory>
#include <optional>
#include <ostream>

#include "commands/command_ids.h"
#include "app/file_commands.h"
#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "base/string_table.h"
#include "ui/batch/batch_script.h"
#include "ui/batch/clipboard_verbs.h"
#include "ui/batch/document_verbs.h"
#include "ui/batch/editing_verbs.h"
#include "ui/batch/map_verbs.h"
#include "ui/batch/results_verbs.h"
#include "ui/batch/scripted_dialogs.h"
#include "ui/batch/scripted_user.h"
#include "ui/batch/sheet_verbs.h"
#include "ui/batch/window_picture.h"
#include "ui/batch/window_verbs.h"
#include "commands/command_states.h"
#include "commands/options_run.h"
#include "ui/commands/command_bars.h"
#include "ui/commands/command_toolbar.h"
#include "ui/dialogs/folder_browser.h"
#include "ui/event_wait.h"
#include "ui/exchange/exchange_link.h"
#include "ui/map/map_pane.h"
#include "ui/table/cell_editor.h"
#include "ui/table/work_table_view.h"
#include "ui/window/window_host.h"
#include "ui/qt_text.h"
#include "base/text_codec.h"

namespace wayloom {

namespace {

// The colour, customise, font, picture, options dialogs and the about box are Qt dialogs of their
// own with no scripted answers; running them headless would wait forever.
bool OpensUnscriptedDialog(int command) {
    switch (static_cast<CommandId>(command)) {
    case CommandId::ToolbarColour:
    case CommandId::CustomizeToolbar:
    case CommandId::TableFont:
    case CommandId::BackgroundPicture:
    case CommandId::About:
        return true;
    default:
        return false;
    }
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

using Words = std::vector<std::string>;

constexpr std::string_view SheetUsage = "sheet takes an optional departure, close, or export and a path";

class BatchRun {
public:
    BatchRun(WindowHost& window, CommandBars& bars, MapPane& map, ExchangeLink& exchange, ScriptedUser& user,
             ScriptedDialogs& dialogs, const std::string& fileFailure, std::ostream& out)
        : window_(window), bars_(bars), map_(map), exchange_(exchange), user_(user), dialogs_(dialogs),
          fileFailure_(fileFailure), out_(out) {}

    // Returns the error text of a failed line, or an empty text.
    std::string runLine(const Words& words);
    int line = 0;  // the script line being run

private:
    // A verb of the script: its name, how many words may follow it, and what it does.
    struct Verb {
        std::string_view name;
        std::size_t fewest;
        std::size_t most;
        std::string_view usage;  // the error when the count of words does not fit
        std::string (BatchRun::*run)(const Words& words);
        bool settles;  // posted commands run before the next line
    };
    static const Verb Verbs[];

    std::string open(const Words& words);
    std::string import(const Words& words);
    std::string saveAs(const Words& words);
    std::string exportFile(const Words& words);
    std::string save(const Words& words);
    std::string newDocument(const Words& words);
    std::string command(const Words& words);
    std::string item(const Words& words);
    std::string edit(const Words& words);
    std::string editEscape(const Words& words);
    std::string type(const Words& words);
    std::string key(const Words& words);
    std::string fill(const Words& words);
    std::string editor(const Words& words);
    std::string screenshot(const Words& words);
    std::string palette(const Words& words) { return SetPalette(words[1]); }
    std::string answer(const Words& words);
    std::string select(const Words& words);
    std::string option(const Words& words);
    // The removable volumes from a mount table of the script's, its mount points under ROOT.
    std::string mounts(const Words& words) {
        window_.session().mountTable = {words[1], words[2]};
        return {};
    }
    std::string dump(const Words&) { return PrintRows(window_.session(), out_); }
    std::string state(const Words&) {
        window_.tick();
        return PrintState(window_.session(), window_.widget().windowTitle().toStdString(), out_);
    }
    std::string clipboard(const Words&) { return PrintClipboard(out_); }
    std::string clipboardSet(const Words& words) { return SetClipboard(words[1], words[2]); }
    std::string wait(const Words& words);
    std::string waitIdle(const Words& words);
    std::string map(const Words& words);
    std::string mapWait(const Words& words);
    std::string mapMarkers(const Words& words);
    std::string mapMessage(const Words& words);
    std::string mapEval(const Words& words);
    std::string press(const Words& words) { return PressResultsButton(window_.searchDialogs(), window_.session(), words[1]); }
    std::string selectResults(const Words& words) { return SelectResults(window_.searchDialogs(), window_.session(), words[1]); }
    std::string results(const Words&) {
        out_ << ResultsLines(window_.searchDialogs(), window_.session());
        return {};
    }
    std::string sheet(const Words& words) {
        if (words.size() == 3 && words[1] == "export") return ExportSheet(window_.widget(), words[2]);
        if (words.size() == 3 || (words.size() == 2 && words[1] == "export")) return std::string(SheetUsage);
        std::string error;
        out_ << SheetLines(window_.widget(), words.size() > 1 ? words[1] : std::string(), error);
        return error;
    }
    std::string drag(const Words& words);
    std::string handOver(const Words& words);
    std::string place(const Words& words);
    std::string dragOut(const Words& words);
    std::string gapPoint(const Words& words);
    std::string quit(const Words& words);
    std::string fileCommand(FileDialogOperation operation, CommandId command, const Words& words);
    void settle();

    WindowHost& window_;
    CommandBars& bars_;
    MapPane& map_;
    ExchangeLink& exchange_;
    ScriptedUser& user_;
    ScriptedDialogs& dialogs_;
    const std::string& fileFailure_;  // the failed file operation of the line, if any
    std::ostream& out_;
};

const BatchRun::Verb BatchRun::Verbs[] = {
    {"open", 1, 1, "open takes one path", &BatchRun::open, true},
    {"import", 1, 1, "import takes one path", &BatchRun::import, true},
    {"save-as", 1, 2, "save-as takes a path and an optional encoding", &BatchRun::saveAs, true},
    {"export", 1, 2, "export takes a path and an optional encoding", &BatchRun::exportFile, true},
    {"save", 0, 0, "save takes no arguments", &BatchRun::save, true},
    {"new", 0, 0, "new takes no arguments", &BatchRun::newDocument, true},
    {"command", 1, 2, "command takes one command number and an optional path", &BatchRun::command, true},
    {"item", 1, 1, "item takes one command number", &BatchRun::item, false},
    {"select", 1, 1, "select takes all, none or a list of rows", &BatchRun::select, true},
    {"edit", 3, 3, "edit takes a row, a column and a text", &BatchRun::edit, true},
    {"edit-escape", 2, 2, "edit-escape takes a row and a column", &BatchRun::editEscape, true},
    {"type", 1, 1, "type takes one text", &BatchRun::type, true},
    {"key", 1, 1, "key takes one key or combination", &BatchRun::key, true},
    {"fill", 2, SIZE_MAX, "fill takes a dialog number, CONTROL=VALUE words and press=BUTTON", &BatchRun::fill, false},
    {"editor", 0, 0, "editor takes no arguments", &BatchRun::editor, false},
    {"palette", 1, 1, "palette takes dark or light", &BatchRun::palette, true},
    {"screenshot", 1, 3, "screenshot takes a path and an optional width and height", &BatchRun::screenshot, false},
    {"answer", 1, SIZE_MAX, "answer takes one or more button ids", &BatchRun::answer, false},
    {"option", 2, 2, "option takes a name and a value", &BatchRun::option, true},
    {"mounts", 2, 2, "mounts takes a mount table and a root folder", &BatchRun::mounts, false},
    {"dump", 0, 0, "dump takes no arguments", &BatchRun::dump, false},
    {"state", 0, 0, "state takes no arguments", &BatchRun::state, false},
    {"clipboard", 0, 0, "clipboard takes no arguments", &BatchRun::clipboard, false},
    {"clipboard-set", 2, 2, "clipboard-set takes a format and a value", &BatchRun::clipboardSet, true},
    {"wait", 1, 1, "wait takes a number of seconds", &BatchRun::wait, true},
    {"wait-idle", 0, 0, "wait-idle takes no arguments", &BatchRun::waitIdle, true},
    {"map", 1, 1, "map takes show", &BatchRun::map, true},
    {"map-wait", 0, 0, "map-wait takes no arguments", &BatchRun::mapWait, true},
    {"map-markers", 0, 0, "map-markers takes no arguments", &BatchRun::mapMarkers, false},
    {"map-message", 1, 1, "map-message takes one text", &BatchRun::mapMessage, true},
    {"map-eval", 1, 1, "map-eval takes one script expression", &BatchRun::mapEval, false},
    {"press", 1, 1, "press takes the text of a button of the check results window", &BatchRun::press, true},
    {"select-results", 1, 1, "select-results takes all, none or a list of items", &BatchRun::selectResults, true},
    {"results", 0, 0, "results takes no arguments", &BatchRun::results, false},
    {"sheet", 0, 2, SheetUsage, &BatchRun::sheet, false},
    {"drag", 2, 3, "drag takes a list of rows, a row and an optional copy", &BatchRun::drag, true},
    {"handover", 1, 2, "handover takes a process id and an optional delete", &BatchRun::handOver, true},
    {"window", 4, 4, "window takes a left, a top, a width and a height", &BatchRun::place, true},
    {"gap-point", 1, 1, "gap-point takes a row", &BatchRun::gapPoint, false},
    {"quit", 0, 0, "quit takes no arguments", &BatchRun::quit, false},
    {"drag-out", 3, 4, "drag-out takes a list of rows, a screen point and an optional delete", &BatchRun::dragOut, true},
};

// Posted commands (a new document after a failed open, ...) run before the next line.
void BatchRun::settle() {
    for (int pass = 0; pass < 100; ++pass) {
        QCoreApplication::processEvents();
        if (!window_.hasPostedCommands()) break;
    }
}

std::string BatchRun::runLine(const Words& words) {
    const std::string& name = words[0];
    const Verb* verb = nullptr;
    for (const Verb& candidate : Verbs)
        if (candidate.name == name) verb = &candidate;
    if (!verb) return "unknown command: " + name;
    const std::size_t args = words.size() - 1;
    if (args < verb->fewest || args > verb->most) return std::string(verb->usage);
    std::string error = (this->*verb->run)(words);
    if (verb->settles) settle();
    if (error.empty() && user_.lineFailed) error = "an answer did not fit its box";
    if (error.empty() && !dialogs_.failure.empty()) error = dialogs_.failure;
    if (error.empty()) error = fileFailure_;
    dialogs_.failure.clear();
    return error;
}

std::string BatchRun::open(const Words& words) { return fileCommand(FileDialogOperation::Open, CommandId::Open, words); }

std::string BatchRun::import(const Words& words) {
    return fileCommand(FileDialogOperation::Import, CommandId::Import, words);
}

std::string BatchRun::saveAs(const Words& words) {
    return fileCommand(FileDialogOperation::SaveAs, CommandId::SaveAs, words);
}

std::string BatchRun::exportFile(const Words& words) {
    return fileCommand(FileDialogOperation::Export, CommandId::Export, words);
}

std::string BatchRun::save(const Words&) {
    window_.runCommand(CommandId::Save);
    return {};
}

std::string BatchRun::newDocument(const Words&) {
    window_.runCommand(CommandId::New);
    return {};
}

std::string BatchRun::command(const Words& words) {
    const std::optional<int> id = ParseInteger(words[1]);
    if (!id) return "command takes one command number";
    if (OpensUnscriptedDialog(*id))
        return "command " + words[1] + " opens a dialog a script cannot answer";
    // As from its menu: a command disabled now does not run.
    if (window_.registry().find(*id) && !MenuItemState(*id, window_.session(), window_.env().context(), &window_.registry()).enabled)
        return "command " + words[1] + " is not available";
    if (words.size() == 3) user_.commandPath = FromUtf8(words[2]);
    const RunResult result = window_.runCommand(*id);
    const bool unanswered = user_.commandPath.has_value();
    user_.commandPath.reset();
    switch (result) {
    case RunResult::Ran: return unanswered ? "the command did not ask for a file" : std::string();
    case RunResult::NotAvailable: return "command " + words[1] + " is not available";
    case RunResult::Unknown: return "no command " + words[1];
    }
    return {};
}

// Archivo > Salir from Qt's loop, which then runs as the window program runs it, until the program
// ends (as it must, also while the map pane is shown).
std::string BatchRun::quit(const Words&) {
    QTimer::singleShot(0, &window_.widget(), [this] { window_.runCommand(CommandId::Exit); });
    QApplication::exec();
    return {};
}

// The command's menu item and its toolbar button, as the user would find them now.
std::string BatchRun::item(const Words& words) {
    const std::optional<int> id = ParseInteger(words[1]);
    if (!id || !window_.registry().find(*id)) return "no command " + words[1];
    window_.updateCommandStates();
    const CommandContext context = window_.env().context();
    const ItemState menu = MenuItemState(*id, window_.session(), context, &window_.registry());
    out_ << "item " << *id << ": menu=" << (menu.enabled ? "enabled" : "disabled");
    if (const QToolButton* button = bars_.toolbar().buttonOf(*id))
        out_ << " toolbar=" << (button->isEnabled() ? "enabled" : "disabled");
    if (menu.checked) out_ << " checked";
    out_ << '\n';
    return {};
}

std::string BatchRun::edit(const Words& words) { return EditCell(window_.session(), window_.cellEditor(), words[1], words[2], &words[3]); }

std::string BatchRun::editEscape(const Words& words) { return EditCell(window_.session(), window_.cellEditor(), words[1], words[2], nullptr); }

std::string BatchRun::type(const Words& words) { return TypeIntoEditor(window_.cellEditor(), words[1]); }

std::string BatchRun::key(const Words& words) { return PressKeys(window_.cellEditor(), window_.tableView(), words[1]); }

std::string BatchRun::editor(const Words&) {
    out_ << EditorLine(window_.cellEditor()) << '\n';
    return {};
}

std::string BatchRun::screenshot(const Words& words) {
    if (words.size() == 4) {
        const std::optional<int> width = ParseInteger(words[2]);
        const std::optional<int> height = ParseInteger(words[3]);
        if (!width || !height || *width <= 0 || *height <= 0) return "not a size: " + words[2] + ' ' + words[3];
        window_.widget().resize(*width, *height);
    } else if (words.size() == 3) {
        return "screenshot takes a path and an optional width and height";
    }
    if (!window_.widget().isVisible()) window_.widget().show();
    QCoreApplication::processEvents();
    window_.cellEditor().place();
    return SaveWindowPicture(window_.widget(), words[1]);
}

// fill DIALOG CONTROL=VALUE ... press=BUTTON: the values of the next dialog with that number;
// folder=PATH chooses a folder browser's folder, screenshot=PATH saves a picture of the filled dialog.
std::string BatchRun::fill(const Words& words) {
    DialogFill fill;
    const std::optional<int> dialog = ParseInteger(words[1]);
    if (!dialog) return "not a dialog number: " + words[1];
    fill.dialog = *dialog;
    for (std::size_t i = 2; i < words.size(); ++i) {
        const std::size_t equals = words[i].find('=');
        if (equals == std::string::npos) return "not CONTROL=VALUE: " + words[i];
        const std::string name = words[i].substr(0, equals);
        const std::string value = words[i].substr(equals + 1);
        if (name == "screenshot") {
            fill.screenshot = value;
            continue;
        }
        const std::optional<int> id =
            name == "folder" ? FolderBrowser::FolderTree : ParseInteger(name == "press" ? value : name);
        if (!id) return "not a control id: " + words[i];
        if (name == "press") fill.press = *id;
        else fill.values.emplace_back(*id, value);
    }
    if (fill.press == 0) return "fill needs press=BUTTON";
    fill.line = line;
    dialogs_.fills.push_back(std::move(fill));
    return {};
}

std::string BatchRun::answer(const Words& words) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i].starts_with("screenshot=")) {
            user_.boxScreenshot = words[i].substr(11);
            user_.owner = &window_.widget();
            continue;
        }
        const std::optional<int> id = ParseInteger(words[i]);
        if (!id) return "not a button id: " + words[i];
        user_.answers.push_back(*id);
    }
    return {};
}

std::string BatchRun::fileCommand(FileDialogOperation operation, CommandId command, const Words& words) {
    int entry = 1;
    if (words.size() == 3) {
        static const char* const encodings[] = {"ansi", "unicode", "utf8"};
        int encoding = -1;
        for (int i = 0; i < 3; ++i)
            if (words[2] == encodings[i]) encoding = i;
        if (encoding < 0) return "unknown encoding: " + words[2] + " (ansi, unicode or utf8)";
        entry = 4 + encoding;  // the csv entries of the save filter, one per encoding
    } else if (operation == FileDialogOperation::SaveAs || operation == FileDialogOperation::Export) {
        entry = 4;  // ANSI
    }
    user_.dialogOperation = operation;
    user_.dialogAnswer = {FromUtf8(words[1]), entry};
    window_.runCommand(command);
    const bool unanswered = user_.dialogOperation.has_value();
    user_.dialogOperation.reset();
    if (unanswered) return "the command did not ask for a file";
    return {};
}

std::string BatchRun::select(const Words& words) {
    WorkTable& table = window_.session().document.table;
    if (words[1] == "all" || words[1] == "none") {
        table.selectAll(words[1] == "all");
        return {};
    }
    const std::optional<std::vector<int>> rows = ParseRowList(words[1]);
    if (!rows) return "not a list of rows: " + words[1];
    for (const int row : *rows)
        if (!table.isValidRow(row)) return "no row " + std::to_string(row);
    table.selectAll(false);
    for (const int row : *rows) table.setSelected(row, true);
    if (!rows->empty()) table.setFocused(rows->front(), true);
    return {};
}

// As the options dialog would change it: every changed value goes through the dialog's applying path.
std::string BatchRun::option(const Words& words) {
    const std::optional<int> value = ParseInteger(words[2]);
    if (!value) return "not a number: " + words[2];
    Session& session = window_.session();
    if (SameNameIgnoringCase(words[1], "Adjacent Distance")) {
        window_.runCommand(*value ? CommandId::AdjacentDistance : CommandId::BaseDistance);
        session.document.adjacentDistance = *value ? 1 : 0;
        return {};
    }
    Options after = session.document.options;
    std::optional<Option> flag;
    if (SameNameIgnoringCase(words[1], "File Count")) {
        if (*value < 1 || *value > 9) return "File Count is 1 to 9";
        after.fileCount = *value;
    } else if (SameNameIgnoringCase(words[1], "Backup Interval")) {
        if (*value < 1 || *value > 99) return "Backup Interval is 1 to 99";
        after.backupInterval = *value;
    } else if (SameNameIgnoringCase(words[1], "Device Limit")) {
        if (ValidDeviceLimit(*value) != *value) return "Device Limit is 48, 100 or 255";
        after.deviceLimit = *value;
    } else {
        for (int i = 0; i < OptionCount; ++i)
            if (SameNameIgnoringCase(words[1], OptionKeys[i].key)) flag = static_cast<Option>(i);
        if (!flag) return "unknown option: " + words[1];
        after.set(*flag, *value != 0);
    }
    ApplyOptions(window_.env(), after);
    settle();
    // An option whose command is not built yet still takes its value.
    if (flag) session.document.options.set(*flag, *value != 0);
    return {};
}

// Time passes as for a user who waits: timers fire, other processes and the map page get their turn.
std::string BatchRun::wait(const Words& words) {
    const std::optional<double> seconds = ParseNumber(words[1]);
    if (!seconds || *seconds < 0 || *seconds > 3600) return "not a number of seconds: " + words[1];
    RunEventsUntil({}, static_cast<int>(*seconds * 1000));
    return {};
}

// Until no command runs and none is posted (at most a minute).
std::string BatchRun::waitIdle(const Words&) {
    const bool idle =
        RunEventsUntil([this] { return window_.session().modalDepth == 0 && !window_.hasPostedCommands(); }, 60000);
    return idle ? std::string() : "a command is still running after 60 s";
}

std::string BatchRun::map(const Words& words) {
    if (words[1] != "show") return "map takes show";
    return ShowMap([this] { window_.runCommand(CommandId::GoogleMaps); }, map_, out_);
}

std::string BatchRun::mapWait(const Words&) { return WaitForMap(map_); }

std::string BatchRun::mapMarkers(const Words&) { return PrintMarkers(map_, out_); }

std::string BatchRun::mapMessage(const Words& words) { return HandMessage(map_, words[1]); }

std::string BatchRun::mapEval(const Words& words) { return EvaluateInMap(map_, words[1], out_); }

// As the mouse would: the rows selected, pressed with the left button, the pointer over the gap
// before ROW (Ctrl held for a copy), released. A drop the table refuses does nothing.
std::string BatchRun::drag(const Words& words) {
    if (words.size() == 4 && words[3] != "copy") return "drag takes a list of rows, a row and an optional copy";
    const std::optional<int> row = ParseInteger(words[2]);
    if (!row || *row < 0 || *row > window_.session().document.table.rowCount()) return "no gap before row " + words[2];
    if (std::string error = select({"select", words[1]}); !error.empty()) return error;
    WorkTableView& view = window_.tableView();
    if (!view.beginRowDrag()) return {};
    view.dragOverGap(*row, words.size() == 4);
    view.endRowDrag(true);
    return {};
}

// The selected rows dropped on the main window of the program running as PID, Shift held for delete.
std::string BatchRun::handOver(const Words& words) {
    const bool deleteHere = words.size() == 3;
    if (deleteHere && words[2] != "delete") return "handover takes a process id and an optional delete";
    const std::optional<int> pid = ParseInteger(words[1]);
    if (!pid || *pid <= 0) return "not a process id: " + words[1];
    if (window_.session().document.table.selectedCount() == 0) return "no row is selected";
    switch (exchange_.handOver(*pid, deleteHere)) {
    case ExchangeLink::HandOver::Done: return {};
    case ExchangeLink::HandOver::NoAnswer: return "process " + words[1] + " did not answer in time";
    case ExchangeLink::HandOver::Refused: return "process " + words[1] + " took no drop";
    case ExchangeLink::HandOver::Untrusted: return "process " + words[1] + " is not a program of this user";
    case ExchangeLink::HandOver::Cancelled: return "the hand-over to process " + words[1] + " was cancelled";
    }
    return {};
}

std::string BatchRun::place(const Words& words) {
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> value = ParseInteger(words[static_cast<std::size_t>(i) + 1]);
        if (!value || (i >= 2 && *value <= 0)) return "not a place on the screen: " + words[static_cast<std::size_t>(i) + 1];
        values[i] = *value;
    }
    return PlaceWindow(window_, QRect(values[0], values[1], values[2], values[3]));
}

std::string BatchRun::gapPoint(const Words& words) {
    const std::optional<int> row = ParseInteger(words[1]);
    if (!row) return "not a row: " + words[1];
    QPoint point;
    if (std::string error = GapPoint(window_, *row, point); !error.empty()) return error;
    out_ << "gap-point " << point.x() << ' ' << point.y() << '\n';
    return {};
}

// The selected rows dragged with the mouse out of the window to the screen point X Y, Shift held for
// delete: dropped on another copy's or the sibling's window they are handed over to it.
std::string BatchRun::dragOut(const Words& words) {
    const bool deleteHere = words.size() == 5;
    if (deleteHere && words[4] != "delete") return "drag-out takes a list of rows, a screen point and an optional delete";
    const std::optional<int> x = ParseInteger(words[2]);
    const std::optional<int> y = ParseInteger(words[3]);
    if (!x || !y) return "not a screen point: " + words[2] + ' ' + words[3];
    if (std::string error = select({"select", words[1]}); !error.empty()) return error;
    return DragRowsOut(window_, QPoint(*x, *y), deleteHere);
}

}  // namespace

// The profile is read, never written: a script leaves the user's settings as they were.
BatchSession::BatchSession(const SettingsProfile* profile, std::ostream& out) : user_(out), out_(out) {
    if (profile) ReadSettings(*profile, session_);
}

int BatchSession::run(const std::vector<std::string>& lines, const std::string& scriptPath, WindowHost& window,
                      CommandBars& bars, MapPane& map, ExchangeLink& exchange, std::ostream& err) {
    QObject::connect(&window.windowSignals(), &WindowSignals::fileOperationFailed, &window.widget(),
                     [this](FileOperation operation, const std::u16string& path) {
                         static const char* const names[] = {"open", "save", "import", "export"};
                         if (fileFailure_.empty())
                             fileFailure_ = std::string(names[static_cast<int>(operation)]) + " failed: " + ToUtf8(path);
                     });
    BatchRun run(window, bars, map, exchange, user_, dialogs_, fileFailure_, out_);
    {
        // The start-up's posted work (none without a start-up path) settles first.
        QCoreApplication::processEvents();
    }

    bool allRan = true;
    const auto failed = [&](int line, const std::string& error) {
        out_ << "error: " << error << '\n';
        err << scriptPath << ':' << line << ": " << error << '\n';
        allRan = false;
    };
    for (const std::string& text : lines) {
        ++run.line;
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        const std::optional<std::vector<std::string>> words = SplitScriptLine(text);
        user_.lineFailed = false;
        fileFailure_.clear();
        const std::string error = words ? run.runLine(*words) : "a quote is not closed";
        if (!error.empty()) failed(run.line, error);
        out_.flush();
    }
    // A fill is queued for a dialog the script expects: one that never came is a failure too.
    for (const DialogFill& fill : dialogs_.fills)
        failed(fill.line, "the fill for dialog " + std::to_string(fill.dialog) + " was never used");
    out_.flush();
    return allRan ? 0 : 1;
}

}  // namespace wayloom

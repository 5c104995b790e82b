// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the parts attached to the main window (the command bars, the map pane, the exchange link,
// the batch mode) use of it: its widgets, the session with its commands, and the moments it tells
// of. The window implements it; the parts never see the rest of the window.
#include <QMainWindow>
#include <QObject>
#include <functional>
#include <string>

#include "base/ui_port.h"
#include "commands/command_env.h"
#include "commands/command_registry.h"
#include "files/file_operation.h"

class QFont;

namespace wayloom {

class CellEditor;
class MainArea;
class MessagePump;
class QtSearchDialogs;
class QtTableViewPort;
class SettingsProfile;
class StatusBar;
class TableHeader;
class WorkTableView;

// The window's moments the parts follow.
class WindowSignals final : public QObject {
    Q_OBJECT
signals:
    // The settings are being written at destruction; the other parts write theirs now.
    void writingSettings(SettingsProfile& profile);
    // A path joined the recent list.
    void recentFilesChanged();
    // The options changed (`before` as they were); the window has followed with its own widgets.
    void optionsChanged(const Options& before);
    // An Open, Save (As), Import or Export ended without doing its work: the file routine failed
    // (its message shown) or a question on the way was declined. The batch mode fails the line.
    void fileOperationFailed(FileOperation operation, const std::u16string& path);
    // The window has followed a change of the document (its rows, selection, title or state).
    void documentFollowed();
};

class WindowHost {
public:
    virtual QMainWindow& widget() = 0;
    virtual WindowSignals& windowSignals() = 0;
    virtual CommandSession& session() const = 0;
    virtual UiPort& ui() const = 0;
    virtual WorkTableView& tableView() const = 0;
    virtual CellEditor& cellEditor() const = 0;
    virtual TableHeader& header() const = 0;
    virtual MainArea& area() const = 0;
    virtual StatusBar& statusPanes() const = 0;
    virtual QtTableViewPort& tableViewPort() const = 0;
    virtual MessagePump& messagePump() const = 0;
    virtual QtSearchDialogs& searchDialogs() const = 0;
    virtual CommandRegistry& registry() = 0;
    virtual CommandEnv& env() = 0;

    // Runs a command as if chosen from its menu; param is the internal commands' argument.
    virtual RunResult runCommand(int command, int param = 0) = 0;
    RunResult runCommand(CommandId command, int param = 0) { return runCommand(ToInt(command), param); }
    // Queues a command to run once the current one (and any long operation) has finished.
    virtual void postCommand(int command, int param = 0) = 0;
    void postCommand(CommandId command, int param = 0) { postCommand(ToInt(command), param); }
    virtual bool hasPostedCommands() const = 0;
    virtual void updateCommandStates() = 0;
    // The housekeeping tick: the command states, the status bar and the map page's messages.
    virtual void tick() = 0;
    // The table font of the table, the header and the cell editor.
    virtual void applyTableFont(const QFont& font) = 0;
    // The automatic save's timer, restarted after its options changed.
    virtual void restartAutoSaveTimer() = 0;

    // Asks the map page for its message, first thing at every tick (set by the map pane).
    std::function<void()> pollPage;

protected:
    ~WindowHost() = default;
};

}  // namespace wayloom

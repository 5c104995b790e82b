// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's one top-level window: builds the table, its header, the map pane's place and the
// status bar around the core session, runs the half-second housekeeping tick, runs commands through
// the command registry, and saves the settings when it goes.
#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "app/file_commands.h"
#include "app/recovery_copy.h"
#include "app/session_events.h"
#include "commands/command_session.h"
#include "base/ui_port.h"
#include "commands/command_env.h"
#include "commands/command_registry.h"
#include "files/file_operation.h"
#include "ui/window/window_host.h"

namespace wayloom {

class SettingsProfile;
class WorkTableModel;
class WorkTableView;
class TableHeader;
class MainArea;
class StatusBar;
class MessagePump;
class QtTableViewPort;
class QtClipboard;
class CellEditor;
class DialogScript;
class QtEditDialogs;
class QtSearchDialogs;
class QtFileCommandDialogs;

// What the window talks to the user through. Null members get the Qt dialogs; the batch mode passes
// its scripted answers and runs no timer-driven work of its own (automatic save, opening the last
// file at start).
struct MainWindowPorts {
    UiPort* ui = nullptr;
    FileDialogPort* fileDialogs = nullptr;
    bool scripted = false;
    DialogScript* dialogScript = nullptr;  // plays the dialogs that have a template number
    DesktopPort* desktop = nullptr;        // null: the system's (xdg-mime, QDesktopServices)
};

class MainWindow final : public QMainWindow, public WindowHost, private DocumentEvents, private SessionEvents {
    Q_OBJECT
public:
    // profile may be null (nothing is read or written). The window attaches its ports to the
    // session's document; nothing runs until start().
    MainWindow(CommandSession& session, SettingsProfile* profile, const MainWindowPorts& ports,
               QWidget* parent = nullptr);
    ~MainWindow() override;
    // Called once every part is attached: runs New; in interactive runs offers a copy a crashed run
    // left in recoveryFolder (PrivateStateFolder; unset in batch runs and tests) and keeps its own
    // there; then, when startupPath names a file, posts its opening (OpenStartupPath), otherwise,
    // with "Open Last", the last file.
    void start(const std::u16string& startupPath = {},
               const std::optional<std::string>& recoveryFolder = std::nullopt);

    QMainWindow& widget() override { return *this; }
    WindowSignals& windowSignals() override { return signals_; }
    CommandSession& session() const override { return session_; }
    UiPort& ui() const override { return *ui_; }
    WorkTableView& tableView() const override { return *view_; }
    CellEditor& cellEditor() const override { return *editor_; }
    TableHeader& header() const override { return *header_; }
    MainArea& area() const override { return *area_; }
    StatusBar& statusPanes() const override { return *status_; }
    QtTableViewPort& tableViewPort() const override { return *viewPort_; }
    MessagePump& messagePump() const override { return *pump_; }
    // The find, replace and check dialogs and the check results window.
    QtSearchDialogs& searchDialogs() const override { return *searchDialogs_; }

    // Every command, with the runs of the core, the window and the parts attached to it.
    CommandRegistry& registry() override { return registry_; }
    // The session and the ports the commands use; the parts attached to the window set theirs.
    CommandEnv& env() override { return env_; }

    // Runs a command as if chosen from its menu; param is the internal commands' argument.
    RunResult runCommand(int command, int param = 0) override;
    RunResult runCommand(CommandId command, int param = 0) { return runCommand(ToInt(command), param); }
    // Queues a command to run once the current one (and any long operation) has finished.
    void postCommand(int command, int param = 0) override;
    void postCommand(CommandId command, int param = 0) { postCommand(ToInt(command), param); }
    bool hasPostedCommands() const override { return posted_ > 0; }
    // Recomputes every command's state (tick, menus, keys, toolbar clicks).
    void updateCommandStates() override;

    // The housekeeping tick (IDT_TICK); every other timer of the window runs it after its own work.
    void tick() override;

    // Opening a path (a dropped file, a recent file, the start-up path): save prompt, then Open.
    void openPath(const std::u16string& path);
    // Files dropped at a point of the window.
    void dropFiles(const std::vector<std::u16string>& paths, const QPoint& at);

    // The table font of the table, the header and the cell editor; sets the header's height.
    void applyTableFont(const QFont& font) override;

    // IDT_AUTOSAVE: restarted with "Backup Interval" minutes (when "Backup File" is on).
    void restartAutoSaveTimer() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The document's events: the title, the command states and the status bar follow at once.
    void modifiedChanged() override;
    void titleChanged() override;
    void statusResetRequested() override;
    void rowsChanged() override;
    void selectionChanged() override;
    void followSoon();
    void followDocument();
    void refreshStatus();

    // The session's events: after New, the default widths and the map page; after a file
    // operation, the automatic save, the map page or a new document; the recent menu and profile.
    void documentRenewed() override;
    void fileOperationEnded(FileOperation operation, const std::u16string& path, bool ok) override;
    void recentListChanged() override;
    void optionsChanged(const Options& before) override;

    void saveRecoveryCopy();
    bool offerRecovery(const std::string& folder);
    void registerCommands();
    void sortByHeader(int column, bool ascending);
    void requestMapSync(bool leftButtonDown);
    bool mayClose();
    void destroyWindow();
    void writeSettings();
    void closeNormally();

    CommandSession& session_;
    SettingsProfile* profile_;
    WindowSignals signals_;
    std::unique_ptr<MessagePump> pump_;
    std::unique_ptr<UiPort> ownUi_;
    std::unique_ptr<FileDialogPort> ownFileDialogs_;
    UiPort* ui_ = nullptr;
    FileDialogPort* fileDialogs_ = nullptr;
    CommandRegistry registry_;
    CommandEnv env_;
    std::unique_ptr<QtClipboard> clipboard_;
    std::unique_ptr<QtEditDialogs> editDialogs_;
    std::unique_ptr<QtSearchDialogs> searchDialogs_;
    std::unique_ptr<DesktopPort> ownDesktop_;
    std::unique_ptr<QtFileCommandDialogs> fileCommandDialogs_;
    std::unique_ptr<RecoveryStore> recovery_;  // interactive runs only

    WorkTableModel* model_;
    WorkTableView* view_;
    CellEditor* editor_;
    TableHeader* header_;
    MainArea* area_;
    StatusBar* status_;
    std::unique_ptr<QtTableViewPort> viewPort_;

    QTimer tickTimer_;           // IDT_TICK, 500 ms
    QTimer selectionSyncTimer_;  // IDT_SELECTION_SYNC
    QTimer autoSaveTimer_;       // IDT_AUTOSAVE
    QTimer closeTimer_;          // IDT_CLOSE, 2 s after the map pane was shut down
    QTimer followTimer_;         // gathers a turn's document events into one followDocument

    int running_ = 0;  // commands in progress: posted commands wait for them
    int posted_ = 0;   // posted commands not run yet
    bool scripted_ = false;
    bool syncRequested_ = false;
    bool selectionPending_ = false;
    bool settingsWritten_ = false;
    bool destroying_ = false;
};

}  // namespace wayloom

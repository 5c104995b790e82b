// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QScrollBar>

#include "app/auto_save.h"
#include "commands/command_ids.h"
#include "commands/file_command_runs.h"
#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "app/startup_values.h"
#include "base/string_table.h"
#include "ui/window/main_area.h"
#include "ui/window/message_pump.h"
#include "ui/qt_text.h"
#include "ui/window/qt_clipboard.h"
#include "ui/window/qt_desktop.h"
#include "ui/window/qt_ui_port.h"
#include "ui/window/status_bar.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/dialogs/file_command_dialogs.h"
#include "ui/dialogs/search_dialogs.h"
#include "ui/table/cell_editor.h"
#include "ui/table/table_header.h"
#include "ui/table/table_view_port.h"
#include "ui/window/wheel_redirect.h"
#include "ui/table/work_table_model.h"
#include "ui/table/work_table_view.h"

namespace wayloom {

namespace {
constexpr int TickInterval = 500;
constexpr int CloseDelay = 2000;
}  // namespace

MainWindow::MainWindow(CommandSession& session, SettingsProfile* profile, const MainWindowPorts& ports,
                       QWidget* parent)
    : QMainWindow(parent), session_(session), profile_(profile), pump_(std::make_unique<MessagePump>()),
      env_(session), clipboard_(std::make_unique<QtClipboard>()), scripted_(ports.scripted) {
    setObjectName(ToQString(Text(TextId::MainClassName)));
    session_.document.requestStatusReset();  // no window listens yet: the first refresh shows "Listo"
    if (profile_) ReadSettings(*profile_, session_);

    model_ = new WorkTableModel(session_, this);
    view_ = new WorkTableView(session_, *model_, nullptr);
    editor_ = new CellEditor(session_, *view_);
    header_ = new TableHeader(session_, nullptr);
    header_->setModel(model_);
    area_ = new MainArea(header_, view_, this);
    setCentralWidget(area_);
    status_ = new StatusBar(this);
    setStatusBar(status_);
    status_->setVisible(session_.document.options[Option::ShowStatusBar]);

    viewPort_ = std::make_unique<QtTableViewPort>(session_, *view_, *header_);
    followTimer_.setSingleShot(true);
    followTimer_.setInterval(0);
    connect(&followTimer_, &QTimer::timeout, this, &MainWindow::followDocument);
    session_.events = this;

    if (ports.ui) {
        ui_ = ports.ui;
    } else {
        auto qtUi = std::make_unique<QtUiPort>(session_, *this, *status_, *pump_);
        qtUi->runTick = [this] { tick(); };
        ownUi_ = std::move(qtUi);
        ui_ = ownUi_.get();
    }
    if (ports.fileDialogs) {
        fileDialogs_ = ports.fileDialogs;
    } else {
        ownFileDialogs_ = std::make_unique<QtFileDialogs>(session_, *this);
        fileDialogs_ = ownFileDialogs_.get();
    }
    session_.document.attachPorts({.view = viewPort_.get(), .ui = ui_, .events = this});
    env_.fileDialogs = fileDialogs_;
    env_.clipboard = clipboard_.get();
    env_.cellEditor = editor_;
    editDialogs_ = std::make_unique<QtEditDialogs>(*this, session_.document.options, ports.dialogScript);
    env_.editDialogs = editDialogs_.get();
    searchDialogs_ = std::make_unique<QtSearchDialogs>(*this, session_, profile_, ports.dialogScript);
    searchDialogs_->attach = [this](CheckResultsWindow& results) {
        connect(&results, &CheckResultsWindow::tableSelectionChanged, view_, &WorkTableView::syncSelectionFromCore);
        connect(&results, &CheckResultsWindow::goToTable, this, [this] {
            activateWindow();
            view_->setFocus();
        });
    };
    env_.find = searchDialogs_.get();
    if (!ports.desktop) ownDesktop_ = std::make_unique<QtDesktop>();
    env_.desktop = ports.desktop ? ports.desktop : ownDesktop_.get();
    fileCommandDialogs_ =
        std::make_unique<QtFileCommandDialogs>(session_.document.options, *ui_, *this, ports.dialogScript);
    env_.folderBrowser = fileCommandDialogs_.get();
    env_.pathImport = fileCommandDialogs_.get();
    env_.devices = fileCommandDialogs_.get();
    connect(clipboard_.get(), &QtClipboard::changed, this, &MainWindow::updateCommandStates);
    registerCommands();
    viewPort_->showStatus = [this](std::u16string_view text) { status_->setStatusText(text); };
    viewPort_->pumpMessages = [this] { ui_->pumpMessages(false); };

    // The header drives the list's widths and follows its horizontal scrolling.
    connect(header_, &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { view_->setColumnWidth(logical, size); });
    connect(view_, &WorkTableView::horizontalOffsetChanged, header_, &QHeaderView::setOffset);
    connect(header_, &TableHeader::sortRequested, this, &MainWindow::sortByHeader);
    connect(header_, &TableHeader::fitRequested, this,
            [this](int column) { viewPort_->fitColumnWidths(column, true, true); });
    connect(view_, &WorkTableView::commandRequested, this, [this](int command) { postCommand(command); });
    connect(view_, &WorkTableView::mapSyncRequested, this, &MainWindow::requestMapSync);
    connect(view_, &WorkTableView::editRequested, editor_, [this](int row, int) { editor_->open(row); });
    connect(editor_, &CellEditor::closed, this, [this](int row) { postCommand(CommandId::SelectRowIfNone, row); });
    header_->commitEdit = [this] { return env_.cellEditor->commit(); };
    view_->commitEdit = header_->commitEdit;
    view_->editing = [this] { return env_.cellEditor->isOpen(); };
    area_->editing = view_->editing;
    area_->showStatus = [this](const QString& text) { status_->setMessage(text); };
    area_->requestStatusReset = [this] { session_.document.requestStatusReset(); };
    area_->afterTimer = [this] { tick(); };
    area_->closeMapPane = [this] {
        session_.document.mapPage()->shutDown();
        area_->hideMapPane();
    };

    viewPort_->applyColumnOrder();
    applyTableFont(font());

    // The window's focus goes to the table (to the cell editor while one is open, by its own code).
    area_->setFocusProxy(view_);
    view_->setFocus();
    setMinimumSize(MinimumWindowWidth, MinimumWindowHeight);
    setAcceptDrops(true);
    new WheelRedirect(*this, *view_);

    tickTimer_.setInterval(TickInterval);
    connect(&tickTimer_, &QTimer::timeout, this, &MainWindow::tick);
    tickTimer_.start();
    selectionSyncTimer_.setSingleShot(true);
    connect(&selectionSyncTimer_, &QTimer::timeout, this, [this] {
        selectionPending_ = false;
        tick();
    });
    connect(&autoSaveTimer_, &QTimer::timeout, this, [this] {
        RunAutoSave(session_, [this] { runCommand(CommandId::Save); }, [this] { saveRecoveryCopy(); });
        tick();
    });
    restartAutoSaveTimer();
    closeTimer_.setSingleShot(true);
    connect(&closeTimer_, &QTimer::timeout, this, &MainWindow::destroyWindow);
}

void MainWindow::start(const std::u16string& startupPath, const std::optional<std::string>& recoveryFolder) {
    runCommand(CommandId::New);
    // A copy a crashed run left is offered before this run starts keeping its own.
    const bool recovered = recoveryFolder && offerRecovery(*recoveryFolder);
    if (recoveryFolder) recovery_ = std::make_unique<RecoveryStore>(*recoveryFolder);
    if (recovered) saveRecoveryCopy();  // the reopened work stays safe from another crash at once

    const QFileInfo startup(ToQString(startupPath));
    if (!startupPath.empty() && startup.exists() && !startup.isDir()) {
        // The recent list keeps it whatever folder the program starts from next time.
        session_.startupPath = ToU16(startup.absoluteFilePath());
        postCommand(CommandId::OpenStartupPath);
    } else if (!scripted_ && !recovered && session_.document.options[Option::OpenLast] &&
               !session_.recentFiles.empty() && QFileInfo(ToQString(session_.recentFiles.front())).isFile()) {
        postCommand(CommandId::OpenRecent0);
    }
}

// The session outlives the window: it must not call into widgets that are going away.
MainWindow::~MainWindow() {
    session_.checkRun.setObserver(nullptr);
    session_.document.detachPorts({.view = viewPort_.get(), .ui = ui_, .events = this});
    session_.events = &NoSessionEvents();
}

void MainWindow::applyTableFont(const QFont& font) {
    view_->applyFont(font);
    header_->setFont(font);
    editor_->setFont(view_->font());
    const QFontMetrics metrics(font);
    // Text height plus border and 5, at least what the style needs for a header.
    area_->setHeaderHeight(std::max(metrics.height() + 6, header_->sizeHint().height()));
}

// After a resize the tick runs at once: the status bar's panes follow the new width.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    QTimer::singleShot(0, this, &MainWindow::tick);
}

void MainWindow::optionsChanged(const Options& before) {
    const Options& now = session_.document.options;
    status_->setVisible(now[Option::ShowStatusBar]);
    if (before[Option::ShadeTable] != now[Option::ShadeTable]) view_->viewport()->update();
    if (before[Option::BackupFile] != now[Option::BackupFile] || before.backupInterval != now.backupInterval)
        restartAutoSaveTimer();
    emit signals_.optionsChanged(before);
    area_->layoutChildren(true);
}

void MainWindow::restartAutoSaveTimer() {
    autoSaveTimer_.stop();
    if (!scripted_ && session_.document.options[Option::BackupFile])
        autoSaveTimer_.start(session_.document.options.backupInterval * 60 * 1000);
}

// The tick keeps what is timed (the map page's messages and selection, the clock) and what no
// document event tells: the clipboard, the sibling and the map page behind some command states, and
// the cell being edited in the status bar. Document changes still waiting are followed first.
void MainWindow::tick() {
    if (pollPage) pollPage();
    if (followTimer_.isActive()) {
        followTimer_.stop();
        followDocument();
    }
    // A requested sync waits until the debounce timer has fired.
    if (syncRequested_ && !selectionPending_) {
        const int row = session_.document.table.nextSelected(-1);
        if (row >= 0) session_.document.mapPage()->syncSelection(row);
        syncRequested_ = false;
    }
    if (status_->simpleMode()) return;
    if (area_->toolbar() && !area_->toolbar()->isHidden()) updateCommandStates();
    refreshStatus();
}

void MainWindow::refreshStatus() {
    if (status_->isHidden()) return;
    const WorkTable& table = session_.document.table;
    const int edited = env_.cellEditor->isOpen() ? env_.cellEditor->row() : -1;
    bool reset = session_.document.statusResetPending();
    status_->refresh(reset, edited, table.nextSelected(-1), table.selectedCount(), table.rowCount());
    if (!reset) session_.document.clearStatusReset();
}

// A selection of many rows comes as many notifications, and a command may change the title's parts
// after asking for it: the window follows once, as soon as the loop turns, before any further input.
void MainWindow::followSoon() {
    if (!followTimer_.isActive()) followTimer_.start();
}

void MainWindow::followDocument() {
    const QString title = ToQString(ComposeTitle(session_));
    if (windowTitle() != title) setWindowTitle(title);
    updateCommandStates();
    if (!status_->simpleMode()) refreshStatus();
    emit signals_.documentFollowed();
}

void MainWindow::modifiedChanged() {
    // Saved, or given up: the recovery copy has nothing left to keep.
    if (recovery_ && !session_.document.modified()) recovery_->discard();
    followSoon();
}

void MainWindow::titleChanged() { followSoon(); }
void MainWindow::statusResetRequested() { followSoon(); }
void MainWindow::rowsChanged() { followSoon(); }
void MainWindow::selectionChanged() { followSoon(); }

void MainWindow::requestMapSync(bool leftButtonDown) {
    syncRequested_ = true;
    selectionPending_ = true;
    selectionSyncTimer_.start(leftButtonDown ? 0 : 750);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!destroying_) {
        event->ignore();
        if (!mayClose()) return;
        writeSettings();
        closeNormally();
    }
    event->accept();
    // The program's one window ends Qt's loop when it closes, also when it was hidden while the map
    // pane shut down (closing a hidden window would not end it), whatever the page still does.
    QCoreApplication::quit();
}

// The checks before closing; false keeps the window (or lets it go later, after the map pane).
bool MainWindow::mayClose() {
    // Not while a long operation runs: it pumps messages and would find its window gone.
    if (running_ > 0 || pump_->pumping()) return false;
    if (!env_.cellEditor->commit()) return false;
    if (session_.document.modified() && !PromptToSave(env_)) return false;
    if (area_->mapPaneShown()) {
        // The map pane shuts down first; the window goes when IDT_CLOSE fires.
        hide();
        session_.document.mapPage()->shutDown();
        closeTimer_.start(CloseDelay);
        return false;
    }
    return true;
}

void MainWindow::destroyWindow() {
    closeTimer_.stop();
    writeSettings();
    closeNormally();
    destroying_ = true;
    close();
}

// Only a close the user went through removes the recovery copy: a crash, a kill or an end of the
// session leaves it for the next start.
void MainWindow::closeNormally() {
    if (recovery_) recovery_->closeNormally();
}

void MainWindow::writeSettings() {
    if (settingsWritten_ || !profile_) return;
    settingsWritten_ = true;
    WriteSettings(*profile_, session_);
    const QRect normal = normalGeometry();
    WriteWindowPlacement(*profile_, {normal.x(), normal.y(), normal.width(), normal.height(),
                                     isMaximized() ? ShowMaximized : ShowNormal});
    WriteMapPaneWidth(*profile_, area_->mapPaneWidth());
    emit signals_.writingSettings(*profile_);
}

}  // namespace wayloom

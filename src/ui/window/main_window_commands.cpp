// SPDX-License-Identifier: GPL-3.0-or-later
// Running commands through the registry, and the commands the window owns.
#include <QTimer>

#include "commands/command_ids.h"
#include "commands/command_states.h"
#include "table/sort_rows.h"
#include "ui/table/table_header.h"
#include "ui/table/table_view_port.h"
#include "ui/table/work_table_model.h"
#include "ui/table/work_table_view.h"
#include "ui/window/main_area.h"
#include "ui/window/main_window.h"

namespace wayloom {

void MainWindow::registerCommands() {
    const auto own = [this](CommandId command, void (MainWindow::*method)()) {
        registry_.setRun(command, [this, method](CommandEnv&, int) { (this->*method)(); });
    };
    own(CommandId::New, &MainWindow::newDocument);
    own(CommandId::Save, &MainWindow::saveDocument);
    own(CommandId::ConvertFormats, &MainWindow::convertFolder);
    own(CommandId::OpenFavorites, &MainWindow::openFavorites);
    own(CommandId::AddFavorite, &MainWindow::addFavorite);
    own(CommandId::ImportRouteOrTrack, &MainWindow::importRouteOrTrack);
    const std::pair<CommandId, FileDialogOperation> dialogs[] = {
        {CommandId::Open, FileDialogOperation::Open},
        {CommandId::SaveAs, FileDialogOperation::SaveAs},
        {CommandId::Import, FileDialogOperation::Import},
        {CommandId::Export, FileDialogOperation::Export},
    };
    for (const auto& [command, operation] : dialogs)
        registry_.setRun(command, [this, command = command, operation = operation](CommandEnv&, int) {
            runFileDialog(operation, ToInt(command));
        });
    registry_.setRun(CommandId::Exit, [this](CommandEnv&, int) { QTimer::singleShot(0, this, &QWidget::close); });
    for (int index = 0; index < RecentCommandCount; ++index)
        registry_.setRun(static_cast<CommandId>(ToInt(CommandId::OpenRecent0) + index), [this, index](CommandEnv&, int) {
            if (index < static_cast<int>(session_.recentFiles.size()))
                openPath(session_.recentFiles[static_cast<std::size_t>(index)]);
        });
    registry_.setRun(CommandId::OpenStartupPath, [this](CommandEnv&, int) { openPath(startupPath_); });
    registry_.setRun(CommandId::Relayout, [this](CommandEnv&, int param) { area_->layoutChildren(param != 0); });
    registry_.setRun(CommandId::SelectRowIfNone, [this](CommandEnv&, int row) { selectRowIfNone(row); });
}

void MainWindow::postCommand(int command, int param) {
    ++posted_;
    QTimer::singleShot(0, this, [this, command, param] {
        --posted_;
        // A command posted from inside a long operation (its message pump) waits for it.
        if (running_ > 0) postCommand(command, param);
        else runCommand(command, param);
    });
}

RunResult MainWindow::runCommand(int command, int param) {
    ++running_;
    const RunResult result = registry_.run(command, env_, param);
    --running_;
    // What the command did to the rows' states shows at once, not at the next turn of the loop.
    view_->syncSelectionFromCore();
    return result;
}

void MainWindow::updateCommandStates() { UpdateCommandStates(session_, env_.context(), &registry_); }

// SelectRowIfNone: when no row is selected and no cell is being edited, select and show the row (clamped).
void MainWindow::selectRowIfNone(int row) {
    WorkTable& table = session_.document.table;
    if (env_.cellEditor->isOpen() || table.selectedCount() > 0 || table.rowCount() == 0) return;
    row = std::clamp(row, 0, table.rowCount() - 1);
    table.setSelected(row, true);
    table.setFocused(row, true);
    viewPort_->ensureRowVisible(row);
}

void MainWindow::sortByHeader(int column, bool ascending) {
    SortRows(session_.document, column, ascending);
    updateCommandStates();
    view_->syncSelectionFromCore();
}

}  // namespace wayloom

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

// The runs that draw on the window itself: Exit closes it from Qt's loop, Relayout places its panes.
// Every other command runs in the core (commands/).
void MainWindow::registerCommands() {
    registry_.setRun(CommandId::Exit, [this](CommandEnv&, int) { QTimer::singleShot(0, this, &QWidget::close); });
    registry_.setRun(CommandId::Relayout, [this](CommandEnv&, int param) { area_->layoutChildren(param != 0); });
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

void MainWindow::sortByHeader(int column, bool ascending) {
    SortRows(session_.document, column, ascending);
    updateCommandStates();
    view_->syncSelectionFromCore();
}

}  // namespace wayloom

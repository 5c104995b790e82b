// SPDX-License-Identifier: GPL-3.0-or-later
// What the window does around the file commands (commands/file_command_runs.h): it follows their
// session events, keeps the recovery copy, and opens paths given to it and files dropped on it.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "app/settings_io.h"
#include "commands/command_ids.h"
#include "commands/file_command_runs.h"
#include "commands/online_runs.h"
#include "ui/qt_text.h"
#include "ui/table/table_view_port.h"
#include "ui/window/main_area.h"
#include "ui/window/main_window.h"

namespace wayloom {

void MainWindow::documentRenewed() {
    viewPort_->setDefaultWidths();
    if (area_->mapPaneShown()) postCommand(CommandId::GoogleMaps);
}

void MainWindow::fileOperationEnded(FileOperation operation, const std::u16string& path, bool ok) {
    if (!ok) emit signals_.fileOperationFailed(operation, path);
    if (operation == FileOperation::Open || operation == FileOperation::Save) restartAutoSaveTimer();
    if (operation != FileOperation::Open) return;
    // A failed read gives way to a new, empty document.
    if (!ok) postCommand(CommandId::New);
    else if (area_->mapPaneShown()) postCommand(CommandId::GoogleMaps);
}

void MainWindow::recentListChanged() {
    if (profile_) WriteRecentFiles(*profile_, session_.document.options, session_.recentFiles);  // a crash keeps it
    emit signals_.recentFilesChanged();
}

// The automatic save of an itinerary that may not go to its own file.
void MainWindow::saveRecoveryCopy() {
    if (!recovery_ || recovery_->save(session_.document)) return;
    const std::string& folder = recovery_->folder();
    ShowFileMessage(*ui_, {TextId::RecoveryCannotWrite, folder.empty() ? u"$XDG_STATE_HOME/wayloom" : FromUtf8(folder)});
}

// At start: the copies crashed runs left, offered one by one; true when one was opened.
bool MainWindow::offerRecovery(const std::string& folder) {
    return OfferRecoveryCopies(folder, *ui_, [this](const AbandonedCopy& copy) {
        return OpenRecoveryCopy(session_, *ui_, copy, AutomaticBasePointOf(env_));
    });
}

void MainWindow::openPath(const std::u16string& path) { OpenPath(env_, path); }

void MainWindow::dropFiles(const std::vector<std::u16string>& paths, const QPoint& at) {
    if (area_->mapPaneShown() && area_->mapPane()->geometry().contains(area_->mapFromGlobal(mapToGlobal(at))))
        return;
    if (const std::optional<std::u16string> path = AcceptDroppedFiles(*ui_, paths)) openPath(*path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    std::vector<std::u16string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(ToU16(url.toLocalFile()));
    event->acceptProposedAction();
    const QPoint at = event->position().toPoint();
    // The drop finishes before any message box or file read.
    QTimer::singleShot(0, this, [this, paths, at] { dropFiles(paths, at); });
}

}  // namespace wayloom

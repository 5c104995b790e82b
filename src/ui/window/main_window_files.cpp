// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands of the main window: New, Open, Save, Save As, Import, Export, opening a path
// and dropped files.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

#include "app/auto_save.h"
#include "commands/command_ids.h"
#include "commands/command_states.h"
#include "app/recent_files.h"
#include "app/settings_io.h"
#include "ui/window/main_area.h"
#include "ui/window/main_window.h"
#include "ui/qt_text.h"
#include "base/text_codec.h"
#include "ui/table/table_view_port.h"
#include "ui/table/work_table_view.h"

namespace wayloom {

bool MainWindow::savePrompt() {
    return SavePrompt(session_, *ui_, [this] { runCommand(CommandId::Save); });
}

// New: the untitled, empty itinerary.
void MainWindow::newDocument() {
    if (session_.document.modified() && !savePrompt()) return;
    session_.checkRun.close();
    ResetToUntitled(session_);
    viewPort_->setDefaultWidths();
    if (area_->mapPaneShown()) postCommand(CommandId::GoogleMaps);
}

// Save: back to the document's file, or through Save As when it has none that can be written.
void MainWindow::saveDocument() {
    switch (ChooseSaveRoute(session_)) {
    case SaveRoute::InPlace: {
        ModalCommand modal(session_, CommandId::Save);
        const std::u16string path = session_.document.filePath();
        const bool ok =
            RunFileOperation(session_.document, *ui_, {FileOperation::Save, path, session_.document.fileKind()});
        afterFileOperation(FileOperation::Save, path, ok, false);
        break;
    }
    case SaveRoute::SaveAs: runCommand(CommandId::SaveAs); break;
    case SaveRoute::Nothing: break;
    }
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
        return OpenRecoveryCopy(session_, *ui_, copy, automaticBasePoint);
    });
}

// The file dialog proposes the document's title in the folder of its file, the entry of `kind` chosen.
FileDialogRequest MainWindow::fileDialogRequest(FileDialogOperation operation, FileKind kind) const {
    FileDialogRequest request;
    request.operation = operation;
    request.proposedName = session_.document.fileTitle();
    const QFileInfo current(ToQString(session_.document.filePath()));
    if (!session_.document.filePath().empty() && current.isFile()) request.initialFolder = ToU16(current.absolutePath());
    request.filterEntry = PreselectedFilterEntry(operation, kind);
    return request;
}

void MainWindow::runFileDialog(FileDialogOperation operation, int command) {
    if (operation == FileDialogOperation::Open && session_.document.modified() && !savePrompt()) return;
    ModalCommand modal(session_, command);
    const std::optional<FileDialogAnswer> answer =
        fileDialogs_->askFilePath(fileDialogRequest(operation, session_.document.fileKind()));
    if (!answer) return;
    const FileChoice choice = ChooseFile(operation, *answer);
    if (!ConfirmReplacingWrittenName(*ui_, *answer, choice)) return;
    static constexpr FileOperation operations[] = {FileOperation::Open, FileOperation::Save, FileOperation::Import,
                                                   FileOperation::Export};
    const FileOperation fileOperation = operations[static_cast<int>(operation)];
    // The results of a check belong to the document an Open replaces; a cancelled Open keeps both.
    if (fileOperation == FileOperation::Open) session_.checkRun.close();
    const bool ok =
        RunFileOperation(session_.document, *ui_, {fileOperation, choice.path, choice.kind}, automaticBasePoint);
    afterFileOperation(fileOperation, choice.path, ok, true);
}

void MainWindow::openPath(const std::u16string& path) {
    if (path.empty()) return;
    if (session_.document.modified() && !savePrompt()) return;
    session_.checkRun.close();
    ModalCommand modal(session_, CommandId::Open);
    const bool ok = RunFileOperation(session_.document, *ui_, {FileOperation::Open, path, OpenKindFromPath(path)},
                                     automaticBasePoint);
    afterFileOperation(FileOperation::Open, path, ok, true);
}

void MainWindow::afterFileOperation(FileOperation operation, const std::u16string& path, bool ok,
                                    bool joinsRecentList) {
    if (!ok) emit fileOperationFailed(operation, path);
    if (ok && joinsRecentList && session_.document.options[Option::RecentFile]) {  // kept only with "Recent File"
        AddRecentFile(session_.recentFiles, path, session_.document.options.fileCount);
        if (profile_) WriteRecentFiles(*profile_, session_.document.options, session_.recentFiles);  // a crash keeps it
        emit recentFilesChanged();
    }
    if (operation == FileOperation::Open || operation == FileOperation::Save) restartAutoSaveTimer();
    if (operation != FileOperation::Open) return;
    // A failed read gives way to a new, empty document.
    if (!ok) postCommand(CommandId::New);
    else if (area_->mapPaneShown()) postCommand(CommandId::GoogleMaps);
}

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

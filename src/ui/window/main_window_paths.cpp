// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command "Importar ruta o track..." (ImportRouteOrTrack): the open file dialog, the
// file's routes and tracks read, one chosen in its dialog, and its entries appended as Import
// appends a file's rows.
#include "base/string_table.h"
#include "commands/command_ids.h"
#include "commands/command_states.h"
#include "files/path_import.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/path_import_dialog.h"
#include "ui/window/main_window.h"

namespace wayloom {

void MainWindow::importRouteOrTrack() {
    ModalCommand modal(session_, CommandId::ImportRouteOrTrack);
    const std::optional<FileDialogAnswer> answer =
        fileDialogs_->askFilePath(fileDialogRequest(FileDialogOperation::Import, FileKind::Gpx));
    if (!answer) return;
    const std::u16string& path = answer->path;
    GpsPaths paths;
    if (const std::optional<TextId> failure = ReadPathFile(path, paths)) {
        ShowFileMessage(*ui_, {*failure, path});
        afterFileOperation(FileOperation::Import, path, false, false);
        return;
    }
    if (paths.paths.empty()) {
        ShowFileMessage(*ui_, {TextId::PathImportNoPaths, path});
        return;
    }
    PathImportDialog dialog(paths.paths, ProposedTrackEntries(session_.document),
                            session_.document.options[Option::MetricUnit], *ui_,
                            session_.document.options[Option::FadeWindow], this);
    if (RunDialog(dialog, PathImportDialog::TemplateId, dialogScript_) != QDialog::Accepted) return;
    const PathImportDialog::Choice choice = dialog.choice();
    const bool imported =
        ImportPath(session_.document, paths.paths[choice.path], static_cast<std::size_t>(choice.entries));
    if (imported && paths.pointsPassedOver > 0) {
        // Stays in the message pane instead of the "Listo" of the next tick.
        ui_->showNote(
            FormatText(TextId::PathPointsPassedOver, {NumberText(static_cast<long long>(paths.pointsPassedOver))}));
        session_.document.clearStatusReset();
    }
    // Unlike a file of entries, a file of routes and tracks does not join the recent list: opened
    // from there it would give no entry.
    afterFileOperation(FileOperation::Import, path, imported, false);
}

}  // namespace wayloom

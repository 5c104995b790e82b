// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/auto_save.h"

namespace wayloom {

SaveRoute ChooseSaveRoute(const Session& session) {
    if (!session.document.filePath().empty() && session.document.fileKind() != FileKind::Gpi) return SaveRoute::InPlace;
    return session.document.autoSaving ? SaveRoute::Nothing : SaveRoute::SaveAs;
}

bool AutoSaveDue(const Session& session) {
    return !session.document.autoSaving && session.document.modified() && session.document.table.rowCount() > 0;
}

AutoSaveTarget ChooseAutoSaveTarget(const Session& session) {
    const bool writable = ChooseSaveRoute(session) == SaveRoute::InPlace;
    return writable && !session.document.fileHoldsUnkeptData() && !session.document.fileUnconfirmed()
               ? AutoSaveTarget::File
               : AutoSaveTarget::RecoveryCopy;
}

bool RunAutoSave(Session& session, const std::function<void()>& save, const std::function<void()>& saveRecovery) {
    if (!AutoSaveDue(session)) return false;
    session.document.autoSaving = true;
    if (ChooseAutoSaveTarget(session) == AutoSaveTarget::File)
        save();
    else
        saveRecovery();
    session.document.autoSaving = false;
    return true;
}

}  // namespace wayloom

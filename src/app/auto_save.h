// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Saving: where Save sends the itinerary, and the automatic save every "Backup Interval"
// minutes.
#include <functional>

#include "app/session.h"

namespace wayloom {

enum class SaveRoute {
    InPlace,  // RunFileOperation(Save) on filePath
    SaveAs,   // the SaveAs command: the save-as dialog
    Nothing,  // an automatic save of an untitled or read-only-kind itinerary: no dialog, no save
};

// Save writes the itinerary back to its file when it has one whose kind can be written (GPI
// files are read only); otherwise it asks for a name, except during an automatic save, which never
// shows a dialog.
SaveRoute ChooseSaveRoute(const Session& session);

// At each automatic-save tick: true when no automatic save is running, the itinerary has changes and
// the table has rows.
bool AutoSaveDue(const Session& session);

enum class AutoSaveTarget {
    File,          // Save writes the itinerary back to its file
    RecoveryCopy,  // the itinerary goes to the recovery copy (recovery_copy.h); its file stays as it is
};
// The file when it has one of a kind that can be written back, that holds nothing the entries do not
// keep and that the user chose (not named by a recovery copy only); otherwise (untitled, GPI, routes
// or tracks the save would lose, a recovered file not saved yet) the recovery copy.
AutoSaveTarget ChooseAutoSaveTarget(const Session& session);

// When the save is due, runs `save` (the Save command, which consults ChooseSaveRoute) or `saveRecovery`
// as ChooseAutoSaveTarget says, with autoSaving set, so that its progress is silent and it opens no
// dialog. Returns whether it ran.
bool RunAutoSave(Session& session, const std::function<void()>& save, const std::function<void()>& saveRecovery);

}  // namespace wayloom

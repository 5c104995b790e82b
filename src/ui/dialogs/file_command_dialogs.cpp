// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/file_command_dialogs.h"

#include "ui/dialogs/device_choice_dialog.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/folder_browser.h"
#include "ui/dialogs/path_import_dialog.h"

namespace wayloom {

// Each port reads FadeWindow when it is called, builds its dialog over owner_ and runs it through
// RunDialog with script_, so a batch script can play it in the user's place. Only an Accepted
// result yields a value. browseFolder delegates to BrowseFolder, choosePath returns the import
// dialog's choice, and chooseDevice returns DeviceChoiceDialog::chosen().
std::optional<FolderBrowserChoice> QtFileCommandDialogs::browseFolder(FolderBrowserKind kind,
                                                                      const FolderBrowserChoice& last) {
    return BrowseFolder(kind, last, options_[Option::FadeWindow], owner_, script_);
}

std::optional<PathImportChoice> QtFileCommandDialogs::choosePath(const std::vector<GpsPath>& paths,
                                                                 int proposedEntries, bool metric) {
    PathImportDialog dialog(paths, proposedEntries, metric, ui_, options_[Option::FadeWindow], &owner_);
    if (RunDialog(dialog, PathImportDialog::TemplateId, script_) != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

std::optional<std::size_t> QtFileCommandDialogs::chooseDevice(const std::vector<TomTomDevice>& devices) {
    DeviceChoiceDialog dialog(devices, options_[Option::FadeWindow], &owner_);
    if (RunDialog(dialog, DeviceChoiceDialog::TemplateId, script_) != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

}  // namespace wayloom

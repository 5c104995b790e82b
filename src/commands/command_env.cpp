// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_env.h"

#include "commands/online_runs.h"

namespace wayloom {

namespace {
CellEditorPort noCellEditor;
EditDialogsPort noEditDialogs;
ClipboardPort noClipboard;
FindPort noFind;
DesktopPort noDesktop;
SiblingPort noSibling;
OnlinePort noOnline;
OptionsDialogPort noOptionsDialog;
FolderBrowserPort noFolderBrowser;
PathImportPort noPathImport;
DevicePort noDevices;
TripSheetPort noTripSheet;
}  // namespace

// Every port starts at its do-nothing default, so a run can call any port without a null check.
// The file dialogs are the one exception: that pointer is left null by its declaration, and null
// means every file dialog is cancelled.
CommandEnv::CommandEnv(CommandSession& owner)
    : session(owner), folderBrowser(&noFolderBrowser), pathImport(&noPathImport), cellEditor(&noCellEditor),
      editDialogs(&noEditDialogs), clipboard(&noClipboard), find(&noFind), desktop(&noDesktop),
      sibling(&noSibling), online(&noOnline), optionsDialog(&noOptionsDialog), devices(&noDevices),
      tripSheet(&noTripSheet) {}

// Collects the facts the enabling and checked rules need that Session alone does not hold. The
// ports are asked again on each call. With the default ports, every port-fed flag reads false.
CommandContext CommandEnv::context() const {
    CommandContext context;
    context.clipboardHasEntries = clipboard->hasEntries();
    context.clipboardHasText = clipboard->hasText();
    context.searchTextSet = !session.findSettings.findText.empty();
    context.homeServicePresent = desktop->homeServicePresent();
    context.siblingRunning = sibling->siblingRunning();
    context.mapPageAvailable = session.document.mapPage()->available();
    context.mapPaneShown = session.document.mapPage()->shown();
    context.earthAvailable = desktop->earthAvailable();
    // Called after every command, so the mounted answer comes from the session's DeviceWatch over
    // its own mount table.
    context.deviceMounted = session.deviceWatch.anyMounted(session.mountTable);
    return context;
}

}  // namespace wayloom

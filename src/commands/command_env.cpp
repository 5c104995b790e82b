// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_env.h"

namespace wayloom {

namespace {
CellEditorPort noCellEditor;
EditDialogsPort noEditDialogs;
ClipboardPort noClipboard;
FindPort noFind;
DesktopPort noDesktop;
FolderBrowserPort noFolderBrowser;
PathImportPort noPathImport;
DevicePort noDevices;
}  // namespace

CommandEnv::CommandEnv(CommandSession& session)
    : session(session), folderBrowser(&noFolderBrowser), pathImport(&noPathImport), cellEditor(&noCellEditor),
      editDialogs(&noEditDialogs), clipboard(&noClipboard), find(&noFind), desktop(&noDesktop),
      devices(&noDevices) {}

CommandContext CommandEnv::context() const {
    CommandContext context;
    context.clipboardHasEntries = clipboard->hasEntries();
    context.clipboardHasText = clipboard->hasText();
    context.searchTextSet = !session.findSettings.findText.empty();
    context.homeServicePresent = desktop->homeServicePresent();
    context.siblingRunning = desktop->siblingRunning();
    context.mapPageAvailable = session.document.mapPage()->available();
    context.earthAvailable = desktop->earthAvailable();
    context.deviceMounted = !TomTomDevices(session.mountTable).empty();
    return context;
}

}  // namespace wayloom

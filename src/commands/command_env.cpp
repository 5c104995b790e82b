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
}  // namespace

CommandEnv::CommandEnv(CommandSession& session)
    : session(session), folderBrowser(&noFolderBrowser), pathImport(&noPathImport), cellEditor(&noCellEditor),
      editDialogs(&noEditDialogs), clipboard(&noClipboard), find(&noFind), desktop(&noDesktop) {}

CommandContext CommandEnv::context() const {
    CommandContext context;
    context.clipboardHasEntries = clipboard->hasEntries();
    context.clipboardHasText = clipboard->hasText();
    context.searchTextSet = !session.findSettings.findText.empty();
    context.homeServicePresent = desktop->homeServicePresent();
    context.siblingRunning = desktop->siblingRunning();
    context.mapPageAvailable = session.document.mapPage()->available();
    context.earthAvailable = desktop->earthAvailable();
    return context;
}

}  // namespace wayloom

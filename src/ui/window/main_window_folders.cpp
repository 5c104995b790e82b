// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands that work on a folder, and the one that hands an entry to TomTom HOME:
// "Convertir Formatos..." (ConvertFormats), "Abrir Favoritos..." (OpenFavorites) and "Añadir Favorito"
// (AddFavorite).
#include "commands/command_ids.h"
#include "commands/command_states.h"
#include "formats/favorites_format.h"
#include "files/folder_conversion.h"
#include "online/tomtom_home_link.h"
#include "ui/window/main_window.h"

namespace wayloom {

namespace {

std::u16string FavoritesFileIn(std::u16string folder) {
    if (folder.empty() || folder.back() != u'/') folder += u'/';
    return folder + std::u16string(FavoritesFileName);
}

}  // namespace

// ConvertFormats: every file of the chosen folder converted; the open document stays as it is.
void MainWindow::convertFolder() {
    ModalCommand modal(session_, CommandId::ConvertFormats);
    const std::optional<FolderBrowserChoice> chosen =
        BrowseFolder(FolderBrowserKind::Conversion, conversionChoice_, session_.document.options[Option::FadeWindow],
                     *this, dialogScript_);
    if (!chosen) return;
    conversionChoice_ = *chosen;
    ConvertFolder(session_.document, *ui_, {chosen->folder, chosen->toItn, chosen->target});
}

// OpenFavorites: the device's MapSettings.cfg in the chosen folder becomes a new document, titled
// "Favorites" and without a path, so that Save asks for a file name. It joins no recent list.
void MainWindow::openFavorites() {
    ModalCommand modal(session_, CommandId::OpenFavorites);
    if (session_.document.modified() && !savePrompt()) return;
    const std::optional<FolderBrowserChoice> chosen =
        BrowseFolder(FolderBrowserKind::Favorites, favoritesChoice_, session_.document.options[Option::FadeWindow],
                     *this, dialogScript_);
    if (!chosen) return;
    favoritesChoice_ = *chosen;
    FileOperationRequest request{FileOperation::Open, FavoritesFileIn(chosen->folder), FileKind::Favorites};
    request.includeHomeAndRecent = chosen->includeHomeAndRecent;
    session_.checkRun.close();
    const bool ok = RunFileOperation(session_.document, *ui_, request);
    afterFileOperation(FileOperation::Open, request.path, ok, false);
}

// AddFavorite: the first selected entry goes to TomTom HOME by its link scheme (the command is enabled only
// while exactly one row with both coordinates is selected and the desktop has a handler).
void MainWindow::addFavorite() {
    const int row = session_.document.table.nextSelected(-1);
    if (row < 0) return;
    ModalCommand modal(session_, CommandId::AddFavorite);
    env_.desktop->openLink(TomTomHomeLink(session_.document, row));
}

}  // namespace wayloom

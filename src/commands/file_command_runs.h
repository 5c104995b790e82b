// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file commands' runs: New, Open, Save, Save As, Import, Export, the recent files, the start-up
// path, folder conversion, Favorites, "Importar ruta o track" and "Añadir Favorito". They work on the
// command environment alone; what the window does after them follows the session's events.
#include <string>

#include "commands/command_env.h"

namespace wayloom {

// The save prompt before the document is given up; its Yes saves as Save does. False: keep it.
bool PromptToSave(CommandEnv& env);
// Opening a path (a dropped file, a recent file, the start-up path): save prompt, then Open.
void OpenPath(CommandEnv& env, const std::u16string& path);

void NewDocument(CommandEnv& env, int param);
void SaveDocument(CommandEnv& env, int param);
void OpenDocument(CommandEnv& env, int param);
void SaveDocumentAs(CommandEnv& env, int param);
void ImportFile(CommandEnv& env, int param);
void ExportFile(CommandEnv& env, int param);
void OpenStartupPath(CommandEnv& env, int param);
// OpenRecent0 and the items after it.
template <int index>
void OpenRecent(CommandEnv& env, int /*param*/) {
    if (index < static_cast<int>(env.session.recentFiles.size()))
        OpenPath(env, env.session.recentFiles[static_cast<std::size_t>(index)]);
}

void ConvertFormats(CommandEnv& env, int param);
void OpenFavorites(CommandEnv& env, int param);
void AddFavorite(CommandEnv& env, int param);
void ImportRouteOrTrack(CommandEnv& env, int param);

}  // namespace wayloom

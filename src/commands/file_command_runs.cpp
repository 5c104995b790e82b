// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/file_command_runs.h"

#include <filesystem>

#include "app/auto_save.h"
#include "app/file_commands.h"
#include "app/recent_files.h"
#include "base/private_files.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "commands/online_runs.h"
#include "commands/command_states.h"
#include "files/folder_conversion.h"
#include "files/path_import.h"
#include "formats/favorites_format.h"
#include "formats/file_access.h"
#include "online/tomtom_home_link.h"

namespace wayloom {

namespace {

Document& DocumentOf(CommandEnv& env) { return env.session.document; }

// The recent list keeps the path when "Recent File" is on; the session's listener hears of every
// file operation's end.
void AfterFileOperation(CommandEnv& env, FileOperation operation, const std::u16string& path, bool ok,
                        bool joinsRecentList) {
    Session& session = env.session;
    if (ok && joinsRecentList && session.document.options[Option::RecentFile]) {
        AddRecentFile(session.recentFiles, path, session.document.options.fileCount);
        session.events->recentListChanged();
    }
    session.events->fileOperationEnded(operation, path, ok);
}

// The folder of the document's file, when that file is there; else empty (the dialog's own choice).
std::u16string FolderOfDocumentFile(const Document& document) {
    if (document.filePath().empty() || !IsRegularFile(document.filePath())) return {};
    std::error_code failed;  // no current folder to resolve a relative path against
    const std::filesystem::path file = std::filesystem::absolute(ToUtf8(document.filePath()), failed);
    return failed ? std::u16string() : FromUtf8(file.lexically_normal().parent_path().string());
}

// Save As and Export propose the document's title in the folder of its file; Open and Import, which
// look for another file, propose no name and start in the folder last used. Either way the last
// folder used, then the home folder, stand in for a folder that is not there.
FileDialogRequest FileDialogRequestFor(const CommandSession& session, FileDialogOperation operation, FileKind kind) {
    const Document& document = session.document;
    const bool reading = operation == FileDialogOperation::Open || operation == FileDialogOperation::Import;
    FileDialogRequest request;
    request.operation = operation;
    if (!reading) request.proposedName = document.fileTitle();
    const std::u16string documentFolder = FolderOfDocumentFile(document);
    const std::u16string* const candidates[] = {reading ? &session.lastFileFolder : &documentFolder,
                                                 reading ? &documentFolder : &session.lastFileFolder};
    for (const std::u16string* folder : candidates) {
        std::error_code failed;
        if (folder->empty() || !std::filesystem::is_directory(ToUtf8(*folder), failed)) continue;
        request.initialFolder = *folder;
        break;
    }
    if (request.initialFolder.empty()) request.initialFolder = FromUtf8(HomeFolder());
    request.filterEntry = PreselectedFilterEntry(operation, kind);
    return request;
}

std::optional<FileDialogAnswer> AskFilePath(CommandEnv& env, FileDialogOperation operation, FileKind kind) {
    if (!env.fileDialogs) return std::nullopt;
    std::optional<FileDialogAnswer> answer = env.fileDialogs->askFilePath(FileDialogRequestFor(env.session, operation, kind));
    if (answer) env.session.lastFileFolder = FromUtf8(std::filesystem::path(ToUtf8(answer->path)).parent_path().string());
    return answer;
}

// Open, Save As, Import and Export: the file dialog, then the file routine; the path joins the recent list.
void RunFileDialog(CommandEnv& env, FileDialogOperation operation, CommandId command) {
    Document& document = DocumentOf(env);
    if (operation == FileDialogOperation::Open && document.modified() && !PromptToSave(env)) return;
    ModalCommand modal(env.session, command);
    const std::optional<FileDialogAnswer> answer = AskFilePath(env, operation, document.fileKind());
    if (!answer) return;
    const FileChoice choice = ChooseFile(operation, *answer);
    if (!ConfirmReplacingWrittenName(env.ui(), *answer, choice)) return;
    static constexpr FileOperation operations[] = {FileOperation::Open, FileOperation::Save, FileOperation::Import,
                                                   FileOperation::Export};
    const FileOperation fileOperation = operations[static_cast<int>(operation)];
    // The results of a check belong to the document an Open replaces; a cancelled Open keeps both.
    if (fileOperation == FileOperation::Open) env.session.checkRun.close();
    const bool ok = RunFileOperation(document, env.ui(), {fileOperation, choice.path, choice.kind}, AutomaticBasePointOf(env));
    AfterFileOperation(env, fileOperation, choice.path, ok, true);
}

std::u16string FavoritesFileIn(std::u16string folder) {
    if (folder.empty() || folder.back() != u'/') folder += u'/';
    return folder + std::u16string(FavoritesFileName);
}

}  // namespace

bool PromptToSave(CommandEnv& env) {
    return SavePrompt(env.session, env.ui(), [&env] { SaveDocument(env, 0); });
}

void OpenPath(CommandEnv& env, const std::u16string& path) {
    if (path.empty()) return;
    Document& document = DocumentOf(env);
    if (document.modified() && !PromptToSave(env)) return;
    env.session.checkRun.close();
    ModalCommand modal(env.session, CommandId::Open);
    const bool ok =
        RunFileOperation(document, env.ui(), {FileOperation::Open, path, OpenKindFromPath(path)}, AutomaticBasePointOf(env));
    AfterFileOperation(env, FileOperation::Open, path, ok, true);
}

// New: the untitled, empty itinerary.
void NewDocument(CommandEnv& env, int) {
    if (DocumentOf(env).modified() && !PromptToSave(env)) return;
    env.session.checkRun.close();
    ResetToUntitled(env.session);
    env.session.events->documentRenewed();
}

// Save: back to the document's file, or through Save As when it has none that can be written. A
// plain Save leaves the recent list alone.
void SaveDocument(CommandEnv& env, int) {
    Document& document = DocumentOf(env);
    switch (ChooseSaveRoute(env.session)) {
    case SaveRoute::InPlace: {
        ModalCommand modal(env.session, CommandId::Save);
        const std::u16string path = document.filePath();
        const bool ok = RunFileOperation(document, env.ui(), {FileOperation::Save, path, document.fileKind()});
        AfterFileOperation(env, FileOperation::Save, path, ok, false);
        break;
    }
    case SaveRoute::SaveAs: SaveDocumentAs(env, 0); break;
    case SaveRoute::Nothing: break;
    }
}

void OpenDocument(CommandEnv& env, int) { RunFileDialog(env, FileDialogOperation::Open, CommandId::Open); }
void SaveDocumentAs(CommandEnv& env, int) { RunFileDialog(env, FileDialogOperation::SaveAs, CommandId::SaveAs); }
void ImportFile(CommandEnv& env, int) { RunFileDialog(env, FileDialogOperation::Import, CommandId::Import); }
void ExportFile(CommandEnv& env, int) { RunFileDialog(env, FileDialogOperation::Export, CommandId::Export); }
void OpenStartupPath(CommandEnv& env, int) { OpenPath(env, env.session.startupPath); }

// ConvertFormats: every file of the chosen folder converted; the open document stays as it is.
void ConvertFormats(CommandEnv& env, int) {
    ModalCommand modal(env.session, CommandId::ConvertFormats);
    const std::optional<FolderBrowserChoice> chosen =
        env.folderBrowser->browseFolder(FolderBrowserKind::Conversion, env.session.conversionChoice);
    if (!chosen) return;
    env.session.conversionChoice = *chosen;
    ConvertFolder(DocumentOf(env), env.ui(), {chosen->folder, chosen->toItn, chosen->target});
}

// OpenFavorites: the device's MapSettings.cfg in the chosen folder becomes a new document, titled
// "Favorites" and without a path, so that Save asks for a file name. It joins no recent list.
void OpenFavorites(CommandEnv& env, int) {
    ModalCommand modal(env.session, CommandId::OpenFavorites);
    Document& document = DocumentOf(env);
    if (document.modified() && !PromptToSave(env)) return;
    const std::optional<FolderBrowserChoice> chosen =
        env.folderBrowser->browseFolder(FolderBrowserKind::Favorites, env.session.favoritesChoice);
    if (!chosen) return;
    env.session.favoritesChoice = *chosen;
    FileOperationRequest request{FileOperation::Open, FavoritesFileIn(chosen->folder), FileKind::Favorites};
    request.includeHomeAndRecent = chosen->includeHomeAndRecent;
    env.session.checkRun.close();
    const bool ok = RunFileOperation(document, env.ui(), request);
    AfterFileOperation(env, FileOperation::Open, request.path, ok, false);
}

// AddFavorite: the first selected entry goes to TomTom HOME by its link scheme (the command is enabled only
// while exactly one row with both coordinates is selected and the desktop has a handler).
void AddFavorite(CommandEnv& env, int) {
    const int row = DocumentOf(env).table.nextSelected(-1);
    if (row < 0) return;
    ModalCommand modal(env.session, CommandId::AddFavorite);
    env.desktop->openLink(TomTomHomeLink(DocumentOf(env), row));
}

// ImportRouteOrTrack: the open file dialog, the file's routes and tracks read, one chosen, and its
// entries appended as Import appends a file's rows.
void ImportRouteOrTrack(CommandEnv& env, int) {
    ModalCommand modal(env.session, CommandId::ImportRouteOrTrack);
    Document& document = DocumentOf(env);
    const std::optional<FileDialogAnswer> answer = AskFilePath(env, FileDialogOperation::Import, FileKind::Gpx);
    if (!answer) return;
    const std::u16string& path = answer->path;
    GpsPaths paths;
    if (const std::optional<TextId> failure = ReadPathFile(path, paths)) {
        ShowFileMessage(env.ui(), {*failure, path});
        AfterFileOperation(env, FileOperation::Import, path, false, false);
        return;
    }
    if (paths.paths.empty()) {
        ShowFileMessage(env.ui(), {TextId::PathImportNoPaths, path});
        return;
    }
    const std::optional<PathImportChoice> choice =
        env.pathImport->choosePath(paths.paths, ProposedTrackEntries(document), document.options[Option::MetricUnit]);
    if (!choice || choice->path >= paths.paths.size()) return;
    const bool imported = ImportPath(document, paths.paths[choice->path], static_cast<std::size_t>(choice->entries));
    if (imported && paths.pointsPassedOver > 0) {
        // Stays in the message pane instead of the "Listo" of the next tick.
        env.ui().showNote(
            FormatText(TextId::PathPointsPassedOver, {NumberText(static_cast<long long>(paths.pointsPassedOver))}));
        document.clearStatusReset();
    }
    // Unlike a file of entries, a file of routes and tracks does not join the recent list: opened
    // from there it would give no entry.
    AfterFileOperation(env, FileOperation::Import, path, imported, false);
}

}  // namespace wayloom

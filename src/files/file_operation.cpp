// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_operation.h"

#include <new>

#include "base/progress_reporter.h"
#include "files/export_losses.h"
#include "files/table_entries.h"
#include "formats/file_access.h"
#include "formats/file_formats.h"
#include "table/base_point.h"
#include "table/table_helpers.h"

namespace wayloom {

void ShowFileMessage(UiPort& ui, const FileMessage& message) {
    ui.showMessage(message.str(), message.icon, MessageButtons::Ok, MessageAnswer::Ok);
}

namespace {

// The file for a Save or Export, created beside the target; false when the operation ends here
// (its message, if any, already shown).
bool CreateSaveFile(UiPort& ui, const std::u16string& path, SaveFile& file) {
    while (IsReadOnlyFile(path)) {
        const std::u16string question = FormatText(TextId::FileReadOnlyRetry, {path});
        if (ui.showMessage(question, MessageIcon::Warning, MessageButtons::OkCancel, MessageAnswer::Cancel) !=
            MessageAnswer::Ok)
            return false;
        if (!ClearReadOnly(path)) {
            ShowFileMessage(ui, {TextId::FileCannotSave, path});
            return false;
        }
    }
    if (file.open(path)) return true;
    ShowFileMessage(ui, {TextId::FileCannotSave, path});
    return false;
}

// False when the file about to be replaced is the document's own and the user does not want it
// replaced: its name came from a recovery copy (the question names it), or it holds data the entries
// do not keep. The automatic save never replaces such a file.
bool MayReplaceOwnFile(const Document& document, UiPort& ui, const std::u16string& path) {
    if (path != document.filePath() || (!document.fileUnconfirmed() && !document.fileHoldsUnkeptData())) return true;
    if (document.autoSaving) return false;
    const auto yes = [&](const std::u16string& question) {
        return ui.showMessage(question, MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No) ==
               MessageAnswer::Yes;
    };
    if (document.fileUnconfirmed() && !yes(FormatText(TextId::RecoveredSaveQuestion, {path}))) return false;
    return !document.fileHoldsUnkeptData() || yes(std::u16string(Text(TextId::UnkeptDataSaveQuestion)));
}

bool WriteFile(Document& document, UiPort& ui, const FileOperationRequest& request, ProgressReporter& progress) {
    if (!MayReplaceOwnFile(document, ui, request.path)) return false;
    std::vector<int> written = RowsToWrite(document, request.operation == FileOperation::Export && !request.wholeTable);
    const ExportLosses losses = TableExportLosses(document, request.kind, written);
    // The automatic save writes no file that would lose more than the device's entries, and asks nothing.
    if (document.autoSaving && losses.any() && !losses.onlyBeyondLimit()) return false;
    if (!ConfirmExportLosses(ui, losses)) return false;
    SaveFile file;
    if (!CreateSaveFile(ui, request.path, file)) return false;
    TableEntrySource rows(document, std::move(written));
    WriteContext context(rows, file, progress);
    context.fileName = request.path;
    if (FileResult failure = WriteByKind(context, request.kind)) {
        ShowFileMessage(ui, *failure);
        return false;
    }
    if (std::optional<TextId> failure = file.commit()) {
        ShowFileMessage(ui, {*failure, request.path});
        return false;
    }
    progress.Report(100, 100);
    return true;
}

}  // namespace

void RefreshAfterRead(Document& document, bool open, const AutomaticBasePoint& automaticBasePoint) {
    if (document.showDistance()) {
        if (open) {
            document.setBaseRowInserted(false);
            if (automaticBasePoint) automaticBasePoint(document);
            SetBaseRow(document, 0);
        } else {
            SetBaseRow(document, document.baseRow());
        }
    }
    RenumberOrder(document);
    document.view()->fitColumnWidths(AllColumns, true, false);
}

void BeginImportStep(Document& document) {
    document.journal.BeginStep();
    document.table.selectAll(false);
    const int focused = document.table.focusedRow();
    if (focused >= 0) document.table.setFocused(focused, false);
}

void EndImport(Document& document, int rowsBefore) {
    EnsureRowVisible(document, document.table.nextSelected(-1));
    if (document.table.rowCount() != rowsBefore) {
        document.followJournal();
        document.mapPage()->refresh();
    }
    document.requestTitle();
}

namespace {

// What a read leaves for the end of the operation.
struct ReadOutcome {
    FileKind kind;                    // the kind the reader settled on
    int dropped = 0;                  // entries the duplicate check dropped
    bool onlyRoutesOrTracks = false;  // no entry, but route or track points (GPX, KML)
    bool unkeptData = false;          // the file holds more than the entries keep
};

bool ReadFile(Document& document, UiPort& ui, const FileOperationRequest& request, ProgressReporter& progress,
              const AutomaticBasePoint& automaticBasePoint, ReadOutcome& outcome) {
    GuardedBytes bytes;
    if (std::optional<TextId> failure = ReadWholeFile(request.path, request.kind, bytes)) {
        ShowFileMessage(ui, {*failure, request.path});
        return false;
    }
    const bool open = request.operation == FileOperation::Open;
    document.view()->setRedraw(false);
    std::optional<UndoJournal::Suspended> loading;  // loading records nothing
    if (open) {
        loading.emplace(document.journal);
        document.table.clear();
        document.journal.Reset();
        document.clearBase();
    } else {
        BeginImportStep(document);
    }
    TableEntrySink rows(document);
    ReadContext context(rows, ui, progress);
    context.checkName = document.options[Option::CheckName];
    context.fileName = request.path;
    context.kind = request.kind;
    context.importing = !open;
    context.includeHomeAndRecent = request.includeHomeAndRecent;
    const FileResult failure = ReadByKind(context, bytes.data());
    outcome.kind = context.kind;
    outcome.dropped = context.duplicates.dropped;
    outcome.onlyRoutesOrTracks = context.onlyRoutesOrTracks;
    outcome.unkeptData = context.unkeptData;
    if (!failure) progress.Report(100, 100);
    // A failed Import keeps the rows it read: they get their order numbers and distances too.
    if (!failure || !open) RefreshAfterRead(document, open, automaticBasePoint);
    document.view()->setRedraw(true);
    if (failure) {
        ShowFileMessage(ui, *failure);
        return false;
    }
    if (outcome.dropped > 0)
        ShowFileMessage(ui, {TextId::DuplicatesDropped, NumberText(outcome.dropped), MessageIcon::Information});
    return true;
}

void TakeDocument(Document& document, const FileOperationRequest& request, FileKind kind) {
    if (request.kind == FileKind::Favorites) {
        document.takeFile(std::u16string(), std::u16string(Text(TextId::FavoritesTitle)), FileKind::Itn);
        return;
    }
    // Both texts made before either changes, so that running out of memory leaves the old identity.
    std::u16string path = request.path;
    std::u16string title = FileTitleOf(request.path);
    document.takeFile(std::move(path), std::move(title), kind);
}

}  // namespace

std::u16string FileTitleOf(std::u16string_view path) {
    std::u16string_view name = FileNameOf(path);
    const std::size_t dot = name.find_last_of(u'.');
    return std::u16string(dot == std::u16string_view::npos ? name : name.substr(0, dot));
}

namespace {

// The wait cursor and progress display of an operation, ended also when memory runs out midway.
class ProgressScope {
public:
    explicit ProgressScope(UiPort& ui) : ui_(ui) { ui_.beginProgress(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    ~ProgressScope() { end(); }
    void end() {
        if (!ended_) ui_.endProgress();
        ended_ = true;
    }

private:
    UiPort& ui_;
    bool ended_ = false;
};

bool RunOperation(Document& document, UiPort& ui, const FileOperationRequest& request,
                  const AutomaticBasePoint& automaticBasePoint) {
    document.fileOperation = request.operation;
    ProgressScope progressScope(ui);
    ProgressReporter silent;
    ProgressReporter shown(ui, FileProgressText(document.fileOperation, request.kind));
    ProgressReporter& progress = document.autoSaving ? silent : shown;
    const int rowsBefore = document.table.rowCount();
    const bool writing = request.operation == FileOperation::Save || request.operation == FileOperation::Export;
    ReadOutcome read{request.kind};
    const bool ok = writing ? WriteFile(document, ui, request, progress)
                            : ReadFile(document, ui, request, progress, automaticBasePoint, read);
    progressScope.end();
    document.requestStatusReset();
    if (ok && read.onlyRoutesOrTracks) {
        // Stays in the message pane instead of the "Listo" of the next tick.
        ui.showNote(Text(request.onlyRoutesOrTracksNote));
        document.clearStatusReset();
    }
    switch (request.operation) {
    case FileOperation::Save:
        if (ok) {
            TakeDocument(document, request, request.kind);  // first: it may run out of memory
            document.markSaved();
            document.setFileHoldsUnkeptData(false);  // the file now holds exactly the entries
        }
        document.requestTitle();
        break;
    case FileOperation::Import:
        EndImport(document, rowsBefore);
        break;
    case FileOperation::Open:
        if (!ok) {
            document.clearModifiedAfterFailedOpen();
            break;
        }
        document.view()->setSortMark(0, -1);
        if (document.table.rowCount() > 0) {
            document.table.setSelected(0, true);
            document.table.setFocused(0, true);
        }
        // Entries dropped while loading: the rows never match the file until the next save.
        if (read.dropped > 0)
            document.markUnlikeFile();
        else
            document.markSaved();
        TakeDocument(document, request, read.kind);
        document.setFileHoldsUnkeptData(read.unkeptData && request.kind != FileKind::Favorites);
        document.requestTitle();
        break;
    case FileOperation::Export:
        break;
    }
    return ok;
}

}  // namespace

bool RunFileOperation(Document& document, UiPort& ui, const FileOperationRequest& request,
                      const AutomaticBasePoint& automaticBasePoint) {
    const int rowsBefore = document.table.rowCount();
    try {
        return RunOperation(document, ui, request, automaticBasePoint);
    } catch (const std::bad_alloc&) {
    }
    // Memory ran out somewhere in the operation; what it held is given back by now. The rows read so
    // far stay, as after a reader's failure, and the file on disk is as it was (SaveFile gives up its
    // temporary file). A failed Open gives way to a new document, as for any failure.
    document.view()->setRedraw(true);
    document.requestStatusReset();
    document.requestTitle();
    if (request.operation == FileOperation::Open) document.clearModifiedAfterFailedOpen();
    if (request.operation == FileOperation::Import && document.table.rowCount() != rowsBefore) {
        document.followJournal();
        document.mapPage()->refresh();
    }
    ShowFileMessage(ui, {TextId::FileNoMemory, request.path});
    return false;
}

}  // namespace wayloom

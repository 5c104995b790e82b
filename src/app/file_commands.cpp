// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_commands.h"

#include <vector>

#include "app/recent_files.h"
#include "formats/file_formats.h"

namespace wayloom {

namespace {

// The dialogs' entries, in the order of the table of formats.
std::vector<FileFilterEntry> MakeFilter(bool saving) {
    std::vector<FileFilterEntry> entries;
    for (const FileFormatRow& row : FileFormatRows()) {
        if (!saving) {
            if (row.openFilter) entries.push_back({*row.openFilter, row.extension, {row.format}});
            continue;
        }
        if (!row.write) continue;
        const std::span<const TextEncoding> encodings = EncodingsOf(row);
        for (std::size_t i = 0; i < encodings.size(); ++i)
            entries.push_back({row.saveFilters[i], row.extension, {row.format, encodings[i]}});
    }
    return entries;
}

const std::vector<FileFilterEntry> OpenFilter = MakeFilter(false);
const std::vector<FileFilterEntry> SaveFilter = MakeFilter(true);

bool IsSaving(FileDialogOperation operation) {
    return operation == FileDialogOperation::SaveAs || operation == FileDialogOperation::Export;
}

// itn, kml, gpx, gpi, csv, asc, poi or txt, without regard to case.
bool HasOpenableExtension(std::u16string_view path) {
    std::u16string extension(ExtensionOf(path));
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    for (const FileFilterEntry& entry : OpenFilter)
        if (entry.extension == extension) return true;
    return false;
}

}  // namespace

std::span<const FileFilterEntry> OpenFilterEntries() { return OpenFilter; }
std::span<const FileFilterEntry> SaveFilterEntries() { return SaveFilter; }

std::span<const FileFilterEntry> FilterEntries(FileDialogOperation operation) {
    return IsSaving(operation) ? SaveFilterEntries() : OpenFilterEntries();
}

std::u16string FilterPattern(const FileFilterEntry& entry) { return u"*." + std::u16string(entry.extension); }

std::u16string FilterLabel(const FileFilterEntry& entry) {
    return std::u16string(Text(entry.name)) + u" (" + FilterPattern(entry) + u')';
}

TextId DialogTitle(FileDialogOperation operation) {
    switch (operation) {
    case FileDialogOperation::Open: return TextId::DialogOpenTitle;
    case FileDialogOperation::SaveAs: return TextId::DialogSaveAsTitle;
    case FileDialogOperation::Import: return TextId::DialogImportTitle;
    case FileDialogOperation::Export: return TextId::DialogExportTitle;
    }
    return TextId::DialogOpenTitle;
}

int PreselectedFilterEntry(FileDialogOperation operation, FileKind kind) {
    const std::span<const FileFilterEntry> entries = FilterEntries(operation);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FileKind offered = entries[i].kind;
        // Open and Import offer a format by its extension: a GPX route document shows the GPX entry.
        if (IsSaving(operation) ? offered == kind : entries[i].extension == ExtensionOfKind(kind))
            return static_cast<int>(i) + 1;
    }
    return 1;  // the first entry, ITN, also for a kind the dialog does not offer (GPI in a save dialog)
}

TextEncoding FilterEntryEncoding(int saveEntry) {
    if (saveEntry < 1 || saveEntry > static_cast<int>(SaveFilter.size())) return TextEncoding::Ansi;
    return SaveFilter[static_cast<std::size_t>(saveEntry - 1)].kind.encoding;
}

FileChoice ChooseFile(FileDialogOperation operation, const FileDialogAnswer& answer) {
    if (!IsSaving(operation)) return {answer.path, OpenKindFromPath(answer.path)};
    SaveTarget target = SaveTargetFromPath(answer.path, FilterEntryEncoding(answer.filterEntry));
    // The chosen entry's format, when it writes files of the extension the name has ("GPX ruta").
    const std::span<const FileFilterEntry> entries = SaveFilterEntries();
    if (answer.filterEntry >= 1 && answer.filterEntry <= static_cast<int>(entries.size())) {
        const FileFilterEntry& chosen = entries[static_cast<std::size_t>(answer.filterEntry - 1)];
        if (chosen.extension == ExtensionOfKind(target.kind)) target.kind = chosen.kind;
    }
    return {std::move(target.path), target.kind};
}

bool ConfirmReplacingWrittenName(UiPort& ui, const FileDialogAnswer& answer, const FileChoice& choice) {
    if (choice.path == answer.path || !IsExistingFile(choice.path)) return true;
    return ui.showMessage(FormatText(TextId::ReplaceWrittenName, {FileNameOf(choice.path)}), MessageIcon::Warning,
                          MessageButtons::YesNo, MessageAnswer::No) == MessageAnswer::Yes;
}

bool SavePrompt(Session& session, UiPort& ui, const std::function<void()>& save) {
    const int rows = session.document.table.rowCount();
    if (rows == 0 || (rows == 1 && session.document.baseRowInserted())) {
        return ui.showMessage(FormatText(TextId::DiscardEmptyQuestion, {session.document.fileTitle()}),
                              MessageIcon::Question, MessageButtons::OkCancel,
                              MessageAnswer::Cancel) == MessageAnswer::Ok;
    }
    switch (ui.showMessage(FormatText(TextId::SaveChangesQuestion, {session.document.fileTitle()}), MessageIcon::Question,
                           MessageButtons::YesNoCancel, MessageAnswer::Yes)) {
    case MessageAnswer::No: return true;
    case MessageAnswer::Yes:
        save();
        return !session.document.modified();
    default: return false;
    }
}

std::u16string ComposeTitle(const Session& session) {
    std::u16string title = session.document.fileTitle();
    if (session.document.modified()) title += u'*';
    title += u" - ";
    title += Text(TextId::ProductName);
    return title;
}

std::optional<std::u16string> AcceptDroppedFiles(UiPort& ui, const std::vector<std::u16string>& paths) {
    if (paths.empty()) return std::nullopt;
    if (paths.size() > 1) {
        ui.showMessage(Text(TextId::DropSeveralFiles), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
        return std::nullopt;
    }
    if (!HasOpenableExtension(paths.front())) {
        ui.showMessage(FormatText(TextId::DropUnsupportedExtension, {FileNameOf(paths.front())}),
                       MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
        return std::nullopt;
    }
    return paths.front();
}

void ResetToUntitled(Session& session) {
    session.document.becomeUntitled();
    session.document.requestStatusReset();  // a note about the file that was shown goes with it
}

}  // namespace wayloom

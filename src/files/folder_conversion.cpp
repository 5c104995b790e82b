// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/folder_conversion.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "base/progress_reporter.h"
#include "base/text_codec.h"
#include "files/export_losses.h"
#include "files/table_entries.h"
#include "formats/file_access.h"
#include "formats/file_formats.h"

namespace wayloom {

namespace {

// The folder's names (no hidden ones, no folders) in name order; nullopt when the folder cannot be
// read. Other things than files stay in the list: the run passes them over with a word.
std::optional<std::vector<std::string>> ListFiles(const std::string& folder) {
    // Closed also when memory runs out while the names are collected.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        struct stat info;
        if (name[0] != '.' && !(stat((folder + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
            names.push_back(name);
        errno = 0;
    }
    if (errno != 0) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

// The kind a file is read as, or nullopt when the conversion passes over it.
std::optional<FileKind> SourceKind(std::u16string_view name, bool toItn) {
    const FileKind kind = OpenKindFromPath(name);
    if (!toItn) return kind == FileKind::Itn ? std::optional(kind) : std::nullopt;
    if (kind == FileKind::Itn) return std::nullopt;
    std::u16string extension(ExtensionOf(name));
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    // Anything not named reads as txt; only real txt files are converted.
    if (kind == FileKind::Txt && extension != u"txt") return std::nullopt;
    return kind;
}

enum class Step { Next, Skip, Stop };

// What to do when the output file exists.
Step AskOverwrite(UiPort& ui, const std::u16string& outputName, std::optional<SameFileAnswer>& remembered) {
    if (remembered == SameFileAnswer::NoToAll) return Step::Skip;
    if (remembered != SameFileAnswer::YesToAll) {
        remembered = ui.askSameFile(outputName);
        if (*remembered == SameFileAnswer::Cancel) return Step::Stop;
        if (*remembered == SameFileAnswer::No || *remembered == SameFileAnswer::NoToAll) return Step::Skip;
    }
    return Step::Next;
}

// Why an output name is passed over without a question: only a writable regular file is replaced.
// A link is never followed nor replaced, and a read-only file is not made writable: the user did not
// name them.
std::optional<TextId> OutputRefused(const std::u16string& path) {
    switch (NatureOf(path)) {
    case PathNature::Missing:
    case PathNature::WritableFile: return std::nullopt;
    case PathNature::ReadOnlyFile: return TextId::ConvertOutputReadOnly;
    case PathNature::Link: return TextId::ConvertOutputLink;
    case PathNature::NotAFile: return TextId::ConvertOutputNotAFile;
    }
    return TextId::ConvertOutputNotAFile;
}

// Whether a file whose output would change (losses) is written.
using MayWrite = std::function<bool(const ExportLosses& losses)>;

// Reads one file into the hidden document and writes it out unless `mayWrite` refuses what the
// output would change; the message when the run must stop. The device's limit plays no part: a
// conversion writes every entry without asking.
std::optional<FileMessage> ConvertFile(Document& hidden, UiPort& ui, const std::u16string& folder,
                                       const std::u16string& name, FileKind sourceKind,
                                       const std::u16string& outputName, FileKind targetKind, const MayWrite& mayWrite,
                                       bool& written, bool& refused) {
    ProgressReporter silent;
    GuardedBytes bytes;
    if (std::optional<TextId> failure = ReadWholeFile(folder + name, sourceKind, bytes))
        return FileMessage{*failure, name};
    hidden.table.clear();
    const UndoJournal::Suspended loading(hidden.journal);
    hidden.fileOperation = FileOperation::Open;
    hidden.takeFile(std::u16string(), std::u16string(), sourceKind);
    TableEntrySink rows(hidden);
    ReadContext reading(rows, ui, silent);
    reading.checkName = hidden.options[Option::CheckName];
    reading.fileName = name;
    reading.kind = sourceKind;
    reading.duplicates.answer = DuplicateAnswer::KeepAll;  // no duplicate questions while converting
    if (FileResult failure = ReadByKind(reading, bytes.data())) return failure;
    written = hidden.table.rowCount() > 0;
    if (!written) return std::nullopt;
    if (targetKind != FileKind::Itn) {
        const ExportLosses losses = TableExportLosses(hidden, targetKind, RowsToWrite(hidden, false));
        refused = losses.any() && !mayWrite(losses);
        written = !refused;
        if (refused) return std::nullopt;
    }

    SaveFile file;
    if (!file.open(folder + outputName, false)) return FileMessage{TextId::FileCannotSave, outputName};
    hidden.fileOperation = FileOperation::Save;
    hidden.takeFile(std::u16string(), std::u16string(), targetKind);
    TableEntrySource entries(hidden, RowsToWrite(hidden, false));
    WriteContext writing(entries, file, silent);
    writing.fileName = outputName;
    if (FileResult failure = WriteByKind(writing, targetKind)) return failure;
    if (std::optional<TextId> failure = file.commit()) return FileMessage{*failure, outputName};
    return std::nullopt;
}

}  // namespace

std::span<const ConversionTarget> ConversionTargets() {
    static const std::vector<ConversionTarget> targets = [] {
        std::vector<ConversionTarget> list;
        for (const FileFormatRow& row : FileFormatRows()) {
            if (!row.write || !row.conversionTargets) continue;
            const std::span<const TextEncoding> encodings = EncodingsOf(row);
            for (std::size_t i = 0; i < encodings.size(); ++i)
                list.push_back({(*row.conversionTargets)[i], {row.format, encodings[i]}});
        }
        return list;
    }();
    return targets;
}

FolderConversionResult ConvertFolder(Document& document, UiPort& ui, const FolderConversionRequest& request) {
    FolderConversionResult result;
    ui.beginProgress();  // the wait cursor; the files' own progress stays silent
    const FileKind targetKind = request.toItn ? FileKind::Itn
                                              : ConversionTargets()[static_cast<std::size_t>(std::clamp(
                                                    request.target, 0, int(ConversionTargets().size()) - 1))].kind;
    const std::u16string_view targetExtension = ExtensionOfKind(targetKind);

    FileMessage message{TextId::DiskStructureWrong, {}, MessageIcon::Information};
    bool showCount = false;
    std::u16string passedOver;  // a line for each file passed over without a question
    const bool autoSaving = document.autoSaving;
    std::u16string current;  // the file being converted (else the folder), for the memory message
    bool outOfMemory = false;
    try {
        current = request.folder;
        ui.showStatus(Text(TextId::ConvertingFiles));
        std::u16string folder = request.folder;
        if (folder.empty() || folder.back() != u'/') folder += u'/';
        if (const std::optional<std::vector<std::string>> names = ListFiles(ToUtf8(folder))) {
            // The hidden document: the document's options, coordinates in decimal form, no automatic save.
            document.autoSaving = true;
            Document hidden;
            hidden.options = document.options;
            hidden.options.set(Option::DmsFormat, false);
            std::optional<SameFileAnswer> remembered = request.existingOutputs;
            // The answer at the first file whose output would change, for it and every one after it.
            std::optional<bool> writeLossy;
            showCount = true;
            const auto passOver = [&](TextId why, const std::u16string& name, const std::u16string& output) {
                passedOver += u'\n';
                passedOver += FormatText(why, {name, output});
                ++result.passedOver;
            };
            for (const std::string& utf8Name : *names) {
                if (ui.pumpMessages(true)) {
                    result.cancelled = true;
                    break;
                }
                const std::u16string name = FromUtf8(utf8Name);
                const std::optional<FileKind> sourceKind = SourceKind(name, request.toItn);
                if (!sourceKind) continue;
                // Only regular files are read: a FIFO would wait for a writer for ever.
                if (!IsRegularFile(folder + name)) {
                    passOver(TextId::ConvertSourceNotAFile, name, {});
                    continue;
                }
                const std::u16string outputName = name.substr(0, name.size() - 3) + std::u16string(targetExtension);
                if (const std::optional<TextId> refused = OutputRefused(folder + outputName)) {
                    // A read-only output is kept as any existing one once every existing one is to be.
                    if (*refused != TextId::ConvertOutputReadOnly || remembered != SameFileAnswer::NoToAll)
                        passOver(*refused, name, outputName);
                    continue;
                }
                if (FileExists(folder + outputName)) {
                    const Step step = AskOverwrite(ui, outputName, remembered);
                    if (step == Step::Stop) {
                        result.cancelled = true;
                        break;
                    }
                    if (step == Step::Skip) continue;
                }
                ui.showStatus(FormatText(TextId::ConvertProgress, {NumberText(result.converted), name}));
                current = name;
                bool written = false, refused = false;
                const MayWrite mayWrite = [&](const ExportLosses& losses) {
                    if (!writeLossy) {
                        const std::u16string question =
                            FormatText(TextId::ConvertLossesQuestion, {name, ExportLossLines(losses)});
                        writeLossy = ui.showMessage(question, MessageIcon::Question, MessageButtons::YesNo,
                                                    MessageAnswer::No) == MessageAnswer::Yes;
                    }
                    return *writeLossy;
                };
                if (std::optional<FileMessage> failure = ConvertFile(hidden, ui, folder, name, *sourceKind, outputName,
                                                                     targetKind, mayWrite, written, refused)) {
                    message = *failure;
                    showCount = false;
                    result.failed = true;
                    break;
                }
                if (refused) passOver(TextId::ConvertSourceWouldChange, name, outputName);
                if (written) ++result.converted;
            }
        } else {
            result.failed = true;
        }
    } catch (const std::bad_alloc&) {
        outOfMemory = true;  // the message is made once the memory of the run is given back
    }
    document.autoSaving = autoSaving;
    if (outOfMemory) {
        message = {TextId::FileNoMemory, current};
        showCount = false;
        result.failed = true;
    }
    ui.endProgress();
    document.requestStatusReset();
    try {
        if (showCount) message = {TextId::ConvertedCount, NumberText(result.converted)};
        message.icon = MessageIcon::Information;
        std::u16string shown = message.str();
        if (!passedOver.empty()) {
            shown += u"\n\n";
            shown += Text(TextId::ConvertPassedOver);
            shown += passedOver;
        }
        ui.showMessage(shown, message.icon, MessageButtons::Ok, MessageAnswer::Ok);
    } catch (const std::bad_alloc&) {
        // Not even the closing message could be made: the memory message alone, which needs little.
        result.failed = true;
        ui.showMessage(Text(TextId::FileNoMemory).substr(0, Text(TextId::FileNoMemory).find(u"\n\n")),
                       MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
    }
    return result;
}

}  // namespace wayloom

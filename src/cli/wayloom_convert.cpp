// SPDX-License-Identifier: GPL-3.0-or-later
// wayloom-convert: the program's readers and writers on the command line, for converting many files
// and for tests. Messages the window would show in a box go to standard error.
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "base/ui_port.h"
#include "cli/convert_arguments.h"
#include "cli/standard_streams.h"
#include "formats/file_operation.h"
#include "formats/folder_conversion.h"
#include "formats/format_dispatch.h"
#include "model/file_kind.h"

namespace wayloom {
namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Messages and notes to standard error; the questions answered as a batch run needs.
class ConsoleUi final : public UiPort {
public:
    // prefix: put before every message (the folder of a folder conversion).
    ConsoleUi(SameFileAnswer sameFile, std::string prefix = {}) : sameFile_(sameFile), prefix_(std::move(prefix)) {}

    // Messages name the file at `path` as "-".
    void nameStandardInput(std::u16string path) { standardInput_ = std::move(path); }

    MessageAnswer showMessage(std::u16string_view text, MessageIcon, MessageButtons buttons,
                              MessageAnswer) override {
        if (buttons == MessageButtons::Ok) {
            print(text);
            return MessageAnswer::Ok;
        }
        // A read-only output is not replaced behind the user's back; other questions (the
        // 48-entry one) proceed.
        const std::u16string_view readOnly = Text(TextId::FileReadOnlyRetry);
        if (text.starts_with(readOnly.substr(0, readOnly.find(u'%')))) {
            print(text.substr(0, text.rfind(u"\n\n")));
            return MessageAnswer::Cancel;
        }
        return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    DuplicateAnswer askDuplicateName(std::u16string_view) override { return DuplicateAnswer::DropAll; }
    SameFileAnswer askSameFile(std::u16string_view) override { return sameFile_; }
    void showNote(std::u16string_view text) override { print(text); }

    void print(std::u16string_view text) const {
        std::u16string shown(text);
        if (!standardInput_.empty())
            for (std::size_t at = shown.find(standardInput_); at != std::u16string::npos;
                 at = shown.find(standardInput_, at + 1))
                shown.replace(at, standardInput_.size(), u"-");
        std::fprintf(stderr, "%s%s\n", prefix_.c_str(), ToUtf8(shown).c_str());
    }

private:
    SameFileAnswer sameFile_;
    std::string prefix_;
    std::u16string standardInput_;
};

FileKind InputKind(const std::u16string& path) {
    std::u16string name(FileNameOf(path));
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return name == u"mapsettings.cfg" ? FileKind::Favorites : OpenKindFromPath(path);
}

// Reads INPUT into the session as Open does; false when the read failed (its message printed).
bool Open(Session& session, ConsoleUi& ui, const ConvertArguments& arguments) {
    session.options.set(Option::CheckName, arguments.checkName);
    // No output shows the Distancia column, so its distances are not worked out.
    session.options.set(Option::ShowDistance, false);
    std::optional<StandardInputCopy> standardInput;
    std::u16string path = FromUtf8(arguments.input);
    if (arguments.input == StandardStream) {
        standardInput.emplace();
        if (!standardInput->ok()) {
            ui.print(FormatText(TextId::FileCannotRead, {u"-"}));
            return false;
        }
        path = standardInput->path();
        ui.nameStandardInput(path);
    }
    FileOperationRequest request{FileOperation::Open, path, arguments.from.value_or(InputKind(path))};
    request.includeHomeAndRecent = arguments.favoritesAll;
    return RunFileOperation(session, ui, request);
}

// Writes the itinerary to standard output as Save would write a file of the kind.
bool WriteStandardOutput(Session& session, ConsoleUi& ui, FileKind kind) {
    session.fileOperation = FileOperation::Save;
    ProgressReporter silent;
    StandardOutputSink sink;
    WriteContext context(session, sink, silent);
    context.fileName = u"-";
    context.rows = RowsToWrite(session, false);
    FileResult failure = WriteByKind(context, kind);
    if (!sink.finish() && !failure) failure = context.Failure(TextId::DiskWriteDenied);
    if (failure) ui.print(failure->str());
    return !failure;
}

bool Write(Session& session, ConsoleUi& ui, const ConvertArguments& arguments) {
    if (arguments.output == StandardStream)
        return WriteStandardOutput(session, ui, arguments.as.value_or(FileKind::Itn));
    SaveTarget target = SaveTargetFromPath(FromUtf8(arguments.output), arguments.encoding);
    if (arguments.as) target = {FromUtf8(arguments.output), *arguments.as};
    return RunFileOperation(session, ui, {FileOperation::Save, target.path, target.kind});
}

void Dump(const Session& session) {
    const WorkTable& table = session.table;
    std::string out;
    for (int row = 0; row < table.rowCount(); ++row) {
        out += ToUtf8(table.text(row, ColumnName));
        out += '\t';
        out += ToUtf8(table.text(row, ColumnLng));
        out += '\t';
        out += ToUtf8(table.text(row, ColumnLat));
        out += '\t';
        out += static_cast<char>('0' + table.mark(row));
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

int RunFolder(const ConvertArguments& arguments) {
    ConsoleUi ui(arguments.overwrite ? SameFileAnswer::YesToAll
                 : arguments.keep    ? SameFileAnswer::NoToAll
                                     : SameFileAnswer::Cancel,
                 arguments.folder + ": ");
    Session session;
    const FolderConversionRequest request{FromUtf8(arguments.folder), arguments.toItn, arguments.target};
    const FolderConversionResult result = ConvertFolder(session, ui, request);
    return result.failed || result.cancelled ? ExitFailed : ExitOk;
}

int Run(const ConvertArguments& arguments) {
    if (arguments.mode == ConvertMode::Folder) return RunFolder(arguments);
    ConsoleUi ui(SameFileAnswer::Cancel);
    Session session;
    if (arguments.mode == ConvertMode::Dump) {
        const bool ok = Open(session, ui, arguments);
        Dump(session);
        return ok ? ExitOk : ExitFailed;
    }
    if (!Open(session, ui, arguments)) return ExitFailed;
    return Write(session, ui, arguments) ? ExitOk : ExitFailed;
}

}  // namespace
}  // namespace wayloom

int main(int argc, char** argv) {
    using namespace wayloom;
    // A closed pipe on standard output is a failed write, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    const ParsedArguments parsed = ParseConvertArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "wayloom-convert: %s\n%s", parsed.error.c_str(), ConvertSynopsis);
        return ExitUsage;
    }
    switch (parsed.arguments.mode) {
    case ConvertMode::Help:
        std::printf("%s%s", ConvertSynopsis, ConvertDetails);
        return ExitOk;
    case ConvertMode::Version:
        std::printf("wayloom-convert %s\n", WAYLOOM_VERSION);
        return ExitOk;
    default: return Run(parsed.arguments);
    }
}

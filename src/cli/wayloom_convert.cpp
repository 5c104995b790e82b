// SPDX-License-Identifier: GPL-3.0-or-later
// wayloom-convert: the program's readers and writers on the command line, for converting many files
// and for tests. Messages the window would show in a box go to standard error.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "app/startup_values.h"
#include "base/private_files.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "base/ui_port.h"
#include "cli/convert_arguments.h"
#include "cli/curl_web_fetch.h"
#include "cli/standard_streams.h"
#include "commands/command_session.h"
#include "commands/online_runs.h"
#include "commands/trip_sheet_run.h"
#include "formats/file_access.h"
#include "files/export_losses.h"
#include "files/file_operation.h"
#include "files/itinerary_legs.h"
#include "files/folder_conversion.h"
#include "files/path_import.h"
#include "formats/file_formats.h"
#include "formats/gps_paths.h"
#include "formats/held_entries.h"
#include "formats/path_entries.h"
#include "formats/stream_conversion.h"
#include "formats/file_kind.h"

namespace wayloom {
namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

// Messages and notes to standard error; the questions answered as a batch run needs.
class ConsoleUi final : public UiPort {
public:
    // prefix: put before every message (the folder of a folder conversion).
    explicit ConsoleUi(std::string prefix = {}) : prefix_(std::move(prefix)) {}

    // Messages name the file at `path` as "-".
    void nameStandardInput(std::u16string path) { standardInput_ = std::move(path); }

    MessageAnswer showMessage(std::u16string_view text, MessageIcon, MessageButtons buttons,
                              MessageAnswer) override {
        if (buttons == MessageButtons::Ok) {
            print(text);
            return MessageAnswer::Ok;
        }
        // What a folder conversion's outputs would change: told, and the files converted.
        const std::u16string_view losses = Text(TextId::ConvertLossesQuestion);
        if (text.starts_with(losses.substr(0, losses.find(u'%')))) {
            print(text.substr(0, text.rfind(u"\n\n")));
            return MessageAnswer::Yes;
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
    // --overwrite and --keep answer before any question: without them an existing output stops the run.
    SameFileAnswer askSameFile(std::u16string_view) override { return SameFileAnswer::Cancel; }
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
    std::string prefix_;
    std::u16string standardInput_;
};

FileKind InputKind(const std::u16string& path) {
    std::u16string name(FileNameOf(path));
    for (char16_t& c : name)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return name == u"mapsettings.cfg" ? FileKind::Favorites : OpenKindFromPath(path);
}

// INPUT's path, standard input copied to `copy` for "-"; empty when that copy failed (its message
// printed).
std::u16string InputPath(ConsoleUi& ui, const ConvertArguments& arguments, std::optional<StandardInputCopy>& copy) {
    if (arguments.input != StandardStream) return FromUtf8(arguments.input);
    copy.emplace();
    if (!copy->failure().empty()) {
        ui.print(copy->failure());
        return {};
    }
    ui.nameStandardInput(copy->path());
    return copy->path();
}

// Reads INPUT into the session as Open does; false when the read failed (its message printed).
bool Open(Session& session, ConsoleUi& ui, const ConvertArguments& arguments) {
    session.document.options.set(Option::CheckName, arguments.checkName);
    // No output shows the Distancia column, so its distances are not worked out.
    session.document.options.set(Option::ShowDistance, false);
    std::optional<StandardInputCopy> standardInput;
    const std::u16string path = InputPath(ui, arguments, standardInput);
    if (path.empty()) return false;
    FileOperationRequest request{FileOperation::Open, path, arguments.from.value_or(InputKind(path))};
    request.includeHomeAndRecent = arguments.favoritesAll;
    request.onlyRoutesOrTracksNote = TextId::OnlyRoutesOrTracksConvert;
    return RunFileOperation(session.document, ui, request);
}

// The entries of the routes or tracks of the file at `path` (GPX or KML, read whole), as --take
// asks, with a note for points passed over and for a file without any; false when the read failed
// (its message printed).
bool TakePaths(ConsoleUi& ui, const ConvertArguments& arguments, const std::u16string& path, HeldEntries& entries) {
    const FileKind kind = arguments.from.value_or(InputKind(path));
    GpsPaths paths;
    if (const std::optional<TextId> failure = ReadPathFile(path, kind, paths)) {
        ShowFileMessage(ui, {*failure, path});
        return false;
    }
    const bool routes = arguments.take == PathTake::Routes;
    if (routes) AppendEveryRoute(paths.paths, entries);
    else if (const std::optional<GpsPath> track = JoinedTracks(paths.paths))
        AppendTrackEntries(*track, arguments.trackEntries, entries);
    if (paths.pointsPassedOver > 0)
        ui.showNote(FormatText(TextId::PathPointsPassedOver, {NumberText(static_cast<long long>(paths.pointsPassedOver))}));
    if (entries.entries.empty()) ui.showNote(Text(routes ? TextId::NoRoutePoints : TextId::NoTrackPoints));
    return true;
}

// The routes or tracks of INPUT written to `out`, the outcome told as the streamed conversion tells it.
StreamOutcome ConvertPaths(ConsoleUi& ui, const ConvertArguments& arguments, const std::u16string& path,
                           const Options& options, const SaveTarget& target, ByteSink& out, ExportLossTally& losses) {
    StreamOutcome outcome;
    HeldEntries entries(DisplayOf(options));
    if (!TakePaths(ui, arguments, path, entries)) {
        outcome.readFailure = FileMessage{};  // already shown
        return outcome;
    }
    if (losses.mayChange())
        for (const ListedEntry& entry : entries.entries) losses.add(entry.name);
    ProgressReporter silent;
    WriteContext writing(entries, out, silent);
    writing.fileName = target.path;
    outcome.writeFailure = WriteByKind(writing, target.kind);
    return outcome;
}

// Whether OUTPUT is the very file INPUT reads: the same device and inode, links followed, however
// either is spelled. "-" as INPUT is the file standard input is redirected from, if it is one.
bool OutputIsInput(const std::string& input, const std::u16string& output) {
    struct stat in, out;
    if (stat(ToUtf8(output).c_str(), &out) != 0) return false;
    const int got = input == StandardStream ? fstat(STDIN_FILENO, &in) : stat(input.c_str(), &in);
    return got == 0 && S_ISREG(in.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

// Bytes nobody keeps: the output of a conversion whose OUTPUT is known to fail, run for the read's
// own messages.
class DiscardSink final : public ByteSink {
public:
    bool write(std::string_view) override { return true; }
    bool rewriteAsUtf8(std::string_view) override { return true; }
};

// INPUT to OUTPUT as Open followed by Save would convert it, the reader's entries streamed to the
// writer. The messages come in the order the two operations give them: the read's first, then the
// output's.
bool Convert(ConsoleUi& ui, const ConvertArguments& arguments) {
    std::optional<StandardInputCopy> standardInput;
    const std::u16string path = InputPath(ui, arguments, standardInput);
    if (path.empty()) return false;
    const Session session;  // the options a new document has
    Options options = session.document.options;
    options.set(Option::CheckName, arguments.checkName);
    StreamConversion conversion{path, arguments.from.value_or(InputKind(path)), arguments.favoritesAll};

    const bool toStandardOutput = arguments.output == StandardStream;
    SaveTarget target{u"-", arguments.as.value_or(FileKind::Itn)};
    if (!toStandardOutput) {
        target = SaveTargetFromPath(FromUtf8(arguments.output), arguments.encoding);
        if (arguments.as) target = {FromUtf8(arguments.output), *arguments.as};
    }
    conversion.outputKind = target.kind;
    conversion.outputName = target.path;
    // What the output cannot hold, told once it is written.
    ExportLossTally losses(target.kind, arguments.limit);
    if (losses.mayChange())
        conversion.written = [&losses](const EntryView& entry) {
            losses.add(losses.wantsName() ? entry.name : std::u16string_view());
        };
    const bool streamed = arguments.take == PathTake::Waypoints;
    // Written over its input, a file keeps only what the reading kept: with --take, never the rest.
    const bool sameFile = !toStandardOutput && OutputIsInput(arguments.input, target.path);
    if (sameFile && !streamed) {
        ShowFileMessage(ui, {TextId::ConvertOutputIsInputTake, target.path});
        return false;
    }
    std::optional<StandardOutputSpool> spool;
    if (toStandardOutput) spool.emplace();
    SaveFile file;
    DiscardSink discard;
    const bool readOnly = !toStandardOutput && IsReadOnlyFile(target.path);
    const bool created = toStandardOutput ? spool->created() : !readOnly && file.open(target.path);
    ByteSink& out = !created          ? static_cast<ByteSink&>(discard)
                   : toStandardOutput ? static_cast<ByteSink&>(*spool)
                                      : static_cast<ByteSink&>(file);

    const StreamOutcome outcome = streamed ? ConvertStreaming(conversion, options, ui, out)
                                           : ConvertPaths(ui, arguments, path, options, target, out, losses);
    if (outcome.readFailure) {
        if (streamed) ShowFileMessage(ui, *outcome.readFailure);
        return false;
    }
    if (outcome.dropped > 0)
        ShowFileMessage(ui, {TextId::DuplicatesDropped, NumberText(outcome.dropped), MessageIcon::Information});
    if (outcome.onlyRoutesOrTracks) ui.showNote(Text(TextId::OnlyRoutesOrTracksConvert));
    if (sameFile && outcome.unkeptData) {
        ShowFileMessage(ui, {TextId::ConvertOutputIsInputUnkept, target.path});
        return false;  // the file written beside it is removed, the input left as it was
    }
    if (readOnly) {
        // Asked as Save asks; the console answers Cancel and the output is not replaced.
        ui.showMessage(FormatText(TextId::FileReadOnlyRetry, {target.path}), MessageIcon::Warning,
                       MessageButtons::OkCancel, MessageAnswer::Cancel);
        return false;
    }
    if (!created) {
        ShowFileMessage(ui, toStandardOutput ? FileMessage{TextId::StandardOutputNoSpool, FromUtf8(TemporaryRoot())}
                                             : FileMessage{TextId::FileCannotSave, target.path});
        return false;
    }
    if (outcome.writeFailure) {
        ShowFileMessage(ui, *outcome.writeFailure);
        return false;
    }
    if (toStandardOutput) {
        if (!spool->copyOut()) {
            ShowFileMessage(ui, {TextId::DiskWriteDenied, u"-"});
            return false;
        }
    } else if (std::optional<TextId> failure = file.commit()) {
        ShowFileMessage(ui, {*failure, target.path});
        return false;
    }
    if (losses.losses().any())
        ui.print(FormatText(TextId::ExportLossesWritten, {ExportLossLines(losses.losses()), target.path}));
    return true;
}

// --split: INPUT read as Open reads it, written as legs of at most --limit entries named after
// OUTPUT's stem, into OUTPUT's folder; existing legs are replaced, as OUTPUT is.
bool Split(ConsoleUi& ui, const ConvertArguments& arguments) {
    Session session;
    session.document.options.deviceLimit = arguments.limit;
    if (!Open(session, ui, arguments)) return false;
    const std::filesystem::path output(arguments.output);
    const std::filesystem::path folder = output.has_parent_path() ? output.parent_path() : std::filesystem::path(".");
    const LegsResult result = WriteLegs(session.document, ui,
                                        {FromUtf8(folder.string()), FromUtf8(output.stem().string()),
                                         SameFileAnswer::YesToAll});
    return !result.failed && !result.cancelled;
}

// Prints `count` rows, row `row` given by `entry`, as --dump shows them.
void Dump(int count, const std::function<EntryView(int)>& entry) {
    std::string out;
    for (int row = 0; row < count; ++row) {
        const EntryView view = entry(row);
        out += ToUtf8(view.name);
        out += '\t';
        out += ToUtf8(view.lng);
        out += '\t';
        out += ToUtf8(view.lat);
        out += '\t';
        out += static_cast<char>('0' + view.mark);
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}

// --dump: the rows Open gives, or with --take the routes' or tracks' entries.
bool RunDump(ConsoleUi& ui, const ConvertArguments& arguments) {
    Session session;
    if (arguments.take == PathTake::Waypoints) {
        const bool ok = Open(session, ui, arguments);
        const WorkTable& table = session.document.table;
        std::u16string name, lng, lat;  // the row's texts, which the view points into
        Dump(table.rowCount(), [&](int row) {
            name = table.text(row, ColumnName);
            lng = table.text(row, ColumnLng);
            lat = table.text(row, ColumnLat);
            return EntryView{name, lng, lat, table.mark(row)};
        });
        return ok;
    }
    std::optional<StandardInputCopy> standardInput;
    const std::u16string path = InputPath(ui, arguments, standardInput);
    HeldEntries entries(DisplayOf(session.document.options));
    if (path.empty() || !TakePaths(ui, arguments, path, entries)) return false;
    Dump(static_cast<int>(entries.entries.size()), [&](int row) {
        const ListedEntry& entry = entries.entries[static_cast<std::size_t>(row)];
        return EntryView{entry.name, entry.lng, entry.lat, entry.mark};
    });
    return true;
}

// The next full hour on the local clock.
ClockTime NextFullHour() {
    const std::time_t now = std::time(nullptr) + 3600;
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, 0};
}

// The program's profile: its portable one beside its executable, which is the converter's neighbour,
// else the user's.
std::string ProgramProfile() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return ProgramProfilePath(error ? std::string() : (self.parent_path() / "wayloom").string());
}

// The web of the trip sheet's legs.
class ConsoleOnline final : public OnlinePort {
public:
    WebFetch& web() override { return web_; }

private:
    CurlWebFetch web_;
};

// The legs' road figures from the routing host the profile names, asked as the window asks them;
// none asked (every leg estimated) without such a host.
RouteLegs AskRoadLegs(CommandSession& session, const SettingsProfile& profile, const std::vector<TripStop>& stops) {
    // The built-in host is the public demo server, meant for the window's occasional use, not for
    // scripts: only a host the user chose is asked.
    if (ReadRoutingHost(profile).empty()) return {};
    session.online.services = ReadServiceSettings(profile).online;
    ConsoleOnline online;
    CommandEnv env(session);
    env.online = &online;
    return AskTripLegs(env, stops);
}

// --sheet: the trip sheet of the rows Open gives as CSV on standard output, the notes on standard error.
// The program's profile gives the units and the routing host (none asked with --offline); a profile
// that is not one stops the sheet (its message printed), as the program will not start on it either.
bool RunSheet(ConsoleUi& ui, const ConvertArguments& arguments) {
    const std::string path = ProgramProfile();
    if (const std::optional<std::u16string> problem = ProfileProblem(path)) {
        ui.print(*problem);
        return false;
    }
    const SettingsProfile profile(path);
    CommandSession session;
    session.document.options.set(Option::MetricUnit, ReadOption(profile, Option::MetricUnit));
    session.document.attachPorts({.ui = &ui});
    if (!Open(session, ui, arguments)) return false;
    const std::vector<TripStop> stops = TripStops(session.document);
    const RouteLegs legs = arguments.offline ? RouteLegs{} : AskRoadLegs(session, profile, stops);
    const TripSheet sheet = ComputeTripSheet(stops, legs.legs,
                                             {.departure = arguments.depart.value_or(NextFullHour()),
                                              .destinationStop = arguments.stop,
                                              .speedKmh = arguments.speed,
                                              .metric = session.document.options[Option::MetricUnit]});
    const std::string csv = TripSheetCsv(sheet);
    const bool written = std::fwrite(csv.data(), 1, csv.size(), stdout) == csv.size() && std::fflush(stdout) == 0;
    if (!written) {
        ShowFileMessage(ui, {TextId::DiskWriteDenied, u"-"});
        return false;
    }
    for (const std::u16string& note : TripSheetNotes(sheet, legs)) ui.showNote(note);
    return true;
}

int RunFolder(const ConvertArguments& arguments) {
    ConsoleUi ui(arguments.folder + ": ");
    Session session;
    FolderConversionRequest request{FromUtf8(arguments.folder), arguments.toItn, arguments.target};
    if (arguments.overwrite) request.existingOutputs = SameFileAnswer::YesToAll;
    if (arguments.keep) request.existingOutputs = SameFileAnswer::NoToAll;
    const FolderConversionResult result = ConvertFolder(session.document, ui, request);
    // Files passed over (links, special outputs, read-only ones but with --keep, sources that are no
    // files) were not converted although nobody said so: a script learns it from the status too.
    return result.failed || result.cancelled || result.passedOver > 0 ? ExitFailed : ExitOk;
}

int RunMode(const ConvertArguments& arguments) {
    if (arguments.mode == ConvertMode::Folder) return RunFolder(arguments);
    ConsoleUi ui;
    if (arguments.mode == ConvertMode::Dump) return RunDump(ui, arguments) ? ExitOk : ExitFailed;
    if (arguments.mode == ConvertMode::Sheet) return RunSheet(ui, arguments) ? ExitOk : ExitFailed;
    if (arguments.split) return Split(ui, arguments) ? ExitOk : ExitFailed;
    return Convert(ui, arguments) ? ExitOk : ExitFailed;
}

// The routines catch a lack of memory in their reads and writes; one anywhere else (the table of a
// dump, the arguments' texts) ends the program with the same message, not an abort.
int Run(const ConvertArguments& arguments) {
    try {
        return RunMode(arguments);
    } catch (const std::bad_alloc&) {
    }
    const std::string& file = arguments.mode == ConvertMode::Folder ? arguments.folder : arguments.input;
    std::fprintf(stderr, "%s\n", ToUtf8(FormatText(TextId::FileNoMemory, {FromUtf8(file)})).c_str());
    return ExitFailed;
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

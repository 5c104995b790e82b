// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "app/startup_values.h"
#include "base/private_files.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "ui/batch/batch_runner.h"
#include "ui/batch/script_file.h"
#include "ui/commands/command_bars.h"
#include "ui/exchange/exchange_link.h"
#include "ui/map/map_pane.h"
#include "ui/map/map_web_profile.h"
#include "ui/online/online_dialogs.h"
#include "ui/online/trip_sheet_part.h"
#include "ui/online/version_notice.h"
#include "ui/qt_text.h"
#include "ui/window/main_window.h"
#include "ui/window/qt_translations.h"
#include "ui/window/window_start.h"

namespace wayloom {

namespace {

constexpr char16_t Company[] = u"Wayloom developers";

constexpr char UsageText[] =
    "Usage:\n"
    "  wayloom [PATH]\n"
    "  wayloom --batch SCRIPT [--profile INI]\n"
    "  wayloom --help | --version\n";

constexpr char HelpText[] =
    "\n"
    "Opens the itinerary at PATH (itn, kml, gpx, gpi, csv, asc, poi, or anything else as tab-separated\n"
    "text) in the window. A name with blanks may be given unquoted; a path that cannot be opened\n"
    "starts an empty window and the reason is printed on standard error.\n"
    "\n"
    "  --batch SCRIPT   run the commands of SCRIPT on a window that is never shown and print what\n"
    "                   happens (no display needed); see docs/batch.md or the wayloom(1) man page\n"
    "  --profile INI    with --batch: read the settings from INI (it is never written)\n"
    "  --help           print this help\n"
    "  --version        print the version\n"
    "\n"
    "Exit status: 0 after a normal run, 1 when the window cannot start, the profile is not a readable\n"
    "file or a batch line failed, 2 for a usage error.\n";

int Usage() {
    std::cerr << UsageText;
    return 2;
}

// The path given at start, or a refused command line (exit status 2).
std::optional<std::u16string> StartupPath() {
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    std::vector<std::u16string> words;
    for (const QString& argument : arguments) words.push_back(ToU16(argument));
    const StartupCommandLine line = ReadStartupCommandLine(
        words, [](const std::u16string& path) { return PathStateOf(path) != PathState::Missing; });
    switch (line.refusal) {
    case StartupRefusal::UnknownOption: std::cerr << "wayloom: unknown option: " << ToUtf8(line.option) << '\n'; break;
    case StartupRefusal::SeveralPaths: std::cerr << "wayloom: one path at most\n"; break;
    case StartupRefusal::None: break;
    }
    if (line.refusal != StartupRefusal::None) return std::nullopt;
    // The window still starts, empty, as it does for any path it cannot open.
    const char* reason = nullptr;
    if (!line.path.empty()) {
        switch (PathStateOf(line.path)) {
        case PathState::Missing: reason = "no such file"; break;
        case PathState::Folder: reason = "is a folder"; break;
        case PathState::Unreadable: reason = "cannot be read"; break;
        case PathState::File: break;
        }
    }
    if (reason) std::cerr << "wayloom: " << ToUtf8(line.path) << ": " << reason << '\n';
    return line.path;
}

// A portable copy's profile beside the executable, else the user's configuration folder.
std::string ProfilePath() {
    const std::string path = ProgramProfilePath(QCoreApplication::applicationFilePath().toStdString());
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    return path;
}

// A profile that is there but is not one (a folder, a FIFO, a device, an unreadable or huge file)
// ends the run rather than giving way to the defaults unseen.
bool ProfileUsable(const std::string& path) {
    const std::optional<std::u16string> problem = ProfileProblem(path);
    if (problem) std::cerr << "wayloom: " << ToUtf8(*problem) << '\n';
    return !problem;
}

int RunBatchMode(int argc, char** argv) {
    std::string script;
    std::string profilePath;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--profile" && i + 1 < argc) profilePath = argv[++i];
        else if (script.empty() && arg.rfind("--", 0) != 0) script = arg;
        else return Usage();
    }
    if (script.empty()) return Usage();
    if (!profilePath.empty() && !ProfileUsable(profilePath)) return 1;
    // No display is needed: the window is built but never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareWebEngine(qgetenv("QT_QPA_PLATFORM") == "offscreen");
    QApplication app(argc, argv);
    InstallQtSpanish(app);
    std::unique_ptr<SettingsProfile> profile;
    if (!profilePath.empty()) profile = std::make_unique<SettingsProfile>(profilePath);
    return RunBatch(script, profile.get(), std::cout, std::cerr);
}

// Without a display no window can be made; Qt would abort with its own words, so say ours.
bool DisplayAvailable() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int RunWindow(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::cerr << ToUtf8(Text(TextId::StartupFailWindows)) << '\n';
        return 1;
    }
    PrepareWebEngine(qgetenv("QT_QPA_PLATFORM") == "offscreen");
    QApplication app(argc, argv);
    const std::optional<std::u16string> startupPath = StartupPath();
    if (!startupPath) return Usage();
    InstallQtSpanish(app);
    QApplication::setApplicationName(ToQString(Text(TextId::ProductName)));
    QApplication::setApplicationVersion(QStringLiteral(WAYLOOM_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/wayloom.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("wayloom"));  // Wayland takes the icon from there

    const std::string profilePath = ProfilePath();
    if (!ProfileUsable(profilePath)) return 1;
    SettingsProfile profile(profilePath);
    WriteProfileSection(profile, FromUtf8(WAYLOOM_VERSION), Company, Text(TextId::CreditWrittenBy),
                        Text(TextId::CreditTranslatedBy));

    const WindowPlacement placement = StartPlacement(profile);

    CommandSession session;
    MainWindow window(session, &profile, MainWindowPorts{});
    AttachParts(window, &profile, &profile, nullptr);
    window.start(*startupPath, PrivateStateFolder());
    // A newer version, looked for on its own thread; the window owns it.
    (new VersionNotice(window, [&window] { window.runCommand(CommandId::HelpProduct); }, profile,
                       ReadServiceSettings(profile).online.versionFile, ProgramVersionText()))
        ->start();
    ShowAtStart(window, placement, session.document.options[Option::FadeWindow]);
    return QApplication::exec();
}

}  // namespace

Parts AttachParts(MainWindow& window, SettingsProfile* profile, SettingsProfile* written, DialogScript* script) {
    auto* bars = new CommandBars(window, written, script);  // menus, toolbar, keys, settings dialogs
    auto* map = new MapPane(window, profile, *bars);     // the map and Google Earth
    auto* exchange = new ExchangeLink(window);           // other copies and the sibling editor
    CommandEnv& env = window.env();
    env.profile = profile;
    env.written = written;
    ReadOnlineSettings(env);
    // The web and the dialogs of the address lookup, Auto Ruta, QuickGPSfix and "Mi ITN Base".
    env.online = new OnlineDialogs(window, window.ui(), window.session().document.options, script);
    // "Hoja de ruta...": the sheet beside the window, its legs and arrivals shown on the map.
    auto* sheet = new TripSheetPart(window);
    QObject::connect(sheet, &TripSheetPart::legChosen, map, &MapPane::showLeg);
    QObject::connect(sheet, &TripSheetPart::arrivalsChanged, map, &MapPane::setArrivalTimes);
    return {*bars, *map, *exchange};
}

int RunBatch(const std::string& scriptPath, SettingsProfile* profile, std::ostream& out, std::ostream& err) {
    const ScriptFile script = ReadScriptFile(scriptPath);
    if (!script.refusal.empty()) return RefuseScript(scriptPath, script, out, err);
    BatchSession batch(profile, out);
    MainWindowPorts ports;
    ports.ui = &batch.user();
    ports.fileDialogs = &batch.user();
    ports.dialogScript = &batch.dialogs();
    ports.scripted = true;
    MainWindow window(batch.session(), nullptr, ports);
    const Parts parts = AttachParts(window, profile, nullptr, &batch.dialogs());
    window.start();
    return batch.run(script.lines, scriptPath, window, parts.bars, parts.map, parts.exchange, err);
}

int RunWayloom(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--batch") return RunBatchMode(argc, argv);
    if (argc == 2 && (first == "--help" || first == "-h")) {
        std::cout << UsageText << HelpText;
        return 0;
    }
    if (argc == 2 && first == "--version") {
        std::cout << "wayloom " WAYLOOM_VERSION "\n";
        return 0;
    }
    return RunWindow(argc, argv);
}

}  // namespace wayloom

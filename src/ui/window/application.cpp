/*
 * Starts the program in one of two modes, chosen by the first argument. `--batch` runs a script
 * without showing a window, `--help` or `-h` prints the usage, and anything else opens the main
 * window. Window start-up first checks for a display and names the application. It then opens the
 * settings profile at a portable or per-user path, writes its section, and restores the stored
 * placement within the primary screen's available area. Finally it builds the session, the main
 * window and the command bars and runs the event loop. The exit code is 2 for bad usage, 1 without
 * a display, and otherwise what the batch run or the event loop returns.
 */
#include "ui/window/application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/session.h"
#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "app/startup_values.h"
#include "base/string_table.h"
#include "ui/batch/batch_runner.h"
#include "ui/commands/command_bars.h"
#include "ui/dialogs/dialog_effects.h"
#include "ui/window/main_window.h"
#include "ui/window/qt_translations.h"
#include "ui/qt_text.h"
#include "base/text_codec.h"

namespace wayloom {

namespace {

constexpr char16_t Company[] = u"Wayloom developers";

constexpr char UsageText[] =
    "usage: wayloom [PATH]\n"
    "       wayloom --batch SCRIPT [--profile INI]\n";

int Usage() {
    // Usage errors go to standard error and exit with 2, unlike the help request.
    std::cerr << UsageText;
    return 2;
}

// A portable copy's profile beside the executable, else the user's configuration folder.
std::string ProfilePath() {
    const std::string portable = PortableProfilePath(QCoreApplication::applicationFilePath().toStdString());
    const std::string path = ChooseProfilePath(portable, QFileInfo::exists(QString::fromStdString(portable)),
                                               std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // The profile's folder is created before the profile is opened there.
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    return path;
}

int RunBatchMode(int argc, char** argv) {
    std::string script;
    std::string profilePath;
    // Index 2 skips the program and `--batch`. The first argument not starting with "--" is the
    // script, and `--profile` takes the next argument. A second script, any other option, or a
    // `--profile` with nothing after it is a usage error.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--profile" && i + 1 < argc) profilePath = argv[++i];
        else if (script.empty() && arg.rfind("--", 0) != 0) script = arg;
        else return Usage();
    }
    if (script.empty()) return Usage();
    // No display is needed: the window is built but never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallQtSpanish(app);
    std::unique_ptr<SettingsProfile> profile;
    if (!profilePath.empty()) profile = std::make_unique<SettingsProfile>(profilePath);
    return RunBatch(script, profile.get(), std::cout);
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
    QApplication app(argc, argv);
    InstallQtSpanish(app);
    QApplication::setApplicationName(ToQString(Text(TextId::ProductName)));
    QApplication::setApplicationVersion(QStringLiteral(WAYLOOM_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/wayloom.svg")));
    QGuiApplication::setDesktopFileName(QStringLiteral("wayloom"));  // Wayland takes the icon from there

    SettingsProfile profile(ProfilePath());
    WriteProfileSection(profile, FromUtf8(WAYLOOM_VERSION), Company, Text(TextId::CreditWrittenBy),
                        Text(TextId::CreditTranslatedBy));

    // The command line as one text: the arguments joined by blanks, quotes as the shell left them.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    const std::u16string startupPath = StartupPathFromCommandLine(ToU16(arguments.join(QLatin1Char(' '))));

    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1024, 768);
    const WindowPlacement placement = RestorePlacement(
        ReadStoredPlacement(profile), {area.left(), area.top(), area.right() + 1, area.bottom() + 1}, ShowNormal);

    Session session;
    MainWindow window(session, &profile, {}, startupPath);
    new CommandBars(window, &profile);  // menus, toolbar, keys, settings dialogs; the window owns it
    window.setGeometry(placement.x, placement.y, placement.width, placement.height);
    FadeIn(window, WindowAlpha, session.options[Option::FadeWindow]);
    // Opacity is set to full before the window is shown, whatever FadeIn left it at.
    window.setWindowOpacity(1.0);
    if (placement.show == ShowMaximized) window.showMaximized();
    else window.show();
    return QApplication::exec();
}

}  // namespace

int RunWayloom(int argc, char** argv) {
    // Only the first argument selects a mode; a path or any other first argument opens the window.
    if (argc > 1 && std::string(argv[1]) == "--batch") return RunBatchMode(argc, argv);
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << UsageText;
        return 0;
    }
    return RunWindow(argc, argv);
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane with a large itinerary in QtWebEngine, its window shown: the time from "Google Maps"
// to every marker drawn, for the first show (the browser starts) and a second one, and from an edit
// to the refreshed list drawn. Beside each, the page alone with the same entries in Debian's
// chromium (bench/map_page_bench.mjs, when node, chromium and node_modules are there), so that
// host ÷ page is what the program's side adds. With --idle, the processor time the program and its
// browser helpers take while nothing happens, with the map shown and hidden. The services point at
// a port where nothing answers. Figures are the least of a few runs.
//   map_bench [ENTRIES] [--idle SECONDS]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "app/settings_profile.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "commands/command_ids.h"
#include "map/marker_list.h"
#include "support/rows.h"
#include "table/table_wrappers.h"
#include "ui/commands/command_bars.h"
#include "ui/map/map_pane.h"
#include "ui/map/map_web_profile.h"
#include "ui/window/main_window.h"

namespace {

using namespace wayloom;

constexpr int Runs = 3;
constexpr qint64 Patience = 300000;  // a figure not reached in five minutes stops the benchmark

// Runs Qt's loop, sleeping between looks, until `done` holds.
template <typename Done>
void RunUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (done()) loop.quit();
    });
    look.start(1);
    if (!done()) loop.exec();
    if (clock.elapsed() > Patience) {
        std::fprintf(stderr, "map_bench: the page did not answer\n");
        std::exit(2);
    }
}

void RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QVariant Evaluate(MapPane& pane, const QString& script) {
    std::optional<QVariant> value;
    pane.runScript(script, [&](const QVariant& answer) { value = answer; });
    RunUntil([&] { return value.has_value(); });
    return *value;
}

// Waits until the page has drawn every marker; the page's clock at the end of that drawing.
double WaitUntilDrawn(MapPane& pane) {
    double at = 0;
    RunUntil([&] { return (at = Evaluate(pane, QStringLiteral("MarkersDrawnAt()")).toDouble()) > 0; });
    return at;
}

struct Figure {
    double host = 1e300;
    double page = 0;  // 0: not measured
};

struct PageAlone {
    double first = 0, second = 0, refresh = 0;
    QString missing;  // why there are no figures
};

// map_page_bench.mjs in chromium, with the same entries.
PageAlone MeasurePageAlone(int entries) {
    PageAlone alone;
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        alone.missing = QStringLiteral("node is missing");
        return alone;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(node, {QStringLiteral(WAYLOOM_SOURCE_DIR "/bench/map_page_bench.mjs"),
                         QStringLiteral(WAYLOOM_MAP_FOLDER), QStringLiteral(WAYLOOM_MAP_PAGE_RESOURCES),
                         QString::number(entries), QStringLiteral("--json")});
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        alone.missing = QStringLiteral("map_page_bench.mjs failed (chromium, node_modules?)");
        return alone;
    }
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    const QJsonObject figures = QJsonDocument::fromJson(lines.last()).object();
    alone.first = figures.value(QStringLiteral("first")).toDouble();
    alone.second = figures.value(QStringLiteral("second")).toDouble();
    alone.refresh = figures.value(QStringLiteral("refresh")).toDouble();
    return alone;
}

// From the command to every marker drawn.
double ShowMap(MainWindow& window, MapPane& pane) {
    QElapsedTimer timer;
    timer.start();
    window.runCommand(CommandId::GoogleMaps);
    RunUntil([&] {
        pane.poll();
        return pane.ready();
    });
    WaitUntilDrawn(pane);
    return timer.nsecsElapsed() / 1e6;
}

// The processor time of this process (the host) and of every process under it (the browser's
// helpers), in s.
struct TreeSeconds {
    double host = 0, browser = 0;
};

TreeSeconds TreeProcessorSeconds() {
    std::map<long, long> parents;
    std::map<long, double> seconds;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream file(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(file)), {});
        const std::size_t end = text.rfind(')');
        if (end == std::string::npos) continue;
        std::istringstream fields(text.substr(end + 2));
        std::string field;
        long parent = 0, user = 0, system = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 4) parent = std::atol(field.c_str());
            if (i == 14) user = std::atol(field.c_str());
            if (i == 15) system = std::atol(field.c_str());
        }
        parents[std::atol(name.c_str())] = parent;
        seconds[std::atol(name.c_str())] = (user + system) / tick;
    }
    TreeSeconds total;
    for (const auto& [pid, own] : seconds) {
        if (pid == ::getpid()) {
            total.host += own;
            continue;
        }
        for (long p = parents[pid]; p > 1; p = parents.count(p) ? parents[p] : 0) {
            if (p == ::getpid()) {
                total.browser += own;
                break;
            }
        }
    }
    return total;
}

// Percent of a core over `seconds` of nothing happening: the host's and the browser's.
TreeSeconds IdlePercent(int seconds) {
    const TreeSeconds before = TreeProcessorSeconds();
    QElapsedTimer timer;
    timer.start();
    RunFor(seconds * 1000);
    const TreeSeconds after = TreeProcessorSeconds();
    const double elapsed = timer.nsecsElapsed() / 1e9;
    return {100 * (after.host - before.host) / elapsed, 100 * (after.browser - before.browser) / elapsed};
}

void Print(const char* what, const Figure& figure, const char* goal) {
    if (figure.page > 0)
        std::printf("  %-30s %8.0f ms %8.0f ms %8.1f      %s\n", what, figure.host, figure.page,
                    figure.host / figure.page, goal);
    else
        std::printf("  %-30s %8.0f ms %11s %8s      %s\n", what, figure.host, "-", "-", goal);
}

}  // namespace

int main(int argc, char** argv) {
    int entries = 10000;
    int idleSeconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) idleSeconds = std::atoi(argv[++i]);
        else entries = std::atoi(argv[i]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareWebEngine(qgetenv("QT_QPA_PLATFORM") == "offscreen");
    QApplication app(argc, argv);
    const PageAlone alone = MeasurePageAlone(entries);
    const std::string profilePath = (QDir::tempPath() + QStringLiteral("/wayloom-map-bench.ini")).toStdString();
    SettingsProfile profile(profilePath);
    for (const char* key : {"Map Tiles", "Topo Tiles", "Cycle Tiles"})
        profile.writeString("Services", key, u"http://127.0.0.1:39999/{z}/{x}/{y}.png");

    CommandSession session;
    MainWindowPorts ports;
    ports.scripted = true;
    MainWindow window(session, nullptr, ports, {});  // starts with a new, empty itinerary
    auto* bars = new CommandBars(window, nullptr);
    auto* pane = new MapPane(window, &profile, *bars, QStringLiteral(WAYLOOM_MAP_FOLDER));
    for (int i = 0; i < entries; ++i) {
        const double lng = -9.0 + (i * 37 % 12000) / 1000.0;
        const double lat = 36.0 + (i * 53 % 8000) / 1000.0;
        char lngText[16], latText[16];
        std::snprintf(lngText, sizeof lngText, "%.5f", lng);
        std::snprintf(latText, sizeof latText, "%.5f", lat);
        test::AddRow(session.document, {u"Punto " + NumberText(i), FromUtf8(lngText), FromUtf8(latText),
                                        static_cast<ItnMark>(i % 4)});
    }
    window.resize(1280, 800);
    window.show();

    Figure first{ShowMap(window, *pane), alone.first}, second{1e300, alone.second}, refresh{1e300, alone.refresh};
    const int markers = Evaluate(*pane, QStringLiteral("MarkerCount()")).toInt();
    for (int run = 0; run < Runs; ++run) second.host = std::min(second.host, ShowMap(window, *pane));

    QElapsedTimer timer;
    timer.start();
    const std::size_t scriptLength = MarkerListScript(session.document).size();
    const double build = timer.nsecsElapsed() / 1e6;

    for (int run = 0; run < Runs; ++run) {
        timer.restart();
        SetCellText(session.document, entries / 2, ColumnName, u"Cambiado " + NumberText(run));
        session.document.mapPage()->refresh();
        WaitUntilDrawn(*pane);
        refresh.host = std::min(refresh.host, timer.nsecsElapsed() / 1e6);
    }

    std::printf("map pane, %d entries (%d markers in the page), window shown (%s)\n", entries, markers,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  %-30s %11s %11s %11s   %s\n", "", "host", "page alone", "host/page", "goal (host)");
    Print("first show, all drawn:", first, "<= 1000 ms (the browser starts)");
    Print("second show, all drawn:", second, "<=  500 ms");
    Print("list refresh after an edit:", refresh, "<=  100 ms");
    if (!alone.missing.isEmpty()) std::printf("    the page alone was not measured: %s\n", qPrintable(alone.missing));
    std::printf("    the list script (%zu characters) is built in %.0f ms\n", scriptLength, build);

    if (idleSeconds > 0) {
        RunFor(5000);  // the offline world map and the last drawings settle
        // The browser's script engine gives back the memory of the last edits in a few full collections
        // spread over the half minute after them (its memory reducer): the first stretch holds them, the
        // second is the program waiting.
        const TreeSeconds shown = IdlePercent(idleSeconds);
        const TreeSeconds shownLater = IdlePercent(idleSeconds);
        pane->shutDown();
        RunFor(5000);
        const TreeSeconds hidden = IdlePercent(idleSeconds);
        const auto print = [idleSeconds](const char* what, const TreeSeconds& figure) {
            std::printf("  %-46s %5.2f %% of a core (host %.2f, browser %.2f)\n", what, figure.host + figure.browser,
                        figure.host, figure.browser);
        };
        std::printf("idle, %d s each (goal with the map shown: < 0.5 %%)\n", idleSeconds);
        print("map shown, from 5 s after the last edit:", shown);
        print("map shown, the stretch after that:", shownLater);
        print("map hidden:", hidden);
    }
    std::remove(profilePath.c_str());
    return markers == entries ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane with a large itinerary, in QtWebEngine (offscreen): the time from "Google Maps" to
// every marker in the page, for the first show (the browser starts) and a second one, and the time
// of a full list refresh after an edit. The services point at a port where nothing answers.
//   map_bench [ENTRIES]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "commands/command_ids.h"
#include "app/settings_profile.h"
#include "map/marker_list.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "support/rows.h"
#include "table/table_wrappers.h"
#include "ui/commands/command_bars.h"
#include "ui/map/map_pane.h"
#include "ui/map/map_web_profile.h"
#include "ui/window/main_window.h"

namespace {

template <typename Done>
void WaitUntil(Done done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

int MarkerCount(wayloom::MapPane& pane) {
    std::optional<int> count;
    pane.runScript(QStringLiteral("e_jMarker.length - 1"), [&](const QVariant& value) { count = value.toInt(); });
    WaitUntil([&] { return count.has_value(); });
    return *count;
}

// From the command to the page's ready message (every marker is made before it).
double ShowMap(wayloom::MainWindow& window, wayloom::MapPane& pane) {
    QElapsedTimer timer;
    timer.start();
    window.runCommand(wayloom::CommandId::GoogleMaps);
    WaitUntil([&] {
        pane.poll();
        return pane.ready();
    });
    return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    wayloom::PrepareWebEngine(true);
    QApplication app(argc, argv);
    const std::string profilePath = (QDir::tempPath() + QStringLiteral("/wayloom-map-bench.ini")).toStdString();
    wayloom::SettingsProfile profile(profilePath);
    for (const char* key : {"Map Tiles", "Topo Tiles", "Cycle Tiles"})
        profile.writeString("Services", key, u"http://127.0.0.1:39999/{z}/{x}/{y}.png");

    wayloom::CommandSession session;
    wayloom::MainWindowPorts ports;
    ports.scripted = true;
    wayloom::MainWindow window(session, nullptr, ports, {});  // starts with a new, empty itinerary
    auto* bars = new wayloom::CommandBars(window, nullptr);
    auto* pane = new wayloom::MapPane(window, &profile, *bars, QStringLiteral(WAYLOOM_MAP_FOLDER));
    for (int i = 0; i < entries; ++i) {
        const double lng = -9.0 + (i * 37 % 12000) / 1000.0;
        const double lat = 36.0 + (i * 53 % 8000) / 1000.0;
        char lngText[16], latText[16];
        std::snprintf(lngText, sizeof lngText, "%.5f", lng);
        std::snprintf(latText, sizeof latText, "%.5f", lat);
        wayloom::test::AddRow(session.document, {u"Punto " + wayloom::NumberText(i), wayloom::FromUtf8(lngText),
                                        wayloom::FromUtf8(latText), static_cast<wayloom::ItnMark>(i % 4)});
    }
    window.resize(1280, 800);
    window.show();

    const double first = ShowMap(window, *pane);
    const int markers = MarkerCount(*pane);
    const double second = ShowMap(window, *pane);

    QElapsedTimer timer;
    timer.start();
    const std::size_t scriptLength = wayloom::MarkerListScript(session.document).size();
    const double build = timer.nsecsElapsed() / 1e6;

    timer.restart();
    wayloom::SetCellText(session.document, entries / 2, wayloom::ColumnName, u"Cambiado");
    session.document.mapPage()->refresh();
    WaitUntil([&] { return pane->pendingScripts() == 0; });
    const double refresh = timer.nsecsElapsed() / 1e6;

    std::printf("map pane, %d entries (%d markers in the page)\n", entries, markers);
    std::printf("  first show to all markers:  %8.0f ms (the browser starts)   goal < 2000 ms\n", first);
    std::printf("  second show to all markers: %8.0f ms                        goal < 2000 ms\n", second);
    std::printf("  list refresh after an edit: %8.0f ms                        goal <  300 ms\n", refresh);
    std::printf("    of which the list script (%zu characters) is built in %.0f ms\n", scriptLength, build);
    std::remove(profilePath.c_str());
    return markers == entries ? 0 : 1;
}

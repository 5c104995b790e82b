// SPDX-License-Identifier: GPL-3.0-or-later
// The trip sheet's window (offscreen) over a 255-entry itinerary whose legs come from recorded OSRM
// answers, without a network: (a) the sheet asked, computed, filled and painted once from its
// opening; (b) one edit in the main table (a name, then a coordinate) until the sheet is repainted
// with it. Prints the median and the best of the runs beside the goals.
//   trip_sheet_bench [RUNS]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "commands/online_runs.h"
#include "model/coordinate_text.h"
#include "model/distance.h"
#include "table/edit_step.h"
#include "table/table_wrappers.h"
#include "ui/online/trip_sheet_part.h"
#include "ui/window/main_window.h"

namespace {

using namespace wayloom;

constexpr int Entries = 255;

// Numbers are read and written without the locale (Qt sets the user's, which may want a decimal comma).
std::string Number(double value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Answers each "route" request with the answer recorded for its URL: OSRM's JSON, each leg's road
// 1.3 times its straight line at 80 km/h, recorded the first time the URL is asked.
class RecordedRouter final : public OnlinePort, public WebFetch {
public:
    WebFetch& web() override { return *this; }
    FetchResult fetch(const FetchRequest& request) override {
        std::string& answer = answers_[request.url];
        if (answer.empty()) answer = record(request.url);
        ++asked;
        return {FetchStatus::Ok, answer, answer.size()};
    }
    int asked = 0;

private:
    static std::string record(const std::string& url) {
        const std::size_t from = url.find("driving/") + 8;
        const std::string list = url.substr(from, url.find('?') - from);
        std::vector<PointTrig> points;  // "lng,lat;lng,lat..."
        for (const char* at = list.data(); at < list.data() + list.size();) {
            double lng = 0, lat = 0;
            at = std::from_chars(at, list.data() + list.size(), lng).ptr + 1;
            at = std::from_chars(at, list.data() + list.size(), lat).ptr + 1;
            points.push_back(MakePointTrig(lng, lat));
        }
        std::string legs;
        for (std::size_t k = 0; k + 1 < points.size(); ++k) {
            const double metres = 1.3 * GreatCircleMetres(points[k], points[k + 1]);
            const std::string seconds = Number(metres / 22.2);
            legs += std::string(k ? "," : "") + R"({"steps":[],"summary":"","weight":)" + seconds + R"(,"duration":)" +
                    seconds + R"(,"distance":)" + Number(metres) + "}";
        }
        return R"({"code":"Ok","routes":[{"legs":[)" + legs + R"(],"weight_name":"routability"}],"waypoints":[]})";
    }
    std::map<std::string, std::string> answers_;
};

struct Figures {
    double median = 0;
    double best = 0;
};

Figures Summary(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

double Milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// Lays the sheet out and paints it once, as the screen would show it.
void Paint(TripSheetWindow& sheet) {
    QCoreApplication::processEvents();
    sheet.grab();
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    CommandSession session;
    MainWindow window(session, nullptr, {});  // the window's own status bar and message pump
    window.start();
    window.resize(1024, 768);
    window.show();
    RecordedRouter router;
    window.env().online = &router;
    session.online.services.routeOsrm = "http://osrm.bench/";
    // The host's one request a second is its terms, not the sheet's work.
    session.online.osrmSpacing = RequestSpacing(std::chrono::milliseconds(0));
    for (int k = 0; k < Entries; ++k) {
        RowItem item;
        item.row = k;
        item.name = u"Parada " + FromUtf8(std::to_string(k + 1));
        item.lng = FormatFiveDecimals(-6.0 + 0.02 * k + 0.01 * std::sin(k));
        item.lat = FormatFiveDecimals(40.0 + 0.015 * k);
        item.mark = k % 3 ? MarkWaypoint : MarkDestination;
        session.document.table.insert(item);
    }
    auto* part = new TripSheetPart(window);
    QCoreApplication::processEvents();

    // (a) Opened with nothing known: three requests answered at once, the sheet computed and shown.
    std::vector<double> opened;
    int requests = 0;
    for (int run = 0; run <= runs; ++run) {  // run 0 records the answers and warms up
        session.online.legCache = LegCache();
        const int asked = router.asked;
        QElapsedTimer timer;
        timer.start();
        part->show();
        Paint(*part->sheet());
        if (run > 0) opened.push_back(Milliseconds(timer));
        requests = router.asked - asked;
        if (run < runs) {
            part->sheet()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    TripSheetWindow& sheet = *part->sheet();
    const int legs = sheet.table().rowCount();

    // (b) One edit in the main table until the sheet shows it: a name, then a coordinate (its two
    // legs asked again), alternately.
    std::vector<double> renamed, moved;
    for (int run = 0; run <= 2 * runs; ++run) {
        const int row = 10 + run % 200;
        const bool name = run % 2 == 0;
        const std::u16string text = name ? u"Nombre " + FromUtf8(std::to_string(run))
                                         : FormatFiveDecimals(-6.0 + 0.02 * row + 0.001 * run);
        const int asked = router.asked;
        QElapsedTimer timer;
        timer.start();
        {
            EditStep step(session.document);
            SetCellText(session.document, row, name ? ColumnName : ColumnLng, text);
        }
        // The window follows the edit as its loop turns; the sheet with it.
        while (name ? sheet.table().item(row, 0)->text().toStdU16String() != text : router.asked == asked)
            QCoreApplication::processEvents();
        Paint(sheet);
        if (run >= 2) (name ? renamed : moved).push_back(Milliseconds(timer));
    }

    const Figures a = Summary(opened);
    const Figures b = Summary(renamed);
    const Figures c = Summary(moved);
    std::printf("trip sheet of %d entries (%d legs by road, %d requests at its opening), %d runs\n", Entries, legs,
                requests, runs);
    std::printf("                                   median      best     goal\n");
    std::printf("(a) opened, computed and painted %7.1f ms %7.1f ms  100 ms\n", a.median, a.best);
    std::printf("(b) a name edited, sheet shown    %7.1f ms %7.1f ms   20 ms\n", b.median, b.best);
    std::printf("(b) a coordinate edited, shown    %7.1f ms %7.1f ms   20 ms\n", c.median, c.best);
    return legs == Entries - 1 ? 0 : 1;
}

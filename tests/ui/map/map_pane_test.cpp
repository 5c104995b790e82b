// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane end to end in QtWebEngine, through the batch mode of the real program: the page's
// markers match the table, a change from the page moves the entry (one undo step), an edit of the
// table moves the marker; the view stays on its own page, which reads no local file. The services
// point at a port where nothing answers, so nothing leaves the machine and the page falls back to
// its offline world map. Without QtWebEngine: where the view may go, what the page's origin serves,
// and the Google Earth file in the user's private runtime folder.
#include <gtest/gtest.h>
#include <QToolButton>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <thread>
#include <vector>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_ids.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "ui/commands/command_bars.h"
#include "ui/map/map_pane.h"
#include "ui/map/map_scheme.h"
#include "ui/map/map_web_page.h"
#include "ui/qt_text.h"
#include "ui/window/main_area.h"
#include "ui_fixture.h"

namespace wayloom {
namespace {

constexpr const char* Nowhere = "http://127.0.0.1:39999/";

class MapPaneTest : public testing::Test {
protected:
    std::string RunBatch(const std::string& script) {
        folder.write("script.txt", script);
        folder.write("wayloom.ini", std::string("[Services]\nMap Tiles=") + Nowhere + "{z}/{x}/{y}.png\nTopo Tiles=" + Nowhere +
                                        "{z}/{x}/{y}.png\nCycle Tiles=" + Nowhere + "{z}/{x}/{y}.png\nNominatim=" + Nowhere +
                                        "\nOSRM=" + Nowhere + "\nWikipedia=" + Nowhere + "\n");
        // QtWebEngine's own new/delete mismatches and leaks are not the program's.
        // The run is stopped after a minute, so that a program that does not end fails the test.
        const std::string command =
            "cd '" + folder.path().string() + "' && WAYLOOM_TEST_RUN='" + folder.path().string() + "' XDG_CACHE_HOME='" + folder.path().string() + "' XDG_RUNTIME_DIR='" +
            folder.file("run") + "' TMPDIR='" + folder.file("tmp") +
            "' QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=1 "
            "LSAN_OPTIONS=suppressions='" WAYLOOM_TESTS "/ui/webengine_leaks.supp' timeout -s KILL 60 '" WAYLOOM_EXE
            "' --batch script.txt --profile wayloom.ini > .stdout 2> .stderr";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.read(".stderr");
        return folder.read(".stdout");
    }
    void SetUp() override {
        std::filesystem::create_directory(folder.file("run"));
        std::filesystem::permissions(folder.file("run"), std::filesystem::perms::owner_all);
        std::filesystem::create_directory(folder.file("tmp"));
    }
    // Processes still running that were started for this test's run (the program's browser helpers
    // inherit its environment).
    std::vector<std::string> ProcessesOfTheRun() const {
        std::vector<std::string> found;
        const std::string mark = "WAYLOOM_TEST_RUN=" + folder.path().string();
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream environ(entry.path() / "environ", std::ios::binary);
            const std::string text(std::istreambuf_iterator<char>(environ), {});
            if (text.find(mark + '\0') == std::string::npos) continue;
            std::ifstream cmdline(entry.path() / "cmdline", std::ios::binary);
            found.push_back(std::string(std::istreambuf_iterator<char>(cmdline), {}));
        }
        return found;
    }
    test::TempFolder folder;
};

TEST_F(MapPaneTest, MarkersFollowTheTableAndTheTableFollowsThePage) {
    folder.write("ruta.itn", "-370380|4041680|Casa|2|\r\n-367440|4042230|O'Donnell|0|\r\n217340|4138510|Sin latitud|2|\r\n");
    const std::string out = RunBatch(
        "open ruta.itn\n"
        "edit 2 2 \"\"\n"
        "map show\n"
        "map-markers\n"
        "map-message \"<\\t2\\tO'Donnell\\t-3.67440\\t40.42230\\tO'Donnell@Calle\\t-3.60000\\t40.50000\"\n"
        "map-wait\n"
        "dump\n"
        "map-markers\n"
        "command 1009\n"
        "map-wait\n"
        "dump\n"
        "edit 0 1 -3.5\n"
        "map-wait\n"
        "map-markers\n"
        "map-eval e_jMarker.length\n");
    EXPECT_EQ(out,
              "dialog: Abrir\n"
              "map: ready\n"
              "marker: 1\tCasa\t-3.70380\t40.41680\t1\tstored\n"
              "marker: 2\tO'Donnell\t-3.67440\t40.42230\t0\tstored\n"
              "0\tCasa\t-3.70380\t40.41680\t2\t1\t\t-\n"
              "1\tO'Donnell@Calle\t-3.60000\t40.50000\t0\t2\t12.8  km\t*\n"
              "2\tSin latitud\t2.17340\t\t2\t\t\t-\n"
              "marker: 1\tCasa\t-3.70380\t40.41680\t1\tstored\n"
              "marker: 2\tO'Donnell@Calle\t-3.60000\t40.50000\t0\tstored\n"
              "0\tCasa\t-3.70380\t40.41680\t2\t1\t\t-\n"
              "1\tO'Donnell\t-3.67440\t40.42230\t0\t2\t2.6  km\t*\n"
              "2\tSin latitud\t2.17340\t\t2\t\t\t-\n"
              "marker: 1\tCasa\t-3.50000\t40.41680\t1\tstored\n"
              "marker: 2\tO'Donnell\t-3.67440\t40.42230\t0\tstored\n"
              "map: 3\n")
        << folder.read(".stderr");
}

// The trip sheet's arrivals reach a page shown after the sheet opened, follow an edit and go when
// the sheet closes; the page's routes layer is on meanwhile. The routing host does not answer: the
// legs are estimates.
TEST_F(MapPaneTest, TheTripSheetsArrivalsAndLegsReachThePage) {
    folder.write("ruta.itn", "-370380|4041680|Casa|2|\r\n-367440|4042230|O'Donnell|0|\r\n-368440|4041530|Retiro|2|\r\n");
    const std::string out = RunBatch(
        "open ruta.itn\n"
        "command 1066\n"
        "sheet \"2026-06-15 08:00\"\n"
        "map show\n"
        "map-wait\n"
        "map-eval \"[e_aArrivals, e_bRoutes]\"\n"
        "edit 1 1 -3.60000\n"
        "map-wait\n"
        "map-eval e_aArrivals\n"
        "sheet close\n"
        "map-wait\n"
        "map-eval \"[e_aArrivals, e_bRoutes]\"\n");
    EXPECT_EQ(out,
              "dialog: Abrir\n"
              "sheet: Desde,Hasta,Distancia (km),Tiempo,Distancia acumulada (km),Tiempo acumulado,Llegada,Parada (min),Salida,Cifras\n"
              "sheet: Casa,O'Donnell,2.6,0:03,2.6,0:03,08:03,0,08:03,estimadas\n"
              "sheet: O'Donnell,Retiro,1.2,0:01,3.7,0:04,08:04,,,estimadas\n"
              "sheet: Total,,3.7,0:04,,,2026-06-15 08:04,0,,\n"
              "map: ready\n"
              "map: [[\"\",\"08:03\",\"08:04\"],true]\n"
              "map: [\"\",\"08:09\",\"08:16\"]\n"
              "sheet: closed\n"
              "map: [null,false]\n")
        << folder.read(".stderr");
}

// A page with nothing to say is not asked for its message (a poll at every tick of the window kept a
// few per cent of a core busy); what it leaves, here the selection of a clicked marker, reaches the
// table at once.
TEST_F(MapPaneTest, AQuietPageIsNotAskedAndWhatItLeavesArrivesAtOnce) {
    folder.write("ruta.itn", "-370380|4041680|Casa|2|\r\n-367440|4042230|O'Donnell|0|\r\n");
    const std::string out = RunBatch(
        "open ruta.itn\n"
        "map show\n"
        "map-wait\n"
        "wait 1\n"
        "map-eval \"(window.e_iAsked = 0, window.e_fnTake = GetGoogleMaps, "
        "GetGoogleMaps = function () { e_iAsked++; return e_fnTake(); }, 1)\"\n"
        "wait 3\n"
        "map-eval e_iAsked\n"
        "map-eval \"(OnMarkerClick(e_jMarker[2]), 1)\"\n"
        "wait 1\n"
        "map-eval e_iAsked\n"
        "dump\n");
    EXPECT_EQ(out,
              "dialog: Abrir\n"
              "map: ready\n"
              "map: 1\n"
              "map: 0\n"
              "map: 1\n"
              "map: 1\n"
              "0\tCasa\t-3.70380\t40.41680\t2\t1\t\t-\n"
              "1\tO'Donnell\t-3.67440\t40.42230\t0\t2\t2.6  km\t*\n")
        << folder.read(".stderr");
}

// A page script reading a URL with a synchronous request: its status and length, or "refused".
std::string Read(const std::string& url) {
    return "map-eval \"(function () { var r = new XMLHttpRequest(); try { r.open('GET', '" + url +
           "', false); r.send(); return r.status + ' ' + (r.responseText.length > 0); } catch (e) { return 'refused'; } })()\"\n";
}

TEST_F(MapPaneTest, TheViewStaysOnItsOwnPageWhichReadsNoLocalFileAndOnlyItsAnswersCount) {
    folder.write("ruta.itn", "-370380|4041680|Casa|2|\r\n-367440|4042230|O'Donnell|0|\r\n");
    folder.write("secreto.txt", "solo para mis ojos");
    const std::string secret = "file://" + folder.file("secreto.txt");
    const std::string out = RunBatch(
        "open ruta.itn\n"
        "map show\n"
        "map-eval location.href\n" +
        Read(secret) + Read("wayloom://map/leaflet.js") + Read("wayloom://map/../secreto.txt") +
        "map-eval \"(setTimeout(function () { location = 'http://127.0.0.1:39999/elsewhere'; }, 0), 1)\"\n"
        "wait 1\n"
        "map-eval location.href\n"
        "map-eval \"(setTimeout(function () { location = '" + secret + "'; }, 0), 1)\"\n"
        "wait 1\n"
        "map-eval location.href\n"
        // The view shows another address of the origin: a change the page leaves is not taken.
        "map-eval \"(setTimeout(function () { e_szGetGmData = '<\\t2\\tCasa\\t-3.70380\\t40.41680\\tOtra\\t-3.60000\\t40.50000'; "
        "history.pushState(null, '', 'elsewhere.htm'); }, 0), 1)\"\n"
        "wait 1\n"
        "map-wait\n"
        "dump\n");
    EXPECT_EQ(out,
              "dialog: Abrir\n"
              "map: ready\n"
              "map: \"wayloom://map/page.htm\"\n"
              "map: \"refused\"\n"
              "map: \"200 true\"\n"
              "map: \"refused\"\n"
              "map: 1\n"
              "map: \"wayloom://map/page.htm\"\n"
              "map: 1\n"
              "map: \"wayloom://map/page.htm\"\n"
              "map: 1\n"
              "0\tCasa\t-3.70380\t40.41680\t2\t1\t\t*\n"
              "1\tO'Donnell\t-3.67440\t40.42230\t0\t2\t2.6  km\t-\n")
        << folder.read(".stderr");
    // No click asked for the web address: it was not handed to the desktop's browser either.
    EXPECT_EQ(folder.read(".stderr").find("openUrl"), std::string::npos) << folder.read(".stderr");
}

TEST(MapNavigation, StaysOnItsPageAndSendsTheUsersWebLinksToTheBrowser) {
    using P = QWebEnginePage;
    const struct {
        const char* url;
        P::NavigationType type;
        bool mainFrame;
        NavigationVerdict verdict;
    } cases[] = {
        {"wayloom://map/page.htm", P::NavigationTypeTyped, true, NavigationVerdict::Follow},
        {"wayloom://map/page.htm#x", P::NavigationTypeReload, true, NavigationVerdict::Follow},
        {"about:blank", P::NavigationTypeTyped, true, NavigationVerdict::Follow},  // the pane closing
        {"about:blank", P::NavigationTypeOther, true, NavigationVerdict::Refuse},
        {"https://www.openstreetmap.org/copyright", P::NavigationTypeLinkClicked, true, NavigationVerdict::OpenOutside},
        {"http://es.wikipedia.org/wiki/Madrid", P::NavigationTypeLinkClicked, true, NavigationVerdict::OpenOutside},
        {"https://www.openstreetmap.org/copyright", P::NavigationTypeLinkClicked, false, NavigationVerdict::Refuse},
        {"http://attacker.example/", P::NavigationTypeRedirect, true, NavigationVerdict::Refuse},
        {"http://attacker.example/", P::NavigationTypeOther, true, NavigationVerdict::Refuse},
        {"http://attacker.example/", P::NavigationTypeTyped, true, NavigationVerdict::Refuse},
        {"file:///etc/passwd", P::NavigationTypeLinkClicked, true, NavigationVerdict::Refuse},
        {"file:///etc/passwd", P::NavigationTypeTyped, true, NavigationVerdict::Refuse},
        {"wayloom://map/leaflet.js", P::NavigationTypeOther, true, NavigationVerdict::Refuse},
        {"wayloom://map/page.htm?x", P::NavigationTypeFormSubmitted, true, NavigationVerdict::Refuse},
        {"javascript:alert(1)", P::NavigationTypeLinkClicked, true, NavigationVerdict::Refuse},
        {"data:text/html,<p>", P::NavigationTypeLinkClicked, true, NavigationVerdict::Refuse},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeNavigation(QUrl(QString::fromUtf8(c.url)), c.type, c.mainFrame), c.verdict)
            << c.url << " " << c.type << " " << c.mainFrame;
}

TEST(MapResources, ServesOnlyRegularFilesOfThePageFolder) {
    namespace fs = std::filesystem;
    test::TempFolder folder;
    fs::create_directories(folder.file("map/MarkerImage"));
    folder.write("map/leaflet.js", "L");
    folder.write("map/MarkerImage/Red1.png", "png");
    folder.write("secreto.txt", "solo para mis ojos");
    fs::create_symlink(folder.file("secreto.txt"), folder.file("map/link.txt"));
    const QString pageFolder = QString::fromStdString(folder.file("map"));
    const QString inside = QString::fromStdString(fs::canonical(folder.file("map")).string());
    const struct {
        const char* url;
        QString path;
    } cases[] = {
        {"wayloom://map/leaflet.js", inside + "/leaflet.js"},
        {"wayloom://map/MarkerImage/Red1.png", inside + "/MarkerImage/Red1.png"},
        {"wayloom://map/MarkerImage/../leaflet.js", inside + "/leaflet.js"},
        {"wayloom://map/../secreto.txt", {}},
        {"wayloom://map/%2e%2e/secreto.txt", {}},
        {"wayloom://map/link.txt", {}},  // a link leading out of the folder
        {"wayloom://map/MarkerImage", {}},
        {"wayloom://map/nothing.js", {}},
        {"wayloom://other/leaflet.js", {}},
        {"file:///leaflet.js", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MapResourcePath(pageFolder, QUrl(QString::fromUtf8(c.url))), c.path) << c.url;
}

// A link under the pointer shows the address it opens; one that stays on the page shows nothing.
TEST(MapLinks, AHoveredLinkShowsWhereItLeadsOrNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"wayloom://map/page.htm#", ""},
        {"wayloom://map/page.htm", ""},
        {"https://www.openstreetmap.org/copyright", "https://www.openstreetmap.org/copyright"},
        {"javascript:OnAdd()", "javascript:OnAdd()"},  // the page's scripts: named by MapStatusText
        {"", ""},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(HoveredLinkText(QString::fromUtf8(url)), QString::fromUtf8(shown)) << url;
}

// The pane's close button does what a double click on the splitter does: the pane goes.
TEST(MapPaneClose, TheCornerButtonClosesThePane) {
    test::WindowFixture f;
    auto* bars = new CommandBars(*f.window, nullptr);
    new MapPane(*f.window, nullptr, *bars, {});
    f.window->show();
    f.window->area().showMapPane(300);
    QApplication::processEvents();
    auto* close = f.window->area().mapPane()->findChild<QToolButton*>(QStringLiteral("MapPaneClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    // In the top right corner.
    EXPECT_GT(close->geometry().right(), f.window->area().mapPane()->width() - 10);
    EXPECT_LT(close->geometry().top(), 5);
    close->click();
    QApplication::processEvents();
    EXPECT_FALSE(f.window->area().mapPaneShown());
}

// Archivo > Salir with the map shown ends the program and its browser helpers within the pane's
// two-second shutdown.
TEST_F(MapPaneTest, QuittingWithTheMapShownEndsTheProgramAndItsHelpers) {
    folder.write("ruta.itn", "-370380|4041680|Casa|2|\r\n");
    EXPECT_EQ(RunBatch("open ruta.itn\nmap show\nmap-wait\nquit\n"), "dialog: Abrir\nmap: ready\n") << folder.read(".stderr");
    // Helpers left behind would still be there after a moment.
    std::vector<std::string> left;
    for (int wait = 0; wait < 50 && !(left = ProcessesOfTheRun()).empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(left.empty()) << left.front();
}

}  // namespace
}  // namespace wayloom

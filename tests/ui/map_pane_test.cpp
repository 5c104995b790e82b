// SPDX-License-Identifier: GPL-3.0-or-later
// The map pane end to end in QtWebEngine, through the batch mode of the real program: the page's
// markers match the table, a change from the page moves the entry (one undo step), an edit of the
// table moves the marker. The services point at a port where nothing answers, so nothing leaves the
// machine and the page falls back to its offline world map.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "formats/temp_folder.h"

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
        const std::string command =
            "cd '" + folder.path().string() + "' && XDG_CACHE_HOME='" + folder.path().string() +
            "' QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=new_delete_type_mismatch=0:detect_leaks=1 "
            "LSAN_OPTIONS=suppressions='" WAYLOOM_TESTS "/ui/webengine_leaks.supp' '" WAYLOOM_EXE
            "' --batch script.txt --profile wayloom.ini > .stdout 2> .stderr";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.read(".stderr");
        return folder.read(".stdout");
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

}  // namespace
}  // namespace wayloom

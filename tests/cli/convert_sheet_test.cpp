// SPDX-License-Identifier: GPL-3.0-or-later
// wayloom-convert --sheet with the routing host of the user's profile: a local server answering a
// recorded OSRM answer gives the road figures; a host that refuses gives estimates with the note
// saying why; a profile that names no host, or --offline, asks nothing.
#include <QTcpServer>
#include <filesystem>
#include <gtest/gtest.h>

#include "cli/serving.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "ui/local_server.h"

namespace wayloom {
namespace {

using test::LocalServer;

// What OSRM answers for the three entries below with overview=false (hints shortened).
constexpr char RecordedAnswer[] =
    R"({"code":"Ok","routes":[{"legs":[{"steps":[],"summary":"","weight":4390.2,"duration":4390.2,"distance":72431.5},)"
    R"({"steps":[],"summary":"","weight":9012.7,"duration":9012.7,"distance":183920.1}],"weight_name":"routability",)"
    R"("weight":13402.9,"duration":13402.9,"distance":256351.6}],"waypoints":[)"
    R"({"hint":"mfQFgP___38","distance":4.1,"name":"Calle Mayor","location":[-3.703812,40.416775]},)"
    R"({"hint":"8QkPgP___38","distance":9.7,"name":"Plaza de Zocodover","location":[-4.020054,39.859981]},)"
    R"({"hint":"VxUWgP___38","distance":2.2,"name":"Calle Carretería","location":[-2.130021,40.069975]}]})";

constexpr char Header[] = "Desde,Hasta,Distancia (km),Tiempo,Distancia acumulada (km),Tiempo acumulado,Llegada,"
                          "Parada (min),Salida,Cifras\r\n";
constexpr char EstimateNote[] = "≈ Estimación: distancia en línea recta y tiempo a la velocidad media.\n";

struct ConvertSheetTest : testing::Test {
    test::TempFolder folder;
    std::vector<QByteArray> asked;
    LocalServer server{[this](const QByteArray& line) -> std::optional<QByteArray> {
        asked.push_back(line);
        return LocalServer::Ok(RecordedAnswer);
    }};

    ConvertSheetTest() {
        folder.write("ruta.itn",
                     "-370380|4041680|Casa|2|\r\n-402000|3986000|Toledo|2|\r\n-213000|4007000|Cuenca|0|\r\n");
    }
    // The profile the program reads ($XDG_CONFIG_HOME/wayloom/wayloom.ini) holds `profile`.
    void giveProfile(const std::string& profile) {
        std::filesystem::create_directories(folder.path() / "config/wayloom");
        folder.write("config/wayloom/wayloom.ini", profile);
    }
    test::ProgramOutcome sheet(const std::string& more = "") {
        const std::string environment = "XDG_CONFIG_HOME='" + folder.file("config") + "'";
        return test::WhileServing([&] {
            return test::RunProgram(folder, WAYLOOM_CONVERT, "--sheet ruta.itn --depart '2026-06-15 08:00'" + more,
                                    environment);
        });
    }
};

TEST_F(ConvertSheetTest, TheLegsComeFromTheRoutingHostTheProfileNames) {
    giveProfile("[Services]\r\nOSRM=" + server.url("/") + "\r\n");
    const test::ProgramOutcome outcome = sheet();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, std::string(Header) +
                               "Casa,Toledo,72.4,1:13,72.4,1:13,09:13,15,09:28,carretera\r\n"
                               "Toledo,Cuenca,183.9,2:30,256.4,3:43,11:58,,,carretera\r\n"
                               "Total,,256.4,3:43,,,2026-06-15 11:58,15,,\r\n");
    EXPECT_EQ(outcome.err, "");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0],
              "GET /route/v1/driving/-3.70380,40.41680;-4.02000,39.86000;-2.13000,40.07000?overview=false HTTP/1.1");
    EXPECT_EQ(server.agents[0].left(8), "Wayloom/");
}

TEST_F(ConvertSheetTest, AHostThatDoesNotAnswerGivesEstimatesAndSaysSo) {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const std::string refused = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
    closed.close();
    giveProfile("[Services]\nOSRM=" + refused + "\n");
    const test::ProgramOutcome outcome = sheet();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.out.find("Casa,Toledo,"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find(",estimadas\r\n"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out.find(",carretera"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err,
              std::string(EstimateNote) +
                  "El servicio de rutas no dio estas etapas: No se puede conectar al servicio de rutas OSRM\n");
}

// Without a host of its own the converter estimates rather than asking the public one; --offline
// asks nothing even where the profile names a host.
TEST_F(ConvertSheetTest, NoHostNamedOrOfflineAsksNothing) {
    const struct {
        const char* profile;  // nullptr: none at all
        std::string options;
    } cases[] = {
        {nullptr, ""},
        {"[Services]\nNominatim=http://127.0.0.1:9/\n", ""},
        {"[Services]\nOSRM=\n", ""},
        {"[Services]\nOSRM=@\n", " --offline"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder.path() / "config");
        std::string profile = c.profile ? c.profile : "";
        if (const std::size_t at = profile.find('@'); at != std::string::npos) profile.replace(at, 1, server.url("/"));
        if (c.profile) giveProfile(profile);
        const test::ProgramOutcome outcome = sheet(c.options);
        EXPECT_EQ(outcome.status, 0) << profile;
        EXPECT_NE(outcome.out.find(",estimadas\r\n"), std::string::npos) << profile << outcome.out;
        EXPECT_EQ(outcome.err, EstimateNote) << profile;
    }
    EXPECT_TRUE(asked.empty());
}

// The units are the program's: miles where its options say so, with --offline too.
TEST_F(ConvertSheetTest, TheUnitsFollowTheProgramsOptions) {
    giveProfile("[Options]\r\nMetric Unit=0\r\n[Services]\r\nOSRM=" + server.url("/") + "\r\n");
    const test::ProgramOutcome outcome = sheet();
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find("\r\n")),
              "Desde,Hasta,Distancia (mi),Tiempo,Distancia acumulada (mi),Tiempo acumulado,Llegada,Parada (min),"
              "Salida,Cifras");
    EXPECT_NE(outcome.out.find("Casa,Toledo,45.0,1:13,45.0,1:13,09:13,15,09:28,carretera\r\n"), std::string::npos)
        << outcome.out;
    const test::ProgramOutcome offline = sheet(" --offline");
    EXPECT_NE(offline.out.find("Distancia (mi)"), std::string::npos) << offline.out;
}

// A profile that is not one stops the sheet, as it stops the program.
TEST_F(ConvertSheetTest, AProfileThatIsAFolderStopsTheSheet) {
    std::filesystem::create_directories(folder.path() / "config/wayloom/wayloom.ini");
    const test::ProgramOutcome outcome = sheet();
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("wayloom.ini"), std::string::npos) << outcome.err;
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/auto_route.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>

#include "support/scripted_ui.h"
#include "online/route_distances.h"
#include "support/rows.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Marks;
using test::Names;

class OneAnswer final : public WebFetch {
public:
    FetchResult answer{FetchStatus::NoConnection, {}, 0};
    std::vector<std::string> asked;
    std::vector<std::chrono::steady_clock::time_point> askedAt;
    FetchResult fetch(const FetchRequest& request) override {
        asked.push_back(request.url);
        askedAt.push_back(std::chrono::steady_clock::now());
        return answer;
    }
};

struct RouteFixture : ::testing::Test {
    test::ScriptedUi ui;
    Document document;
    OneAnswer web;
    OnlineServices services;
    RouteOptions options;
    std::optional<RouteOptions> answer = RouteOptions{true, false, false, false};
    bool roadOffered = false;
    RouteFixture() { document.attachPorts({.ui = &ui}); }
    void run() {
        RunAutoRoute(document, {web, services, options, [this](const RouteOptions&, bool offered) {
                                    roadOffered = offered;
                                    return answer;
                                }});
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const auto& m : ui.messages) texts.push_back(m.text);
        return texts;
    }
};

// Rows 0, 3, 1 and 2 km north of the first along one meridian.
void AddMeridianRows(Document& document) {
    AddRows(document, {{u"A", u"-3.00000", u"40.00000", MarkDestinationVisited},
                       {u"D", u"-3.00000", u"40.02698", MarkWaypointVisited},
                       {u"B", u"-3.00000", u"40.00899"},
                       {u"C", u"-3.00000", u"40.01799", MarkWaypoint}});
}

TEST_F(RouteFixture, StraightLineLoopOrdersByDistanceClearsVisitedAndUndoesInOneStep) {
    AddMeridianRows(document);
    run();
    EXPECT_EQ(Names(document.table), u"A,B,C,D");
    EXPECT_EQ(Marks(document.table), u"2200");
    EXPECT_TRUE(web.asked.empty());
    EXPECT_EQ(document.modified(), 1);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A,D,B,C");
    EXPECT_EQ(Marks(document.table), u"3120");
}

TEST_F(RouteFixture, NothingChangesWithoutCoordinatesCancelOrTooFewRowsForAFixedEnd) {
    AddRows(document, {{u"A", u"1.0", u"1.0"}, {u"B", u"", u"2.0"}, {u"C", u"3.0", u""}});
    run();
    EXPECT_EQ(messages(), std::vector<std::string>{"Al ordenar la ruta de los ITNs\nSus coordenadas no pueden estar vacias"});
    EXPECT_EQ(document.table.selectedCount(), 2);
    EXPECT_TRUE(document.table.isSelected(1) && document.table.isSelected(2));

    document.table.clear();
    AddRows(document, {{u"A", u"0.0", u"0.0"}, {u"B", u"0.0", u"3.0"}, {u"C", u"0.0", u"1.0"}});
    answer = RouteOptions{false, true, false, false};
    run();
    answer.reset();
    run();
    EXPECT_EQ(Names(document.table), u"A,B,C");
    EXPECT_FALSE(document.journal.CanUndo());
}

TEST_F(RouteFixture, RoadDistancesFromEitherServiceAndTheirFailures) {
    services.routeOsrm = "http://127.0.0.1:5000/";
    const std::string osrmOk = R"({"code":"Ok","distances":[[0,900,100],[900,0,800],[100,800,0]]})";
    const std::string xmlOk =
        "<DistanceMatrixResponse><status>OK</status>"
        "<row><element><status>OK</status><distance><value>0</value></distance></element>"
        "<element><status>OK</status><distance><value>900</value></distance></element>"
        "<element><status>OK</status><distance><value>100</value></distance></element></row>"
        "<row><element><status>OK</status><distance><value>900</value></distance></element>"
        "<element><status>OK</status><distance><value>0</value></distance></element>"
        "<element><status>OK</status><distance><value>800</value></distance></element></row>"
        "<row><element><status>OK</status><distance><value>100</value></distance></element>"
        "<element><status>OK</status><distance><value>800</value></distance></element>"
        "<element><status>NOT_FOUND</status></element></row></DistanceMatrixResponse>";
    const std::string noInformation = "No se puede consultar la informaci\xC3\xB3n de la distancia\n\nPor favor, vuelva a intentarlo m\xC3\xA1s tarde.";
    const std::string noRoad = "Las posiciones de los ITNs\n\n1. No son carreteras cercanas, \xC3\xB3\n2. No se pueden calcular las distancias\n\nPor favor, mueva las posiciones o borre los ITNs";
    const struct {
        RouteProvider provider;
        FetchResult fetched;
        std::u16string names;
        std::vector<std::string> messages;
    } cases[] = {
        {RouteProvider::Osrm, {FetchStatus::Ok, osrmOk, 1}, u"A,C,B", {}},
        {RouteProvider::Osrm, {FetchStatus::Ok, R"({"code":"Ok","distances":[[0,null,1],[1,0,1],[1,1,0]]})", 1}, u"A,B,C", {noRoad}},
        {RouteProvider::Osrm, {FetchStatus::Ok, R"({"code":"InvalidQuery"})", 1}, u"A,B,C", {noInformation}},
        {RouteProvider::Osrm, {FetchStatus::Ok, osrmOk.substr(0, 30), 1}, u"A,B,C", {noInformation}},
        {RouteProvider::Osrm, {FetchStatus::Empty, "", 0}, u"A,B,C", {noInformation}},
        {RouteProvider::Osrm, {FetchStatus::NoConnection, "", 0}, u"A,B,C", {"No se puede conectar al servicio de rutas OSRM"}},
        {RouteProvider::Google, {FetchStatus::NoConnection, "", 0}, u"A,B,C", {"No se puede conectar a servicios de Google"}},
        {RouteProvider::Osrm, {FetchStatus::Cancelled, "", 0}, u"A,B,C", {}},
        {RouteProvider::Google, {FetchStatus::Ok, xmlOk, 1}, u"A,B,C", {noRoad}},
        {RouteProvider::Google, {FetchStatus::Ok, "<status>INVALID_REQUEST</status>", 1}, u"A,B,C", {noInformation}},
    };
    for (const auto& c : cases) {
        document.table.clear();
        ui.messages.clear();
        web.asked.clear();
        AddRows(document, {{u"A", u"0.0", u"0.0"}, {u"B", u"0.0", u"1.0"}, {u"C", u"0.0", u"2.0"}});
        services.routeProvider = c.provider;
        web.answer = c.fetched;
        answer = RouteOptions{true, false, true, false};
        run();
        EXPECT_TRUE(roadOffered);
        EXPECT_EQ(Names(document.table), c.names);
        EXPECT_EQ(messages(), c.messages);
        ASSERT_EQ(web.asked.size(), 1u);
    }
    EXPECT_EQ(web.asked[0], "https://maps.googleapis.com/maps/api/distancematrix/xml?origins=0.00000,0.00000|1.00000,0.00000|"
                            "2.00000,0.00000&sensor=false&destinations=0.00000,0.00000|1.00000,0.00000|2.00000,0.00000");
    services.routeProvider = RouteProvider::Osrm;
    EXPECT_EQ(RoadMatrixAddress(services, {{40.5, -3.25}, {41, 2}}),
              "http://127.0.0.1:5000/table/v1/driving/-3.25000,40.50000;2.00000,41.00000?annotations=distance");
}

TEST_F(RouteFixture, RoadDistancesNeedAtMostTenEntries) {
    AddRows(document, 11, {u"r", u"1.0", u"1.0"});
    answer = RouteOptions{true, false, true, false};
    run();
    EXPECT_FALSE(roadOffered);
    EXPECT_TRUE(web.asked.empty());
    EXPECT_TRUE(RoadDistancesOffered(10));
}

// A first run with no profile: road distances are offered and chosen, asked of the public
// routing host in one table request, and a second run waits its turn on that host.
TEST_F(RouteFixture, RoadDistancesAreOnByDefaultFromThePublicRoutingHostOneRequestASecond) {
    EXPECT_TRUE(RouteOptions{}.road);
    AddRows(document, {{u"A", u"0.0", u"0.0"}, {u"B", u"0.0", u"1.0"}, {u"C", u"0.0", u"2.0"}});
    web.answer = {FetchStatus::Ok, R"({"code":"Ok","distances":[[0,900,100],[900,0,800],[100,800,0]]})", 1};
    answer.reset();
    RequestSpacing spacing(std::chrono::milliseconds(300));
    const auto runDefault = [&] {
        RunAutoRoute(document, {web, services, options,
                                [&](const RouteOptions& stored, bool offered) -> std::optional<RouteOptions> {
                                    roadOffered = offered;
                                    return stored;  // "Aceptar" on what the dialog opened with
                                },
                                std::chrono::milliseconds(1000), &spacing});
    };
    runDefault();
    EXPECT_TRUE(roadOffered);
    EXPECT_EQ(Names(document.table), u"A,C,B");
    ASSERT_EQ(web.asked.size(), 1u);
    EXPECT_EQ(web.asked[0], "https://routing.openstreetmap.de/routed-car/table/v1/driving/"
                            "0.00000,0.00000;0.00000,1.00000;0.00000,2.00000?annotations=distance");
    runDefault();
    ASSERT_EQ(web.asked.size(), 2u);
    EXPECT_GE(web.askedAt[1] - web.askedAt[0], std::chrono::milliseconds(300));
}

}  // namespace
}  // namespace wayloom

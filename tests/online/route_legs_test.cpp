// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/route_legs.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/scripted_ui.h"

namespace wayloom {
namespace {

std::vector<RoutePoint> Line(int n) {
    std::vector<RoutePoint> points;
    for (int k = 0; k < n; ++k) points.push_back({40.0 + k * 0.01, -3.0});
    return points;
}

// The coordinate count of a route address and its first and last coordinates.
struct Asked {
    int count = 0;
    std::string first;
    std::string last;
};
Asked ReadAddress(const std::string& url) {
    const std::string list = url.substr(url.find("driving/") + 8, url.find('?') - url.find("driving/") - 8);
    Asked asked{1, list.substr(0, list.find(';')), list.substr(list.rfind(';') + 1)};
    for (const char c : list) asked.count += c == ';';
    return asked;
}

TEST(RouteLegsTest, LongItinerariesAreSplitIntoRequestsThatShareTheirJoins) {
    struct Case {
        int points;
        std::vector<std::pair<int, int>> spans;  // first, count
    };
    const Case cases[] = {
        {1, {}},
        {2, {{0, 2}}},
        {100, {{0, 100}}},
        {101, {{0, 100}, {99, 2}}},
        {250, {{0, 100}, {99, 100}, {198, 52}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> spans;
        for (const PointSpan span : SplitRouteRequests(c.points)) spans.emplace_back(span.first, span.count);
        EXPECT_EQ(spans, c.spans) << c.points << " points";
    }
    const std::vector<RoutePoint> points = Line(3);
    EXPECT_EQ(RouteLegsAddress("http://osrm.test/", points, {1, 2}),
              "http://osrm.test/route/v1/driving/-3.00000,40.01000;-3.00000,40.02000?overview=false");
}

TEST(RouteLegsTest, OsrmAnswersGiveEachLegOrSayWhyNot) {
    const std::string ok = R"({"code":"Ok","routes":[{"legs":[{"distance":1200.5,"duration":90},)"
                           R"({"distance":300,"duration":30.4}],"distance":1500.5,"duration":120.4}],"waypoints":[]})";
    RouteLegsAnswer read = ReadOsrmRouteLegs(ok, 2);
    ASSERT_EQ(read.legs.size(), 2u);
    EXPECT_DOUBLE_EQ(read.legs[0]->metres, 1200.5);
    EXPECT_DOUBLE_EQ(read.legs[1]->seconds, 30.4);

    read = ReadOsrmRouteLegs(R"({"code":"Ok","routes":[{"legs":[null,{"distance":5,"duration":1}]}]})", 2);
    ASSERT_EQ(read.legs.size(), 2u);
    EXPECT_FALSE(read.legs[0]);
    EXPECT_TRUE(read.legs[1]);

    struct Refused {
        std::string body;
        TextId failure;
    };
    const Refused refused[] = {
        {R"({"code":"NoRoute","message":"Impossible route between points"})", TextId::RouteNoRoad},
        {ok.substr(0, ok.size() / 2), TextId::RouteNoInformation},                 // cut body
        {R"({"code":"InvalidQuery"})", TextId::RouteNoInformation},
        {R"({"code":"Ok","routes":[{"legs":[{"distance":1,"duration":1}]}]})", TextId::RouteNoInformation},  // 1 leg of 2
        {"<html>502 Bad Gateway</html>", TextId::RouteNoInformation},
    };
    for (const Refused& r : refused) {
        read = ReadOsrmRouteLegs(r.body, 2);
        EXPECT_TRUE(read.legs.empty()) << r.body;
        EXPECT_EQ(read.failure, r.failure) << r.body;
    }
}

// Answers every route request with legs of 1000 m and 60 s each, or with the queued results.
class RouteServer final : public WebFetch {
public:
    std::vector<std::string> asked;
    std::deque<FetchResult> queued;
    FetchResult fetch(const FetchRequest& request) override {
        asked.push_back(request.url);
        if (!queued.empty()) {
            FetchResult result = queued.front();
            queued.pop_front();
            return result;
        }
        std::string legs;
        for (int k = 1; k < ReadAddress(request.url).count; ++k) legs += (k > 1 ? "," : "") + std::string(R"({"distance":1000,"duration":60})");
        return {FetchStatus::Ok, R"({"code":"Ok","routes":[{"legs":[)" + legs + "]}]}", 0};
    }
};

struct RouteLegsFetchTest : testing::Test {
    test::ScriptedUi ui;
    RouteServer web;
    OnlineServices services;
    LegCache cache;
    RouteLegs fetch(const std::vector<std::optional<RoutePoint>>& points) {
        return FetchRouteLegs(ui, {web, services, cache}, points);
    }
    static std::vector<std::optional<RoutePoint>> Optional(const std::vector<RoutePoint>& points) {
        return {points.begin(), points.end()};
    }
};

TEST_F(RouteLegsFetchTest, TheWholeItineraryIsAskedOnceInJoinedRequestsAndThenKept) {
    const auto points = Optional(Line(250));
    RouteLegs legs = fetch(points);
    ASSERT_EQ(web.asked.size(), 3u);
    EXPECT_EQ(ReadAddress(web.asked[0]).count, 100);
    EXPECT_EQ(ReadAddress(web.asked[1]).first, ReadAddress(web.asked[0]).last);  // the join is shared
    EXPECT_EQ(ReadAddress(web.asked[2]).count, 52);
    ASSERT_EQ(legs.legs.size(), 249u);
    for (const auto& leg : legs.legs) EXPECT_TRUE(leg && leg->metres == 1000);
    EXPECT_FALSE(legs.failure);
    // Asked again: every leg comes from the cache.
    legs = fetch(points);
    EXPECT_EQ(web.asked.size(), 3u);
    EXPECT_EQ(legs.requests, 0);
}

TEST_F(RouteLegsFetchTest, LegsTouchingAnEntryWithoutCoordinatesAreNotAsked) {
    std::vector<std::optional<RoutePoint>> points = Optional(Line(5));
    points[2].reset();
    const RouteLegs legs = fetch(points);
    ASSERT_EQ(web.asked.size(), 2u);  // 0-1 and 3-4
    EXPECT_EQ(ReadAddress(web.asked[0]).count, 2);
    EXPECT_EQ(ReadAddress(web.asked[1]).first, "-3.00000,40.03000");
    EXPECT_TRUE(legs.legs[0] && legs.legs[3]);
    EXPECT_FALSE(legs.legs[1]);
    EXPECT_FALSE(legs.legs[2]);
}

TEST_F(RouteLegsFetchTest, FailuresLeaveTheLegsUnknownWithTheServicesMessages) {
    struct Case {
        FetchResult answer;
        std::optional<TextId> failure;
        bool cancelled;
    };
    const Case cases[] = {
        {{FetchStatus::NoConnection, {}, 0}, TextId::RouteNoConnectionOsrm, false},
        {{FetchStatus::Empty, {}, 0}, TextId::RouteNoInformation, false},
        {{FetchStatus::Ok, R"({"code":"NoRoute"})", 0}, TextId::RouteNoRoad, false},
        {{FetchStatus::Ok, R"({"code":"Ok","routes":[{"legs":[null,)", 0}, TextId::RouteNoInformation, false},
        {{FetchStatus::Cancelled, {}, 0}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        cache = {};
        web.asked.clear();
        web.queued = {c.answer};
        const RouteLegs legs = fetch(Optional(Line(3)));
        EXPECT_EQ(legs.failure, c.failure) << c.answer.body;
        EXPECT_EQ(legs.cancelled, c.cancelled);
        EXPECT_FALSE(legs.legs[0] || legs.legs[1]);
        EXPECT_EQ(cache.size(), 0u);  // asked again next time
    }
    // A leg the router has no road for is known as such and not asked again.
    cache = {};
    web.queued = {{FetchStatus::Ok, R"({"code":"Ok","routes":[{"legs":[{"distance":9,"duration":9},null]}]})", 0}};
    RouteLegs legs = fetch(Optional(Line(3)));
    EXPECT_EQ(legs.failure, TextId::RouteNoRoad);
    EXPECT_TRUE(legs.legs[0]);
    EXPECT_FALSE(legs.legs[1]);
    web.asked.clear();
    legs = fetch(Optional(Line(3)));
    EXPECT_TRUE(web.asked.empty());
    EXPECT_EQ(legs.failure, TextId::RouteNoRoad);
}

TEST_F(RouteLegsFetchTest, EscapeBetweenRequestsKeepsWhatWasAnswered) {
    ui.escapeAfter(0);
    const RouteLegs legs = fetch(Optional(Line(250)));
    EXPECT_EQ(web.asked.size(), 1u);
    EXPECT_TRUE(legs.cancelled);
    EXPECT_TRUE(legs.legs[98]);
    EXPECT_FALSE(legs.legs[99]);
    EXPECT_EQ(cache.size(), 99u);
}

TEST_F(RouteLegsFetchTest, AnUnreachableHostIsNotAskedForTheNextRequests) {
    web.queued = {{FetchStatus::NoConnection, {}, 0}};
    const RouteLegs legs = fetch(Optional(Line(250)));
    EXPECT_EQ(web.asked.size(), 1u);
    EXPECT_EQ(legs.failure, TextId::RouteNoConnectionOsrm);
}

}  // namespace
}  // namespace wayloom

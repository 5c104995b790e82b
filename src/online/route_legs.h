// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Road distance and driving time of each leg of the itinerary (entry k to entry k + 1) from an OSRM
// "route" service: the legs not yet known go in requests of at most RouteRequestPoints coordinates,
// one request's last point the next one's first, through the routing host's one request a second;
// the answers are kept for the run by coordinate pair, so a leg whose ends did not change is never
// asked again.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/string_table.h"
#include "base/ui_port.h"
#include "online/online_services.h"
#include "online/route_distances.h"
#include "online/service_wait.h"
#include "online/web_fetch.h"

namespace wayloom {

inline constexpr int RouteRequestPoints = 100;

struct LegFigures {
    double metres = 0;
    double seconds = 0;
};

// Points [first, first + count) of one request.
struct PointSpan {
    int first = 0;
    int count = 0;
};

// `points` consecutive points (at least 2) in requests of at most `limit`, the joins shared.
std::vector<PointSpan> SplitRouteRequests(int points, int limit = RouteRequestPoints);

// "<host>route/v1/driving/lng,lat;lng,lat...?overview=false" for the points of `span`.
std::string RouteLegsAddress(const std::string& host, const std::vector<RoutePoint>& points, PointSpan span);

// The legs of an OSRM "route" answer for `legs` legs: nullopt when the answer is not one (cut, not
// JSON, another count of legs) or says "code" other than "Ok" (NoRoute: some leg has no road); a
// null leg, or one without its figures, is nullopt in the list.
struct RouteLegsAnswer {
    std::vector<std::optional<LegFigures>> legs;
    TextId failure = TextId::RouteNoInformation;  // when the list is empty
};
RouteLegsAnswer ReadOsrmRouteLegs(std::string_view body, int legs);

// What the router answered for a pair of points, kept for the run: the figures, or nullopt for a
// leg the router reached no road for.
class LegCache {
public:
    using Key = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;
    static Key KeyOf(const RoutePoint& from, const RoutePoint& to);
    const std::optional<LegFigures>* find(const RoutePoint& from, const RoutePoint& to) const;
    void keep(const RoutePoint& from, const RoutePoint& to, std::optional<LegFigures> figures);
    std::size_t size() const { return legs_.size(); }

private:
    std::map<Key, std::optional<LegFigures>> legs_;
};

struct RouteLegsService {
    WebFetch& web;
    const OnlineServices& services;
    LegCache& cache;
    RequestSpacing* spacing = nullptr;  // the routing host's one request a second; none: not spaced
};

// Each leg's road figures (points[k] to points[k + 1]; nullopt for a point without coordinates),
// asked for the legs the cache does not know. A leg without figures (no answer, no road, an end
// without coordinates) is nullopt; `failure` says why the service gave none (the first reason met),
// `cancelled` that Escape ended the asking (the legs asked so far are kept).
struct RouteLegs {
    std::vector<std::optional<LegFigures>> legs;
    std::optional<TextId> failure;
    bool cancelled = false;
    int requests = 0;
};
// How many legs of `points` (both ends with coordinates) the cache does not know.
int UnknownLegs(const LegCache& cache, const std::vector<std::optional<RoutePoint>>& points);

RouteLegs FetchRouteLegs(UiPort& ui, const RouteLegsService& service,
                         const std::vector<std::optional<RoutePoint>>& points);

}  // namespace wayloom

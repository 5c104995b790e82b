// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/route_legs.h"

#include <cmath>

#include "base/text_codec.h"
#include "model/coordinate_text.h"
#include "online/json_value.h"

namespace wayloom {

namespace {

// A hundred points of hints and names come to some 30 kB; the answer is read whole or not at all.
constexpr std::size_t RouteBodyLimit = 1 << 20;

std::string Decimals(double value) { return ToUtf8(FormatFiveDecimals(value)); }

// Whole units of 1e-5 degrees, so 40.123456 gives 4012346; points that round to the same units
// share a cache key.
std::int64_t Scaled(double degrees) { return std::llround(degrees * 1e5); }

// A leg that is not an object, lacks a numeric distance or duration, or has a negative, NaN,
// over-4e7 distance or over-1e8 duration becomes nullopt. The answer's other legs are still used.
std::optional<LegFigures> ReadLeg(const JsonValue& leg) {
    if (leg.type != JsonValue::Type::Object) return std::nullopt;
    const JsonValue* distance = leg.find("distance");
    const JsonValue* duration = leg.find("duration");
    if (!distance || !duration || distance->type != JsonValue::Type::Number || duration->type != JsonValue::Type::Number)
        return std::nullopt;
    if (!(distance->number >= 0) || !(duration->number >= 0) || distance->number > 4e7 || duration->number > 1e8)
        return std::nullopt;
    return LegFigures{distance->number, duration->number};
}

}  // namespace

// Consecutive spans share their edge point, so each leg belongs to exactly one span. For points 5
// and limit 3 the spans are {0,3} and {2,3}: legs 0-1 and 1-2, then 2-3 and 3-4.
std::vector<PointSpan> SplitRouteRequests(int points, int limit) {
    std::vector<PointSpan> spans;
    if (points < 2 || limit < 2) return spans;
    for (int first = 0; first + 1 < points; first += limit - 1)
        spans.push_back({first, std::min(limit, points - first)});
    return spans;
}

std::string RouteLegsAddress(const std::string& host, const std::vector<RoutePoint>& points, PointSpan span) {
    std::string list;
    for (int k = span.first; k < span.first + span.count; ++k) {
        const RoutePoint& p = points[static_cast<std::size_t>(k)];
        list += (list.empty() ? "" : ";") + Decimals(p.lng) + "," + Decimals(p.lat);
    }
    return JoinAddress(host, "route/v1/driving/" + list + "?overview=false");
}

// Only the first route is read, and its leg count must equal `legs`. NoRoute gives no legs plus
// RouteNoRoad; any other code or shape gives an empty answer.
RouteLegsAnswer ReadOsrmRouteLegs(std::string_view body, int legs) {
    const std::optional<JsonValue> answer = ParseJson(body);
    if (!answer || answer->type != JsonValue::Type::Object) return {};
    const JsonValue* code = answer->find("code");
    if (!code || code->type != JsonValue::Type::String) return {};
    if (code->text == "NoRoute") return {{}, TextId::RouteNoRoad};
    if (code->text != "Ok") return {};
    const JsonValue* routes = answer->find("routes");
    if (!routes || routes->type != JsonValue::Type::Array || routes->items.empty()) return {};
    const JsonValue* list = routes->items.front().find("legs");
    if (!list || list->type != JsonValue::Type::Array || static_cast<int>(list->items.size()) != legs) return {};
    RouteLegsAnswer read;
    for (const JsonValue& leg : list->items) read.legs.push_back(ReadLeg(leg));
    return read;
}

// The key is directional: A to B and B to A are kept separately.
LegCache::Key LegCache::KeyOf(const RoutePoint& from, const RoutePoint& to) {
    return {Scaled(from.lng), Scaled(from.lat), Scaled(to.lng), Scaled(to.lat)};
}

// Null means this leg was never stored; a pointer to nullopt means it was stored as having no
// road.
const std::optional<LegFigures>* LegCache::find(const RoutePoint& from, const RoutePoint& to) const {
    const auto found = legs_.find(KeyOf(from, to));
    return found == legs_.end() ? nullptr : &found->second;
}

void LegCache::keep(const RoutePoint& from, const RoutePoint& to, std::optional<LegFigures> figures) {
    legs_[KeyOf(from, to)] = figures;
}

// Counts the same legs that FetchRouteLegs would request: both ends present and nothing cached
// yet. Legs next to a missing point are not counted.
int UnknownLegs(const LegCache& cache, const std::vector<std::optional<RoutePoint>>& points) {
    int unknown = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        if (points[k] && points[k + 1] && !cache.find(*points[k], *points[k + 1])) ++unknown;
    return unknown;
}

RouteLegs FetchRouteLegs(UiPort& ui, const RouteLegsService& service,
                         const std::vector<std::optional<RoutePoint>>& points) {
    const int n = static_cast<int>(points.size());
    const auto at = [&points](int k) -> const std::optional<RoutePoint>& { return points[static_cast<std::size_t>(k)]; };
    const auto wanted = [&](int k) { return at(k) && at(k + 1) && !service.cache.find(*at(k), *at(k + 1)); };

    // Runs of consecutive unknown legs, each as requests of at most RouteRequestPoints points.
    std::vector<std::vector<RoutePoint>> requests;
    for (int k = 0; k + 1 < n; ++k) {
        if (!wanted(k)) continue;
        int last = k;
        while (last + 1 < n - 1 && wanted(last + 1)) ++last;
        std::vector<RoutePoint> run;
        for (int j = k; j <= last + 1; ++j) run.push_back(*at(j));
        for (const PointSpan span : SplitRouteRequests(static_cast<int>(run.size())))
            requests.emplace_back(run.begin() + span.first, run.begin() + span.first + span.count);
        // The loop's ++k then continues after the run's last leg, so no leg is requested twice.
        k = last;
    }

    RouteLegs result;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        const std::vector<RoutePoint>& request = requests[r];
        const int count = static_cast<int>(request.size());
        // The percentage counts requests already made: with 4 requests it shows 0, 25, 50 and 75.
        ui.showProgress(Text(TextId::TripSheetProgress), static_cast<int>(100 * r / requests.size()));
        // Escape between two requests (a wait inside one ends as Cancelled).
        if (r > 0 && ui.pumpMessages(true)) {
            result.cancelled = true;
            break;
        }
        // answered() follows every request, even a failed or cancelled one, so the spacing counts
        // each request.
        if (service.spacing) service.spacing->waitTurn(ui);
        const FetchResult fetched = service.web.fetch(
            {.url = RouteLegsAddress(service.services.routeOsrm, request, {0, count}), .limit = RouteBodyLimit});
        if (service.spacing) service.spacing->answered();
        ++result.requests;
        if (fetched.status == FetchStatus::Cancelled) {
            result.cancelled = true;
            break;
        }
        if (fetched.status != FetchStatus::Ok) {
            // An empty body is reported as missing information; any other failure means no
            // connection. Only the first failure is kept for the message.
            const TextId failure = fetched.status == FetchStatus::Empty ? TextId::RouteNoInformation : TextId::RouteNoConnectionOsrm;
            if (!result.failure) result.failure = failure;
            if (failure == TextId::RouteNoConnectionOsrm) break;  // the host is not there for the next ones either
            continue;
        }
        const RouteLegsAnswer read = ReadOsrmRouteLegs(fetched.body, count - 1);
        // No legs means the whole request failed. Nothing is cached for it, so a later call asks
        // for these legs again.
        if (read.legs.empty()) {
            if (!result.failure) result.failure = read.failure;
            continue;
        }
        for (int k = 0; k + 1 < count; ++k) {
            const std::optional<LegFigures>& leg = read.legs[static_cast<std::size_t>(k)];
            // A leg without a road is cached as nullopt too, so it is not asked for again.
            if (!leg && !result.failure) result.failure = TextId::RouteNoRoad;
            service.cache.keep(request[static_cast<std::size_t>(k)], request[static_cast<std::size_t>(k) + 1], leg);
        }
    }

    // The result is built from the cache, so legs known from earlier calls are included. Legs next
    // to a missing point, or left unfetched after a cancel or failure, come out as nullopt.
    for (int k = 0; k + 1 < n; ++k) {
        const std::optional<LegFigures>* known = at(k) && at(k + 1) ? service.cache.find(*at(k), *at(k + 1)) : nullptr;
        result.legs.push_back(known ? *known : std::nullopt);
        if (known && !*known && !result.failure) result.failure = TextId::RouteNoRoad;
    }
    return result;
}

}  // namespace wayloom

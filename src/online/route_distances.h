// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The distances between all entries for the route: straight-line along the sphere, or by road from
// a Google-style Distance Matrix (XML) or an OSRM "table" service (JSON).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_table.h"
#include "online/online_services.h"
#include "online/route_order.h"
#include "table/document.h"

namespace wayloom {

struct RoutePoint {
    double lat = 0;
    double lng = 0;
};

// Every row's point (all rows have both coordinates).
std::vector<RoutePoint> RoutePoints(const Document& document);

// Whole metres along the sphere, both directions alike; nullopt when stopped.
std::optional<RouteMatrix> StraightLineMatrix(const std::vector<RoutePoint>& points, const StopQuery& stop = {});

// The one request of the chosen road service.
std::string RoadMatrixAddress(const OnlineServices& services, const std::vector<RoutePoint>& points);

// A road matrix, or the message that says why there is none.
struct RoadMatrix {
    std::optional<RouteMatrix> matrix;
    TextId failure = TextId::RouteNoInformation;
};
RoadMatrix ReadDistanceMatrixXml(std::string_view body, int n);
RoadMatrix ReadOsrmTable(std::string_view body, int n);

}  // namespace wayloom

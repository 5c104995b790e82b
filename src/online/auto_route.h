// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Auto Ruta...": all entries reordered into a short route from row 0, applied as one undo step.
#include <chrono>
#include <functional>
#include <optional>

#include "online/online_services.h"
#include "online/service_wait.h"
#include "online/web_fetch.h"
#include "table/document.h"

namespace wayloom {

inline constexpr int RoadDistanceLimit = 10;  // entries: one request of at most 100 elements

// Kept by the window for the run.
struct RouteOptions {
    bool loop = true;
    bool fixedEnd = false;
    bool road = true;
    bool optimise = false;
};

struct AutoRoute {
    WebFetch& web;
    const OnlineServices& services;
    RouteOptions& options;
    // The dialog: the stored options and whether road distances can be offered; nullopt: cancelled.
    std::function<std::optional<RouteOptions>(const RouteOptions& stored, bool roadOffered)> ask;
    std::chrono::milliseconds passBudget{1000};  // the swap passes' share of the command's time
    // The OSRM host's one request a second, kept for the run; none: not spaced.
    RequestSpacing* osrmSpacing = nullptr;
};

// Road distances: at most RoadDistanceLimit entries, one request of n x n.
bool RoadDistancesOffered(int rows);

void RunAutoRoute(Document& document, const AutoRoute& route);

}  // namespace wayloom

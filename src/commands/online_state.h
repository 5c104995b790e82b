// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the online commands keep for the run: the services' addresses, Nominatim's cache, the
// services' one request a second, Auto Ruta's options, the trip sheet's legs by road and the chosen
// base place.
#include <chrono>

#include "online/address_cache.h"
#include "online/auto_route.h"
#include "online/online_services.h"
#include "online/route_legs.h"
#include "online/service_wait.h"

namespace wayloom {

struct OnlineState {
    OnlineServices services;
    AddressCache addressCache;
    RequestSpacing nominatimSpacing{std::chrono::seconds(1)};
    RequestSpacing osrmSpacing{std::chrono::seconds(1)};  // the routing host's one request a second
    LegCache legCache;  // the trip sheet's legs by road, by coordinate pair
    RouteOptions routeOptions;
    int basePlaceChosen = 0;  // "Insert List Index"
};

}  // namespace wayloom

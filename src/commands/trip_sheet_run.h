// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Hoja de ruta...": the trip sheet of the itinerary. The command opens the sheet's window through
// TripSheetPort; the window asks for the sheet's figures here whenever the itinerary changed, so the
// legs come from the routing host (OnlineState's one request a second and its cache of legs) the
// same way in the window, the batch mode and the tests.
#include <optional>
#include <vector>

#include "commands/command_env.h"
#include "online/trip_sheet.h"

namespace wayloom {

// The entries in table order as the sheet takes them (no stop of their own yet).
std::vector<TripStop> TripStops(const Document& document);

// The road figures of every leg of `stops`, the unknown legs asked (progress in the status bar,
// Escape stops); failure and cancelled as FetchRouteLegs tells them.
RouteLegs AskTripLegs(CommandEnv& env, const std::vector<TripStop>& stops);

void TripSheetRun(CommandEnv& env, int param);

}  // namespace wayloom

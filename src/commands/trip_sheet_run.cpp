// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/trip_sheet_run.h"

#include "commands/online_runs.h"
#include "model/coordinate_text.h"

namespace wayloom {

std::vector<TripStop> TripStops(const Document& document) {
    const WorkTable& table = document.table;
    const CoordinateDisplay display = document.display();
    std::vector<TripStop> stops;
    for (int row = 0; row < table.rowCount(); ++row) {
        TripStop stop;
        stop.name = table.text(row, ColumnName);
        if (table.hasBothCoordinates(row))
            stop.point = RoutePoint{ReadDisplayedCoordinate(table.text(row, ColumnLat), display),
                                    ReadDisplayedCoordinate(table.text(row, ColumnLng), display)};
        stop.destination = (table.mark(row) & DestinationBit) != 0;
        stops.push_back(std::move(stop));
    }
    return stops;
}

RouteLegs AskTripLegs(CommandEnv& env, const std::vector<TripStop>& stops) {
    OnlineState& online = env.session.online;
    std::vector<std::optional<RoutePoint>> points;
    for (const TripStop& stop : stops) points.push_back(stop.point);
    const RouteLegsService service{env.online->web(), online.services, online.legCache, &online.osrmSpacing};
    if (UnknownLegs(online.legCache, points) == 0) return FetchRouteLegs(env.ui(), service, points);
    Document& document = env.session.document;
    UiPort& ui = env.ui();
    document.clearStatusReset();
    ui.beginProgress();
    ui.showStatus(Text(TextId::TripSheetProgress));
    RouteLegs legs = FetchRouteLegs(ui, service, points);
    ui.endProgress();
    document.requestStatusReset();
    return legs;
}

void TripSheetRun(CommandEnv& env, int) { env.tripSheet->show(); }

}  // namespace wayloom

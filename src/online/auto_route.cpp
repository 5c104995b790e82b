// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/auto_route.h"

#include "base/string_table.h"
#include "online/route_distances.h"
#include "online/route_optimizer.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"
#include "table/undo/base_records.h"

namespace wayloom {

namespace {

void Tell(UiPort& ui, TextId text) {
    ui.showMessage(Text(text), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
}

// Selects the rows without a coordinate; true when there were some.
bool SelectRowsWithoutPoint(Document& document) {
    WorkTable& table = document.table;
    int first = -1;
    for (int row = table.rowCount() - 1; row >= 0; --row)
        if (!table.hasBothCoordinates(row)) {
            table.setSelected(row, true);
            first = row;
        }
    if (first < 0) return false;
    EnsureRowVisible(document, first);
    document.view()->repaint();
    return true;
}

struct Distances {
    std::optional<RouteMatrix> matrix;
    std::optional<TextId> failure;  // none with no matrix: Escape
};

Distances RoadDistances(UiPort& ui, const AutoRoute& route, const std::vector<RoutePoint>& points) {
    const bool osrm = route.services.routeProvider == RouteProvider::Osrm;
    RequestSpacing* spacing = osrm ? route.osrmSpacing : nullptr;
    if (spacing) spacing->waitTurn(ui);
    const FetchResult fetched =
        route.web.fetch({.url = RoadMatrixAddress(route.services, points)});
    if (spacing) spacing->answered();
    switch (fetched.status) {
    case FetchStatus::Ok: break;
    case FetchStatus::Cancelled: return {};
    case FetchStatus::Empty: return {{}, TextId::RouteNoInformation};
    default: return {{}, osrm ? TextId::RouteNoConnectionOsrm : TextId::RouteNoConnection};
    }
    const int n = static_cast<int>(points.size());
    RoadMatrix read = osrm ? ReadOsrmTable(fetched.body, n) : ReadDistanceMatrixXml(fetched.body, n);
    if (!read.matrix) return {{}, read.failure};
    return {std::move(read.matrix), {}};
}

// Rows 1 .. n - 1 copied below the table in the new order, then the old ones deleted.
void ApplyOrder(Document& document, const RouteOrder& order) {
    WorkTable& table = document.table;
    const int n = table.rowCount();
    EditStep step(document);
    step.changedEntries();
    document.view()->setRedraw(false);
    const int oldBase = document.baseRow();
    int newBase = oldBase == 0 ? 0 : -1;
    for (int k = 1; k < n; ++k) {
        const int from = order[static_cast<std::size_t>(k)];
        RowItem item;
        item.row = table.rowCount();
        item.name = table.text(from, ColumnName);
        item.lng = table.text(from, ColumnLng);
        item.lat = table.text(from, ColumnLat);
        item.mark = table.mark(from) & DestinationBit;
        const int copy = InsertRow(document, item);
        SwapRowIdentities(document, from, copy);  // the check results follow the entry
        if (from == oldBase) newBase = k;
    }
    if (table.mark(0) & VisitedBit) SetRowItem(document, {.row = 0, .mark = table.mark(0) & DestinationBit});
    for (int row = n - 1; row >= 1; --row) DeleteRow(document, row);
    RenumberOrder(document, true);
    if (oldBase >= 0) {
        RecordBaseChange(document, oldBase, newBase);
        SetBaseRow(document, newBase, true);
    }
    document.view()->setRedraw(true);
}

bool Unmoved(const RouteOrder& order) {
    for (std::size_t k = 0; k < order.size(); ++k)
        if (order[k] != static_cast<int>(k)) return false;
    return true;
}

}  // namespace

bool RoadDistancesOffered(int rows) { return rows <= RoadDistanceLimit; }

void RunAutoRoute(Document& document, const AutoRoute& route) {
    UiPort& ui = *document.ui();
    WorkTable& table = document.table;
    table.selectAll(false);
    document.view()->repaint();
    if (SelectRowsWithoutPoint(document)) {
        Tell(ui, TextId::RouteEmptyCoordinates);
        return;
    }
    document.mapPage()->sendCommand(3);  // the page applies its pending marker changes first
    const int n = table.rowCount();
    const bool roadOffered = RoadDistancesOffered(n);
    const std::optional<RouteOptions> chosen = route.ask(route.options, roadOffered);
    if (!chosen) return;
    route.options = *chosen;
    const RouteShape shape = chosen->loop ? RouteShape::Loop : chosen->fixedEnd ? RouteShape::FixedEnd : RouteShape::FreeEnd;
    if (shape == RouteShape::FixedEnd && n < 4) return;
    const bool road = chosen->road && roadOffered;

    document.clearStatusReset();
    ui.beginProgress();
    ui.showStatus(Text(TextId::RouteProgress));
    const StopQuery stop = [&ui] { return ui.pumpMessages(true); };
    const std::vector<RoutePoint> points = RoutePoints(document);
    Distances distances;
    if (road) distances = RoadDistances(ui, route, points);
    else distances.matrix = StraightLineMatrix(points, stop);

    std::optional<TextId> failure = distances.failure;
    bool timedOut = false;
    if (distances.matrix) {
        RoutePlan plan = PlanRoute(*distances.matrix, shape, !road, route.passBudget, stop);
        if (!plan.stopped && chosen->optimise) {
            plan.order = OptimiseRoute(*distances.matrix, shape, plan.order, OptimiserBudget(n), stop);
            plan.timedOut = false;
        }
        timedOut = plan.timedOut;
        if (!plan.order.empty() && !Unmoved(plan.order)) ApplyOrder(document, plan.order);
    }
    ui.endProgress();
    if (failure) Tell(ui, *failure);
    document.requestStatusReset();
    if (timedOut) {
        ui.showNote(Text(TextId::RouteStoppedEarly));
        document.clearStatusReset();
    }
}

}  // namespace wayloom

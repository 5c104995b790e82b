// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/base_points.h"

#include <algorithm>

#include "model/coordinate_cell_text.h"
#include "model/entry_name.h"
#include "table/base_point.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

std::u16string DisplayCoordinate(std::u16string_view stored, CoordinateKind kind, const CoordinateDisplay& display) {
    std::u16string text;
    CoordinateCellText(stored, kind, display, text);
    return text;
}

std::u16string StoredCoordinate(std::u16string text, const CoordinateDisplay& display) {
    ToPlainDecimal(text, display);
    return text;
}

// Row 0 becomes the automatic base entry with the place's name and coordinates: a new row, or the
// automatic base entry already there. The mark keeps the visited bit of the row that was row 0.
void PutPlaceInRowZero(Document& document, const BasePlace& place) {
    WorkTable& table = document.table;
    const ItnMark visited = table.rowCount() > 0 ? (table.mark(0) & VisitedBit) : 0;
    if (document.baseRowInserted()) {
        SetRowItem(document, {.row = 0, .mark = MarkDestination | visited, .column = ColumnName, .text = place.name});
    } else {
        // Flagged first, so that the insert's record knows the row as the automatic base entry.
        document.setBaseRowInserted(true);
        InsertRow(document, {.row = 0, .name = place.name, .mark = MarkDestination | visited});
        document.baseRowAfterInsert(0);
    }
    SetCellText(document, 0, ColumnLng, place.lng);
    SetCellText(document, 0, ColumnLat, place.lat);
}

}  // namespace

BasePlace ParseBasePlace(std::u16string_view stored, const CoordinateDisplay& display) {
    BasePlace place;
    const std::size_t first = stored.find(u'>');
    place.name = stored.substr(0, first);
    if (first == std::u16string_view::npos) return place;
    const std::u16string_view rest = stored.substr(first + 1);
    const std::size_t second = rest.find(u'>');
    place.lng = DisplayCoordinate(rest.substr(0, second), CoordinateKind::Lng, display);
    if (second != std::u16string_view::npos)
        place.lat = DisplayCoordinate(rest.substr(second + 1), CoordinateKind::Lat, display);
    return place;
}

std::u16string FormatBasePlace(const BasePlace& place, const CoordinateDisplay& display) {
    return place.name + u'>' + StoredCoordinate(place.lng, display) + u'>' + StoredCoordinate(place.lat, display);
}

int MovePlace(BasePlaceList& list, int index, int delta) {
    const int other = index + delta;
    if (index < 0 || other < 0 || index >= static_cast<int>(list.places.size()) ||
        other >= static_cast<int>(list.places.size()))
        return index;
    std::swap(list.places[index], list.places[other]);
    if (list.chosen == index) list.chosen = other;
    else if (list.chosen == other) list.chosen = index;
    list.changed = true;
    return other;
}

int AddSelectedRows(BasePlaceList& list, const Document& document) {
    const WorkTable& table = document.table;
    int room = BasePlaceLimit - static_cast<int>(list.places.size());
    int first = -1;
    for (int row = table.nextSelected(); row >= 0 && room > 0; row = table.nextSelected(row), --room) {
        if (!table.hasBothCoordinates(row)) continue;
        BasePlace place{table.text(row, ColumnName), table.text(row, ColumnLng), table.text(row, ColumnLat)};
        auto same = std::find_if(list.places.begin(), list.places.end(),
                                 [&](const BasePlace& p) { return p.name == place.name; });
        int index;
        if (same != list.places.end()) {
            same->lng = place.lng;
            same->lat = place.lat;
            index = static_cast<int>(same - list.places.begin());
        } else {
            list.places.push_back(std::move(place));
            index = static_cast<int>(list.places.size()) - 1;
        }
        if (first < 0) first = index;
        list.changed = true;
    }
    return first;
}

int DeletePlaces(BasePlaceList& list, const std::vector<int>& indices) {
    if (indices.empty()) return -1;
    const bool chosenGoes = std::find(indices.begin(), indices.end(), list.chosen) != indices.end();
    const auto before = std::count_if(indices.begin(), indices.end(), [&](int i) { return i < list.chosen; });
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) list.places.erase(list.places.begin() + *it);
    list.chosen = chosenGoes ? 0 : list.chosen - static_cast<int>(before);
    list.changed = true;
    if (list.places.empty()) return -1;
    return std::min(indices.front(), static_cast<int>(list.places.size()) - 1);
}

void ClearPlaces(BasePlaceList& list) {
    list.places.clear();
    list.chosen = 0;
    list.changed = true;
}

void FixBasePlace(Document& document, const BasePlace& place) {
    document.journal.BeginStep();
    PutPlaceInRowZero(document, place);
    WorkTable& table = document.table;
    table.selectAll(false);
    if (const int focused = table.focusedRow(); focused >= 0) table.setFocused(focused, false);
    table.setSelected(0, true);
    table.setFocused(0, true);
    document.view()->ensureRowVisible(0);
    RenumberOrder(document);
    SetBaseRow(document, 0);
    document.view()->fitColumnWidths(AllColumns, false, true);
    document.requestTitle();
    document.mapPage()->refresh();
}

void ExportPlaces(Document& document, const std::vector<BasePlace>& places) {
    if (places.empty()) return;
    document.journal.BeginStep();
    WorkTable& table = document.table;
    table.selectAll(false);
    const int firstNew = table.rowCount();
    for (const BasePlace& place : places) {
        const int row = InsertRow(document, {.row = table.rowCount(), .name = place.name, .mark = MarkDestination});
        SetCellText(document, row, ColumnLng, place.lng);
        SetCellText(document, row, ColumnLat, place.lat);
    }
    RenumberOrder(document);
    SetBaseRow(document, -1);
    document.view()->fitColumnWidths(AllColumns, false, true);
    document.view()->ensureRowVisible(firstNew);
    document.followJournal();
    document.requestTitle();
    document.mapPage()->refresh();
}

std::optional<int> InsertStoredBasePoint(Document& document, int chosen,
                                         const std::function<std::optional<std::u16string>(int number)>& stored) {
    for (int number = chosen + 1; number >= 1; --number) {
        const std::optional<std::u16string> value = stored(number);
        if (!value) continue;
        if (!value->empty() && value->front() == u'>') return std::nullopt;
        BasePlace place = ParseBasePlace(*value, document.display());
        CleanEntryName(place.name);
        PutPlaceInRowZero(document, place);
        if (number - 1 == chosen) return std::nullopt;
        return number - 1;
    }
    return std::nullopt;
}

}  // namespace wayloom

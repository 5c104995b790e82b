// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Mi ITN Base": the saved places a user can put in front of the itinerary as its base point, the
// list's editing operations, and what choosing, exporting or the automatic insertion do to the table.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/document.h"

namespace wayloom {

inline constexpr int BasePlaceLimit = 100;
inline constexpr int BasePlacesMinimumSide = 360;  // the dialog's least width and height

// Coordinates as the table shows them.
struct BasePlace {
    std::u16string name;
    std::u16string lng;
    std::u16string lat;
    bool operator==(const BasePlace&) const = default;
};

// A stored "name>lng>lat" (signed decimal degrees) in the table's display style; without the
// separators only a name.
BasePlace ParseBasePlace(std::u16string_view stored, const CoordinateDisplay& display);
// The stored form: coordinates back to signed decimal degrees.
std::u16string FormatBasePlace(const BasePlace& place, const CoordinateDisplay& display);

// The dialog's list: its places, the chosen one's index and whether it changed in this opening.
struct BasePlaceList {
    std::vector<BasePlace> places;
    int chosen = 0;
    bool changed = false;
};

// Exchanges the place with its neighbour (delta -1 or +1); the chosen index follows its place.
// Returns the moved place's new index.
int MovePlace(BasePlaceList& list, int index, int delta);
// The table's selected rows with both coordinates, at most as many as the list has room for
// (counted over the selected rows): a place of the same name (case-sensitive) takes the row's
// coordinates, any other row is appended. Returns the first place added or updated, or -1.
int AddSelectedRows(BasePlaceList& list, const Document& document);
// Deletes the places (indices ascending); returns the place to select then, or -1 for none.
int DeletePlaces(BasePlaceList& list, const std::vector<int>& indices);
void ClearPlaces(BasePlaceList& list);

// "Fijar": the place becomes row 0, the automatic base entry, in one undo step (replacing an
// automatic base entry already there), row 0 alone selected and the base of the distances.
void FixBasePlace(Document& document, const BasePlace& place);
// "Exportar Todos": every place appended as a destination, one undo step.
void ExportPlaces(Document& document, const std::vector<BasePlace>& places);

// The automatic insertion when a file is opened with "Auto BP": the stored place numbered
// chosen + 1, or the nearest one below it that exists, becomes the automatic base entry (a stored
// place without a name inserts nothing). `stored(number)` gives "BP List number" or nullopt when
// the key is missing. Returns the index of the key used when it is not the chosen one.
std::optional<int> InsertStoredBasePoint(Document& document, int chosen,
                                         const std::function<std::optional<std::u16string>(int number)>& stored);

}  // namespace wayloom

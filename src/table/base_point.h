// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base point and the Distancia column: which row is the base, and the distance texts and item
// data of every row. None of this is recorded for undo or marks the itinerary modified.
#include <cstdint>

#include "table/document.h"

namespace wayloom {

// Whole metres between two rows, or NoDistance when either lacks a coordinate.
std::int32_t ComputeDistance(const Document& document, int rowA, int rowB);

// What Distancia sorts by: BaseMarker for the base row, the whole metres from the base point, or
// NoDistance (no base row, or the row lacks a coordinate), also while the column shows the
// distances between adjacent rows.
std::int32_t DistanceFromBase(const Document& document, int row);

// Makes `row` the base point (-1: the row carrying the base marker) and recomputes every row.
// Does nothing while distances are hidden or for a row past the end.
void SetBaseRow(Document& document, int row, bool fit = false);

// Recomputes one row, or every row for -1; with `fit` the Distancia column is fitted (unforced).
void RecomputeDistances(Document& document, int row, bool fit = false);

// After a row's coordinates changed.
void UpdateDistancesAfterEdit(Document& document, int row, bool fit = false);

}  // namespace wayloom

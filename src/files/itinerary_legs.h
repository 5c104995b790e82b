// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An itinerary too long for the device as several ITN files ("legs") of at most the device's limit
// each: the last entry of a leg is repeated as the first of the next, so that the drive goes on from
// where the previous leg ended, and each leg ends at a destination.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui_port.h"
#include "table/document.h"

namespace wayloom {

// One leg: the entries [first, end) of those written.
struct Leg {
    std::size_t first = 0;
    std::size_t end = 0;
    bool operator==(const Leg&) const = default;
};

// The legs of `entries` entries, at most `limit` each (at least 2), each after the first beginning with
// the entry the one before ends with. None for no entries; one when they fit.
std::vector<Leg> SplitIntoLegs(std::size_t entries, int limit);

// "NAME-01.itn" for leg `number` (from 1) of `count`: the number has two digits, or as many as
// `count` has when it has more, so that the names sort in order.
std::u16string LegFileName(std::u16string_view stem, std::size_t number, std::size_t count);

// The NAME of a document's legs: its title, or "Itinerario" while it is untitled.
std::u16string LegStem(const Document& document);

struct LegsRequest {
    std::u16string folder;
    std::u16string stem;
    // The answer to the same-file question given in advance for every leg file that exists (the
    // converter replaces them as it replaces its OUTPUT); none: asked at the first.
    std::optional<SameFileAnswer> existingFiles;
};

struct LegsResult {
    int written = 0;         // leg files written
    bool failed = false;     // a file could not be written; its message was shown
    bool cancelled = false;  // "Cancelar" at the same-file question: nothing was written
};

// Writes the rows Save writes (the automatic base entry left out) as legs of the document's device
// limit into the folder. The same-file question is asked for each leg file that exists, before any
// file is written: "No" keeps that file and writes the others. A failure stops at that leg with its
// message; the legs written before it stay.
LegsResult WriteLegs(const Document& document, UiPort& ui, const LegsRequest& request);

}  // namespace wayloom

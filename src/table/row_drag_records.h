// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry records handed between running copies of the program and the sibling editor, and
// their insertion on the receiving side.
//
// A block is a list of records, each a run of UTF-16LE texts ended by a zero unit; the list ends
// where the next record would begin with a zero unit (an empty name, or no mark in the drag form).
//   Send   (the "Añadir POIs" command, both ways): name, longitude, latitude
//   Drag   (rows dragged out of this program):    mark code (1 waypoint, 3 destination), name, longitude, latitude
//   Points (points dragged out of the sibling):   name, longitude, latitude, two texts ignored here
// Coordinates are plain signed decimals, or empty. Names hold at most 255 units.
#include <cstddef>
#include <string>
#include <string_view>

#include "table/clipboard_records.h"
#include "table/document.h"

namespace wayloom {

enum class ExchangeFormat { Send, Drag, Points };

// The selected rows in table order (names cut to 255 units, coordinates in the plain form), then
// the closing zero unit. Throws std::bad_alloc.
std::string EncodeExchangeRecords(const Document& document, ExchangeFormat format);

// Reads records from bytes another program wrote. A record that runs past the bytes, has a name
// or coordinate over 255 units or an unknown mark code ends the reading before it: nothing of it
// is returned. The end of the bytes where a record would begin ends the list as the zero does.
class ExchangeRecordReader {
public:
    ExchangeRecordReader(std::string_view bytes, ExchangeFormat format) : bytes_(bytes), format_(format) {}

    bool next(EntryRecord& record);
    // The most records the bytes can hold.
    std::size_t most() const;
    // The reading ended at a malformed record.
    bool malformed() const { return malformed_; }

private:
    bool readText(std::size_t& at, std::size_t limit, std::u16string* text) const;

    std::string_view bytes_;
    ExchangeFormat format_;
    std::size_t offset_ = 0;
    bool ended_ = false;
    bool malformed_ = false;
};

// Receives a block at `position` (the end when past it) as one undo step, with the status text
// "Recibir datos ITN...": cleaned names, the duplicate-name question with "Check Name" on, the
// visited bit of the row at the position, destinations unless the drag form says waypoint.
void ReceiveEntries(Document& document, std::string_view block, ExchangeFormat format, int position);

}  // namespace wayloom

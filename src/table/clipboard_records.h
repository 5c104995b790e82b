// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry records that travel through the clipboard, and the text that goes with them.
//
// Both entry formats start with a signed 32-bit count of records (integers little-endian). A record
// is five 32-bit lengths in 16-bit units, terminators included, then UTF-16LE texts each ending in a
// zero unit: the program's own format holds name, longitude and latitude (lengths 4 and 5 are 0)
// and a 16-bit mark after them; the sibling editor's holds five texts (name, longitude, latitude and
// two this program ignores) and no mark. Coordinates are plain "%.5f" decimals, or empty (length 1).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/document.h"

namespace wayloom {

enum class EntryFormat { Own, Sibling };

struct ClipboardEntries {
    std::string records;  // the own format
    // U+FEFF, then per entry: name TAB coordinate TAB coordinate TAB mark digit CR LF, the
    // coordinates in the order the table shows them.
    std::u16string text;
};

// The selected rows, in table order (names cut to 255 characters). Throws std::bad_alloc.
ClipboardEntries EncodeSelectedRows(const Document& document);

// The texts a row's record carries: its name (at most 255 characters) and its coordinates as plain
// decimals. `scratch` and the three strings are reused from row to row.
void RecordTexts(const WorkTable& table, int row, const CoordinateDisplay& display, CellText::Scratch& scratch,
                 std::u16string& name, std::u16string& lng, std::u16string& lat);

struct EntryRecord {
    std::u16string name;
    std::u16string lng;  // as the record holds it: meant to be a plain decimal, or empty
    std::u16string lat;
    ItnMark mark = MarkDestination;  // the own format's mark (0..3); the sibling's entries are destinations
};

// Reads records from bytes another program may have written: a record whose lengths are negative
// or run past the end of the bytes ends the reading, so nothing is read out of bounds.
class EntryRecordReader {
public:
    EntryRecordReader(std::string_view bytes, EntryFormat format);

    // The count the bytes announce (0 when negative or missing); fewer records may follow.
    int announced() const { return announced_; }
    // The next record into `record` (whose texts keep their storage); false after the announced
    // count or at a malformed record.
    bool next(EntryRecord& record);

private:
    std::string_view bytes_;
    EntryFormat format_;
    std::size_t offset_ = 4;
    int announced_ = 0;
    int read_ = 0;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work table as an entry sink (rows appended through InsertRow, recorded as any insert, selected
// and focused on Import) and as an entry source (the rows a Save or an Export writes, in order), and
// the choice of those rows.
#include <string>
#include <string_view>
#include <vector>

#include "formats/entry_stream.h"
#include "table/document.h"

namespace wayloom {

class TableEntrySink final : public EntrySink {
public:
    explicit TableEntrySink(Document& document) : document_(document), firstRow_(document.table.rowCount()) {}

    CoordinateDisplay display() const override { return document_.display(); }
    void append(const EntryView& entry, bool importing) override;
    void forEachHeld(const std::function<void(const EntryView&)>& visit) const override;
    void expect(std::uint64_t count) override;

private:
    Document& document_;
    RowItem item_;  // reused so that its texts keep their storage from row to row
    int firstRow_;  // the row count when the read began
};

class TableEntrySource final : public EntrySource {
public:
    // rows: table indexes, in the order they are written (RowsToWrite).
    TableEntrySource(const Document& document, std::vector<int> rows)
        : document_(document), rows_(std::move(rows)) {}

    CoordinateDisplay display() const override { return document_.display(); }
    std::uint64_t total() const override { return rows_.size(); }
    bool next(EntryView& entry) override;
    std::optional<bool> anyWideName() const override;

private:
    const Document& document_;
    std::vector<int> rows_;
    std::size_t next_ = 0;
    CellText::Scratch name_, lng_, lat_;
};

// Save and conversion: every row except row 0 while baseRowInserted is set. Export: the selected rows.
std::vector<int> RowsToWrite(const Document& document, bool exporting);
// The rows the Google Earth view shows: the selected rows when any row is selected, otherwise every
// row except row 0 while the base row is inserted.
std::vector<int> GoogleEarthRows(const Document& document);

// A coordinate cell as a plain "%.5f" decimal (ToPlainDecimal); an empty cell gives an empty text.
std::u16string PlainCoordinate(const Document& document, int row, int column);
// The same in `buffer`, whose storage is reused from row to row.
std::u16string_view PlainCoordinate(const Document& document, int row, int column, std::u16string& buffer);

}  // namespace wayloom

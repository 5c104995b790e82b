// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/table_entries.h"

#include <algorithm>
#include <limits>
#include <new>

#include "formats/file_io.h"
#include "table/table_wrappers.h"

namespace wayloom {

void TableEntrySink::append(const EntryView& entry, bool importing) {
    item_.row = document_.table.rowCount();
    item_.name = entry.name;
    item_.lng = entry.lng;
    item_.lat = entry.lat;
    item_.mark = entry.mark;
    item_.selected = importing;
    item_.focused = importing;
    InsertRow(document_, item_);
}

void TableEntrySink::forEachHeld(const std::function<void(const EntryView&)>& visit) const {
    const WorkTable& table = document_.table;
    CellText::Scratch name, lng, lat;
    for (int row = 0; row < std::min(firstRow_, table.rowCount()); ++row)
        visit({table.cell(row, ColumnName).view(name), table.cell(row, ColumnLng).view(lng),
               table.cell(row, ColumnLat).view(lat), table.mark(row)});
}

void TableEntrySink::expect(std::uint64_t count) {
    // Room that stays unused is never touched, so it costs no memory; without room the table still
    // grows, copying its rows step after step.
    WorkTable& table = document_.table;
    const auto rows = std::min<std::uint64_t>(table.rowCount() + count, std::numeric_limits<int>::max());
    try {
        table.reserve(static_cast<int>(rows));
    } catch (const std::bad_alloc&) {
    }
}

bool TableEntrySource::next(EntryView& entry) {
    if (next_ >= rows_.size()) return false;
    const int row = rows_[next_++];
    const WorkTable& table = document_.table;
    entry = {table.cell(row, ColumnName).view(name_), table.cell(row, ColumnLng).view(lng_),
             table.cell(row, ColumnLat).view(lat_), table.mark(row)};
    return true;
}

std::optional<bool> TableEntrySource::anyWideName() const {
    const WorkTable& table = document_.table;
    CellText::Scratch scratch;
    return std::any_of(rows_.begin(), rows_.end(), [&](int row) {
        const std::u16string_view name = table.cell(row, ColumnName).view(scratch);
        return std::any_of(name.begin(), name.end(), [](char16_t c) { return c > 0xFF; });
    });
}

std::vector<int> RowsToWrite(const Document& document, bool exporting) {
    const WorkTable& table = document.table;
    std::vector<int> rows;
    if (exporting) {
        rows.reserve(static_cast<std::size_t>(table.selectedCount()));
        for (int row = table.nextSelected(-1); row >= 0; row = table.nextSelected(row)) rows.push_back(row);
        return rows;
    }
    const int first = document.baseRowInserted() ? 1 : 0;
    rows.reserve(static_cast<std::size_t>(std::max(0, table.rowCount() - first)));
    for (int row = first; row < table.rowCount(); ++row) rows.push_back(row);
    return rows;
}

std::vector<int> GoogleEarthRows(const Document& document) {
    return RowsToWrite(document, document.table.selectedCount() > 0);
}

std::u16string PlainCoordinate(const Document& document, int row, int column) {
    std::u16string text;
    PlainCoordinate(document, row, column, text);
    return text;
}

std::u16string_view PlainCoordinate(const Document& document, int row, int column, std::u16string& buffer) {
    CellText::Scratch scratch;
    const std::u16string_view plain =
        PlainCoordinate(document.table.cell(row, column).view(scratch), document.display(), buffer);
    // The view may point into the scratch, which ends here.
    if (plain.data() != buffer.data()) buffer.assign(plain);
    return buffer;
}

}  // namespace wayloom

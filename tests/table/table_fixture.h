/*
 * Test helpers that fill a Document's table by calling WorkTable::insert once per row and turn the
 * table's contents into short strings that tests compare with literals.
 */
#pragma once
// Builds small tables for tests: rows are written directly, without undo records.
#include <initializer_list>
#include <string>

#include "table/document.h"

namespace wayloom::testing {

struct FixtureRow {
    std::u16string name;
    std::u16string lng;
    std::u16string lat;
    ItnMark mark = MarkDestination;
};

inline void AddRows(Document& session, std::initializer_list<FixtureRow> rows) {
    for (const FixtureRow& r : rows) {
        RowItem item;
        // Each row is placed at the current row count, so the rows keep the order of the list and
        // go after any rows already there.
        item.row = session.table.rowCount();
        item.name = r.name;
        item.lng = r.lng;
        item.lat = r.lat;
        item.mark = r.mark;
        session.table.insert(item);
    }
}

inline std::u16string Names(const WorkTable& table) {
    std::u16string names;
    // A comma goes before every name except the first, so three rows a, b, c give "a,b,c" and an
    // empty table gives an empty string.
    for (int row = 0; row < table.rowCount(); ++row) names += (row ? u"," : u"") + table.text(row, ColumnName);
    return names;
}

inline std::u16string Marks(const WorkTable& table) {
    std::u16string marks;
    // One character per row: the mark value added to '0', so marks 3 then 2 give "32".
    for (int row = 0; row < table.rowCount(); ++row) marks += static_cast<char16_t>(u'0' + table.mark(row));
    return marks;
}

inline void SelectOnly(WorkTable& table, int row) {
    // Clearing the whole selection first leaves the given row as the only selected one, and it
    // also takes the focus.
    table.selectAll(false);
    table.setSelected(row, true);
    table.setFocused(row, true);
}

}  // namespace wayloom::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds small tables for tests, either directly (no undo records, as a file read leaves them) or
// through the recorded wrappers (as an editing command would add them), and reads them back.
#include <initializer_list>
#include <string>

#include "table/document.h"
#include "table/table_wrappers.h"

namespace wayloom::test {

struct TestRow {
    std::u16string name;
    std::u16string lng;
    std::u16string lat;
    ItnMark mark = MarkDestination;
    bool selected = false;
};

enum class Recorded { No, Yes };

inline void AddRow(Document& document, const TestRow& r, Recorded recorded = Recorded::No) {
    RowItem item;
    item.row = document.table.rowCount();
    item.name = r.name;
    item.lng = r.lng;
    item.lat = r.lat;
    item.mark = r.mark;
    item.selected = r.selected;
    if (recorded == Recorded::Yes)
        InsertRow(document, item);
    else
        document.table.insert(item);
}

inline void AddRows(Document& document, std::initializer_list<TestRow> rows, Recorded recorded = Recorded::No) {
    for (const TestRow& r : rows) AddRow(document, r, recorded);
}

// `count` rows alike, appended.
inline void AddRows(Document& document, int count, const TestRow& row, Recorded recorded = Recorded::No) {
    for (int i = 0; i < count; ++i) AddRow(document, row, recorded);
}

inline std::u16string Names(const WorkTable& table) {
    std::u16string names;
    for (int row = 0; row < table.rowCount(); ++row) names += (row ? u"," : u"") + table.text(row, ColumnName);
    return names;
}

inline std::u16string Marks(const WorkTable& table) {
    std::u16string marks;
    for (int row = 0; row < table.rowCount(); ++row) marks += static_cast<char16_t>(u'0' + table.mark(row));
    return marks;
}

// Every row's name, coordinates and mark: "name|lng|lat|mark" joined by ",".
inline std::u16string Contents(const WorkTable& table) {
    std::u16string contents;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (row) contents += u',';
        contents += table.text(row, ColumnName) + u'|' + table.text(row, ColumnLng) + u'|' + table.text(row, ColumnLat) +
                    u'|' + static_cast<char16_t>(u'0' + table.mark(row));
    }
    return contents;
}

inline void SelectOnly(WorkTable& table, int row) {
    table.selectAll(false);
    table.setSelected(row, true);
    table.setFocused(row, true);
}

}  // namespace wayloom::test

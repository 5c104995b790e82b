// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work table: the one store of the open itinerary. This class holds rows and tells observers
// about every change; the recorded wrappers (table_wrappers.h) and the derived-column helpers write
// through it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/itn_entry.h"
#include "model/cell_text.h"
#include "model/distance.h"
#include "table/gap_buffer.h"

namespace wayloom {

enum Column : int { ColumnName = 0, ColumnLng = 1, ColumnLat = 2, ColumnOrden = 3, ColumnDistancia = 4 };
inline constexpr int ColumnCount = 5;
inline constexpr int AllColumns = 5;  // FitColumnWidths: every column

// Item data values besides a distance in metres.
inline constexpr std::int32_t BaseMarker = INT32_MIN;
inline constexpr std::int32_t NoDistance = INT32_MAX;

// Stable identity of a row: never reused while the row exists, unchanged when rows move.
using RowId = std::uint32_t;

// What a row-changing call gets: position, texts of columns 0 to 2, mark and states.
struct RowItem {
    int row = 0;
    std::u16string name;
    std::u16string lng;
    std::u16string lat;
    ItnMark mark = MarkDestination;
    bool selected = false;
    bool focused = false;
};

// Follows the table; every call pair brackets one change so that a view can forward it.
class TableObserver {
public:
    virtual ~TableObserver() = default;
    virtual void rowsAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void rowsInserted(int /*first*/, int /*last*/) {}
    virtual void rowsAboutToBeRemoved(int /*first*/, int /*last*/) {}
    virtual void rowsRemoved(int /*first*/, int /*last*/) {}
    // Texts, mark, item data of a row changed.
    virtual void rowChanged(int /*row*/) {}
    // Selected or focused state changed.
    virtual void selectionChanged(int /*row*/) {}
    // Rows were reordered (sorting) or the whole table was replaced.
    virtual void layoutAboutToBeChanged() {}
    virtual void layoutChanged() {}
};

class WorkTable {
public:
    WorkTable() = default;
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;

    int rowCount() const noexcept { return static_cast<int>(rows_.size()); }
    bool isValidRow(int row) const noexcept { return row >= 0 && row < rowCount(); }

    std::u16string text(int row, int column) const { return cell(row, column).str(); }
    // Columns 0 to 2 are held as cells. Orden and Distancia are held as numbers, their cells made
    // when asked for: such a reference holds until the next call for the same column.
    const CellText& cell(int row, int column) const {
        return column < ColumnOrden ? rows_[row].cells[column] : derivedCell(row, column);
    }
    bool isCellEmpty(int row, int column) const {
        const Row& r = rows_[row];
        if (column < ColumnOrden) return r.cells[column].empty();
        return column == ColumnOrden ? r.order == 0 : r.distanceUnit == DistanceUnit::None;
    }
    // The Orden or Distancia text in ASCII, written into `buffer` without making a cell (column
    // fitting reads a million of them); its length, 0 for an empty cell.
    std::size_t derivedText(int row, int column, DistanceChars& buffer) const;
    bool hasBothCoordinates(int row) const { return !isCellEmpty(row, ColumnLng) && !isCellEmpty(row, ColumnLat); }
    ItnMark mark(int row) const { return rows_[row].mark; }
    std::int32_t itemData(int row) const { return rows_[row].itemData; }
    RowId rowId(int row) const { return rows_[row].id; }
    bool isSelected(int row) const { return rows_[row].selected; }
    bool isFocused(int row) const { return rows_[row].focused; }
    ItnEntry entry(int row) const;

    int findRow(RowId id) const;
    int selectedCount() const noexcept { return selectedCount_; }
    // The first selected row after `after` (-1 for the first), or -1.
    int nextSelected(int after = -1) const;
    int focusedRow() const noexcept { return focused_; }

    // Direct writes: no undo record. They notify observers.
    int insert(const RowItem& item);
    // The same from texts already held as cells (undo keeps them so).
    int insert(int row, CellText name, CellText lng, CellText lat, ItnMark mark, bool selected, bool focused);
    void remove(int row);
    void clear();
    // Columns 0 to 2.
    void setText(int row, int column, std::u16string_view text);
    // The Orden cell: the order number, 0 for an empty cell.
    void setOrder(int row, std::int32_t order);
    // The Distancia cell: FormatDistance(metres, metric), or an empty cell.
    void setDistance(int row, std::int32_t metres, bool metric);
    void clearDistance(int row);
    void setMark(int row, ItnMark mark);
    void setItemData(int row, std::int32_t value);
    void setSelected(int row, bool selected);
    // Focus is held by at most one row.
    void setFocused(int row, bool focused);
    void selectAll(bool selected);
    // Stable sort of the rows by `before(a, b)`.
    void sortRows(const std::function<bool(int, int)>& before);
    // Rearranges the rows so that the row now at order[i] ends at position i.
    void permute(const std::vector<int>& order);

    // Room for `rows` rows, so that a long run of inserts does not reallocate step after step.
    // Unused room is never touched, so it costs address space only. May throw std::bad_alloc.
    void reserve(int rows) { rows_.reserve(static_cast<std::size_t>(std::max(rows, 0))); }

    void addObserver(TableObserver* observer);
    void removeObserver(TableObserver* observer);

    std::size_t memoryBytes() const noexcept { return rows_.capacityBytes(); }

private:
    enum class DistanceUnit : std::uint8_t { None, Metric, Imperial };
    struct Row {
        CellText cells[ColumnOrden];  // name, Lng, Lat
        std::int32_t itemData = NoDistance;
        RowId id = 0;
        std::int32_t order = 0;            // the Orden cell's number; 0: empty
        std::int32_t distanceMetres = 0;   // what the Distancia cell shows, in distanceUnit
        std::uint8_t mark = MarkDestination;
        bool selected = false;
        bool focused = false;
        DistanceUnit distanceUnit = DistanceUnit::None;
    };

    const CellText& derivedCell(int row, int column) const;
    void setDerived(int row, std::int32_t order, std::int32_t metres, DistanceUnit unit);

    template <typename F>
    void notify(F&& call) {
        for (TableObserver* observer : observers_) call(*observer);
    }

    GapBuffer<Row> rows_;
    std::vector<TableObserver*> observers_;
    RowId nextId_ = 1;
    int selectedCount_ = 0;
    int focused_ = -1;  // the row with the focus, kept in step with inserts, removals and sorting
    mutable CellText derived_[2];  // the Orden and Distancia cells last asked for
};

}  // namespace wayloom

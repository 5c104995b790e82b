// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo/undo_step.h"

#include <algorithm>

#include "model/coordinate_text.h"
#include "table/base_point.h"
#include "table/table_helpers.h"

namespace wayloom {

namespace {

// Coordinates come back in the display form of now: the options may have changed since.
std::u16string InCurrentForm(const Document& document, int column, std::u16string text) {
    if ((column != ColumnLng && column != ColumnLat) || text.empty()) return text;
    const double degrees = ReadCoordinateText(text);
    return FormatCoordinate(column == ColumnLng ? CoordinateKind::Lng : CoordinateKind::Lat, degrees, document.display());
}

// A "%.5f" text is already in the plain decimal form; only other texts need rewriting.
bool IsFiveDecimalText(std::u16string_view text) {
    const std::size_t point = text.find(u'.');
    if (point == std::u16string_view::npos || text.size() - point != 6 || point == 0) return false;
    for (std::size_t i = text[0] == u'-' ? 1 : 0; i < text.size(); ++i)
        if (i != point && (text[i] < u'0' || text[i] > u'9')) return false;
    return true;
}

CellText CoordinateInCurrentForm(const Document& document, int column, const CellText& cell) {
    CellText::Scratch scratch;
    const std::u16string_view text = cell.view(scratch);
    const CoordinateDisplay display = document.display();
    if ((column != ColumnLng && column != ColumnLat) || text.empty() ||
        (!display.dms && !display.compass && IsFiveDecimalText(text)))
        return cell;
    return CellText(InCurrentForm(document, column, std::u16string(text)));
}

}  // namespace

namespace {

template <typename... Kinds>
bool HoldsAny(const std::deque<UndoRecord>& records) {
    return std::any_of(records.begin(), records.end(),
                       [](const UndoRecord& record) { return (std::holds_alternative<Kinds>(record) || ...); });
}

}  // namespace

bool Replay::holdsMark() const { return HoldsAny<MarkChangeRecord, ReverseRecord>(records); }
bool Replay::holdsTextOrBase() const { return HoldsAny<TextChangeRecord, BaseChangeRecord, ReverseRecord>(records); }
bool Replay::holdsInsert() const { return HoldsAny<InsertRecord>(records); }

BaseFlag BaseFlagOf(const Document& document, int row) {
    if (row != document.baseRow()) return BaseFlag::None;
    return document.baseRowInserted() ? BaseFlag::AutomaticBase : BaseFlag::BaseRow;
}

void SelectAndFocus(WorkTable& table, int row) {
    table.setSelected(row, true);
    table.setFocused(row, true);
}

void SelectAlone(WorkTable& table, int row) {
    table.selectAll(false);
    SelectAndFocus(table, row);
}

void SwapCell(Document& document, int row, int column, CellText& held, bool baseFlag) {
    WorkTable& table = document.table;
    const CellText restored = CoordinateInCurrentForm(document, column, held);
    CellText::Scratch scratch;
    const std::u16string_view text = restored.view(scratch);
    held = table.cell(row, column);
    table.setText(row, column, text);
    document.checkResults()->cellChanged(table.rowId(row), column, text);
    SelectAndFocus(table, row);
    if (baseFlag) document.placeBaseRow(row);
}

void Reinsert(Document& document, int row, int mark, BaseFlag baseFlag, const RowTexts* texts) {
    if (texts)
        document.table.insert(row, (*texts)[ColumnName], CoordinateInCurrentForm(document, ColumnLng, (*texts)[ColumnLng]),
                              CoordinateInCurrentForm(document, ColumnLat, (*texts)[ColumnLat]), mark, true, true);
    else
        document.table.insert(row, CellText(), CellText(), CellText(), mark, true, true);
    if (baseFlag != BaseFlag::None) {
        document.placeBaseRow(row);
        if (baseFlag == BaseFlag::AutomaticBase) document.setBaseRowInserted(true);
    } else {
        document.baseRowAfterInsert(row);
    }
}

void RemoveRow(Document& document, int row) {
    document.checkResults()->rowRemoved(document.table.rowId(row));
    document.table.remove(row);
}

void RefreshDerivedColumns(Document& document, int baseRow) {
    RenumberOrder(document);
    SetBaseRow(document, baseRow);
    document.view()->fitColumnWidths(AllColumns, false, false);
}

void ShowAndRefresh(Document& document, int row, int baseRow) {
    EnsureRowVisible(document, row);
    RefreshDerivedColumns(document, baseRow);
}

}  // namespace wayloom

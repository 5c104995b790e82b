// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo_replay.h"

#include "base/string_table.h"
#include "table/base_point.h"
#include "model/coordinate_text.h"
#include "table/move_row.h"
#include "table/sort_rows.h"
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

void SelectAndFocus(WorkTable& table, int row) {
    table.setSelected(row, true);
    table.setFocused(row, true);
}

// The cell receives the text held for it and the holder the cell's previous text.
void SwapCell(Document& document, int row, int column, CellText& held, bool baseFlag) {
    WorkTable& table = document.table;
    const CellText restored = CoordinateInCurrentForm(document, column, held);
    CellText::Scratch scratch;
    const std::u16string_view text = restored.view(scratch);
    held = table.cell(row, column);
    table.setText(row, column, text);
    document.checkResults->cellChanged(table.rowId(row), column, text);
    SelectAndFocus(table, row);
    if (baseFlag) document.baseRow = row;
}

void SwapText(Document& document, UndoRecord& record) {
    SwapCell(document, record.row, record.column, record.texts[0], record.detail != BaseFlagNone);
}

// A reverse record, either way: each exchanged row trades texts and mark with the record, as the
// row's mark change and three text changes would, newest first when undoing.
void SwapReversedRows(Document& document, UndoRecord& record, bool undo) {
    WorkTable& table = document.table;
    const int count = ReversedRowCount(record.row, record.detail);
    for (int n = 0; n < count; ++n) {
        const int k = undo ? count - 1 - n : n;
        const int row = ReversedRow(record.row, record.detail, k);
        auto swapMark = [&] {
            const auto mark = static_cast<std::uint8_t>(table.mark(row));
            table.setMark(row, record.marks[k]);
            record.marks[k] = mark;
            SelectAndFocus(table, row);
        };
        if (!undo) swapMark();
        for (int c = 0; c < 3; ++c) {
            const int column = undo ? ColumnLat - c : ColumnName + c;
            SwapCell(document, row, column, record.texts[3 * k + column], row == record.baseRowBefore);
        }
        if (undo) swapMark();
    }
}

// Re-inserts a deleted row (undo of a delete, redo of an insert).
void Reinsert(Document& document, const UndoRecord& record) {
    if (record.texts)
        document.table.insert(record.row, record.texts[0], CoordinateInCurrentForm(document, ColumnLng, record.texts[1]),
                             CoordinateInCurrentForm(document, ColumnLat, record.texts[2]), record.mark, true, true);
    else
        document.table.insert(record.row, CellText(), CellText(), CellText(), record.mark, true, true);
    if (record.detail != BaseFlagNone) {
        document.baseRow = record.row;
        if (record.detail == BaseFlagAutomaticBase) document.baseRowInserted = true;
    } else if (document.baseRow >= record.row) {
        ++document.baseRow;
    }
}

void RemoveRow(Document& document, int row) {
    document.checkResults->rowRemoved(document.table.rowId(row));
    document.table.remove(row);
}

void CaptureTexts(UndoRecord& record, const WorkTable& table) {
    if (record.texts) return;
    record.texts = std::make_unique<CellText[]>(3);
    for (int column = ColumnName; column <= ColumnLat; ++column) record.texts[column] = table.cell(record.row, column);
}

void SelectAlone(WorkTable& table, int row) {
    table.selectAll(false);
    SelectAndFocus(table, row);
}

// Turns the distance column on or off as command 1209 does, for its replay.
void SetDistanceShown(Document& document, bool shown, int baseRowWhenShown) {
    document.options.set(Option::ShowDistance, shown);
    if (shown) {
        SetBaseRow(document, baseRowWhenShown);
    } else {
        document.baseRow = -1;
        RenumberOrder(document, true);
        if (!document.backgroundInUse) document.view->repaint();
    }
    document.view->fitColumnWidths(ColumnDistancia, true, false);
}

void RefreshDerivedColumns(Document& document, int baseRow) {
    RenumberOrder(document);
    SetBaseRow(document, baseRow);
    document.view->fitColumnWidths(AllColumns, false, false);
}

bool StartsWithRowChange(RecordKind kind) { return kind == RecordKind::Insert || kind == RecordKind::Delete; }

}  // namespace

void Undo(Document& document) {
    UndoJournal& journal = document.journal;
    const int current = journal.current();
    if (current < 0) return;
    std::vector<UndoRecord>& records = journal.step(current);
    WorkTable& table = document.table;
    if (StartsWithRowChange(records.back().kind)) document.view->setRedraw(false);

    bool restoredMark = false;
    bool replayedTextOrBase = false;
    {
        const UndoJournal::Suspended replaying(journal);
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            UndoRecord& record = *it;
            switch (record.kind) {
            case RecordKind::TextChange:
                SwapText(document, record);
                replayedTextOrBase = true;
                break;
            case RecordKind::MarkChange:
                table.setMark(record.row, record.mark);
                SelectAndFocus(table, record.row);
                restoredMark = true;
                break;
            case RecordKind::Reverse:
                SwapReversedRows(document, record, true);
                restoredMark = true;
                replayedTextOrBase = true;
                break;
            case RecordKind::Insert:
                CaptureTexts(record, table);
                RemoveRow(document, record.row);
                if (record.detail == BaseFlagAutomaticBase) document.baseRowInserted = false;
                break;
            case RecordKind::Delete:
                Reinsert(document, record);
                break;
            case RecordKind::MoveUp:
            case RecordKind::MoveDown: {
                const bool wasUp = record.kind == RecordKind::MoveUp;
                SelectAlone(table, record.row);
                MoveRow(document, !wasUp);
                record.row += wasUp ? 1 : -1;
                break;
            }
            case RecordKind::Sort:
                SortRows(document, record.detail, record.ascending, SortMode::Undo, record.pairs.get());
                break;
            case RecordKind::BaseChange:
                document.baseRow = record.row;
                if (record.row == -1)
                    RecomputeDistances(document, -1);
                else
                    SelectAndFocus(table, record.row);
                replayedTextOrBase = true;
                break;
            case RecordKind::DistanceToggle:
                SetDistanceShown(document, !document.showDistance(), record.row);
                break;
            }
        }
        journal.setCurrent(current - 1);
    }
    document.setModified(journal.DiffersFromSavePoint());

    const UndoRecord& first = records.front();
    switch (first.kind) {
    case RecordKind::Insert:
        if (restoredMark) table.selectAll(false);
        document.baseRow = first.baseRowBefore;
        [[fallthrough]];
    case RecordKind::TextChange:
    case RecordKind::MarkChange:
    case RecordKind::Delete:
    case RecordKind::BaseChange:
    case RecordKind::Reverse:
        EnsureRowVisible(document, first.kind == RecordKind::BaseChange ? document.baseRow : first.row);
        if (!(first.kind == RecordKind::MarkChange && !replayedTextOrBase)) RefreshDerivedColumns(document, document.baseRow);
        break;
    case RecordKind::MoveUp:
    case RecordKind::MoveDown:
    case RecordKind::Sort:
    case RecordKind::DistanceToggle:
        break;
    }
}

void Redo(Document& document) {
    UndoJournal& journal = document.journal;
    if (!journal.CanRedo()) return;
    const int current = journal.current() + 1;
    journal.setCurrent(current);
    std::vector<UndoRecord>& records = journal.step(current);
    WorkTable& table = document.table;
    if (StartsWithRowChange(records.front().kind)) document.view->setRedraw(false);

    bool replayedInsert = false;
    {
        const UndoJournal::Suspended replaying(journal);
        for (UndoRecord& record : records) {
            switch (record.kind) {
            case RecordKind::TextChange:
                SwapText(document, record);
                break;
            case RecordKind::MarkChange:
                table.setMark(record.row, record.detail);
                SelectAndFocus(table, record.row);
                break;
            case RecordKind::Reverse:
                SwapReversedRows(document, record, false);
                break;
            case RecordKind::Insert:
                Reinsert(document, record);
                replayedInsert = true;
                break;
            case RecordKind::Delete:
                if (record.row == 0 && record.detail == BaseFlagAutomaticBase) document.baseRowInserted = false;
                RemoveRow(document, record.row);
                break;
            case RecordKind::MoveUp:
            case RecordKind::MoveDown: {
                const bool up = record.kind == RecordKind::MoveUp;
                SelectAlone(table, record.row);
                MoveRow(document, up);
                record.row += up ? -1 : 1;
                break;
            }
            case RecordKind::Sort:
                SortRows(document, record.detail, record.ascending, SortMode::Command);
                break;
            case RecordKind::BaseChange:
                if (record.baseRowAfter >= 0) SelectAndFocus(table, record.baseRowAfter);
                break;
            case RecordKind::DistanceToggle:
                SetDistanceShown(document, !document.showDistance(), record.baseRowAfter);
                break;
            }
        }
    }
    document.setModified(journal.DiffersFromSavePoint());

    const UndoRecord& newest = records.back();
    int baseRow = document.baseRow;
    switch (newest.kind) {
    case RecordKind::MarkChange:
        if (!replayedInsert) return;
        [[fallthrough]];
    case RecordKind::TextChange:
    case RecordKind::Insert:
    case RecordKind::Reverse:
        EnsureRowVisible(document, records.front().row);
        break;
    case RecordKind::Delete:
        baseRow = -1;
        break;
    case RecordKind::BaseChange:
        baseRow = newest.baseRowAfter;
        EnsureRowVisible(document, baseRow);
        break;
    default:
        return;
    }
    RefreshDerivedColumns(document, baseRow);
}

namespace {

void ReplayCommand(Document& document, TextId status, void (*replay)(Document&)) {
    document.ui->showStatus(Text(status));
    document.table.selectAll(false);
    document.table.setFocused(document.table.focusedRow(), false);
    replay(document);
    document.view->setRedraw(true);
    document.mapPage->refresh();
    document.requestTitle();
    document.requestStatusReset();
}

}  // namespace

void UndoCommand(Document& document) { ReplayCommand(document, TextId::StatusUndo, Undo); }
void RedoCommand(Document& document) { ReplayCommand(document, TextId::StatusRedo, Redo); }

}  // namespace wayloom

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
    document.checkResults()->cellChanged(table.rowId(row), column, text);
    SelectAndFocus(table, row);
    if (baseFlag) document.placeBaseRow(row);
}

// Re-inserts a removed row (undo of a delete, redo of an insert) with the texts a record holds, if
// any, and puts the base row where the record says.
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
        document.placeBaseRow(-1);
        RenumberOrder(document, true);
        document.view()->repaint();
    }
    document.view()->fitColumnWidths(ColumnDistancia, true, false);
}

void RefreshDerivedColumns(Document& document, int baseRow) {
    RenumberOrder(document);
    SetBaseRow(document, baseRow);
    document.view()->fitColumnWidths(AllColumns, false, false);
}

// A step's replay: what its records did that the close of the step needs to know.
struct Replay {
    Document& document;
    bool restoredMark = false;        // undo: a mark went back
    bool replayedTextOrBase = false;  // undo: a text or the base row went back
    bool replayedInsert = false;      // redo
};

// Each kind of record below: its undo, its redo, and the close of a step that it opens (after an
// undo) or ends (after a redo), when that close does more than nothing.

template <typename Record>
void CloseUndo(Replay&, const Record&) {}
template <typename Record>
void CloseRedo(Replay&, const Record&, int) {}

// Shows the row and refreshes the order and distance columns from `baseRow`.
void ShowAndRefresh(Document& document, int row, int baseRow) {
    EnsureRowVisible(document, row);
    RefreshDerivedColumns(document, baseRow);
}

// A text change swaps the cell with the record both ways.
void Undo(Replay& replay, TextChangeRecord& change) {
    SwapCell(replay.document, change.row, change.column, change.text, change.baseFlag != BaseFlag::None);
    replay.replayedTextOrBase = true;
}
void Redo(Replay& replay, TextChangeRecord& change) {
    SwapCell(replay.document, change.row, change.column, change.text, change.baseFlag != BaseFlag::None);
}
void CloseUndo(Replay& replay, const TextChangeRecord& change) {
    ShowAndRefresh(replay.document, change.row, replay.document.baseRow());
}
void CloseRedo(Replay& replay, const TextChangeRecord&, int firstRow) {
    ShowAndRefresh(replay.document, firstRow, replay.document.baseRow());
}

void Undo(Replay& replay, const MarkChangeRecord& change) {
    replay.document.table.setMark(change.row, change.before);
    SelectAndFocus(replay.document.table, change.row);
    replay.restoredMark = true;
}
void Redo(Replay& replay, const MarkChangeRecord& change) {
    replay.document.table.setMark(change.row, change.after);
    SelectAndFocus(replay.document.table, change.row);
}
// Marks alone leave the order and distance columns as they are.
void CloseUndo(Replay& replay, const MarkChangeRecord& change) {
    EnsureRowVisible(replay.document, change.row);
    if (replay.replayedTextOrBase) RefreshDerivedColumns(replay.document, replay.document.baseRow());
}
void CloseRedo(Replay& replay, const MarkChangeRecord&, int firstRow) {
    if (replay.replayedInsert) ShowAndRefresh(replay.document, firstRow, replay.document.baseRow());
}

// Undoing an insert keeps the row's texts for its redo.
void Undo(Replay& replay, InsertRecord& insert) {
    Document& document = replay.document;
    if (!insert.texts) {
        insert.texts = std::make_unique<RowTexts>();
        for (int column = ColumnName; column <= ColumnLat; ++column)
            (*insert.texts)[column] = document.table.cell(insert.row, column);
    }
    RemoveRow(document, insert.row);
    if (insert.baseFlag == BaseFlag::AutomaticBase) document.setBaseRowInserted(false);
}
void Redo(Replay& replay, const InsertRecord& insert) {
    Reinsert(replay.document, insert.row, insert.mark, insert.baseFlag, insert.texts.get());
    replay.replayedInsert = true;
}
void CloseUndo(Replay& replay, const InsertRecord& insert) {
    Document& document = replay.document;
    if (replay.restoredMark) document.table.selectAll(false);
    document.placeBaseRow(insert.baseRowBefore);
    ShowAndRefresh(document, insert.row, document.baseRow());
}
void CloseRedo(Replay& replay, const InsertRecord&, int firstRow) {
    ShowAndRefresh(replay.document, firstRow, replay.document.baseRow());
}

void Undo(Replay& replay, const DeleteRecord& deletion) {
    Reinsert(replay.document, deletion.row, deletion.mark, deletion.baseFlag, deletion.texts.get());
}
void Redo(Replay& replay, const DeleteRecord& deletion) {
    if (deletion.row == 0 && deletion.baseFlag == BaseFlag::AutomaticBase) replay.document.setBaseRowInserted(false);
    RemoveRow(replay.document, deletion.row);
}
void CloseUndo(Replay& replay, const DeleteRecord& deletion) {
    ShowAndRefresh(replay.document, deletion.row, replay.document.baseRow());
}
void CloseRedo(Replay& replay, const DeleteRecord&, int) { RefreshDerivedColumns(replay.document, -1); }

// A move is replayed by moving the row the other way, and the record follows the row.
void Undo(Replay& replay, MoveRecord& move) {
    SelectAlone(replay.document.table, move.row);
    MoveRow(replay.document, !move.up);
    move.row += move.up ? 1 : -1;
}
void Redo(Replay& replay, MoveRecord& move) {
    SelectAlone(replay.document.table, move.row);
    MoveRow(replay.document, move.up);
    move.row += move.up ? -1 : 1;
}

void Undo(Replay& replay, const SortRecord& sort) {
    SortRows(replay.document, sort.column, sort.ascending, SortMode::Undo, &sort.pairs);
}
void Redo(Replay& replay, const SortRecord& sort) {
    SortRows(replay.document, sort.column, sort.ascending, SortMode::Command);
}

void Undo(Replay& replay, const BaseChangeRecord& change) {
    Document& document = replay.document;
    document.placeBaseRow(change.before);
    if (change.before == -1)
        RecomputeDistances(document, -1);
    else
        SelectAndFocus(document.table, change.before);
    replay.replayedTextOrBase = true;
}
void Redo(Replay& replay, const BaseChangeRecord& change) {
    if (change.after >= 0) SelectAndFocus(replay.document.table, change.after);
}
void CloseUndo(Replay& replay, const BaseChangeRecord&) {
    ShowAndRefresh(replay.document, replay.document.baseRow(), replay.document.baseRow());
}
void CloseRedo(Replay& replay, const BaseChangeRecord& change, int) {
    ShowAndRefresh(replay.document, change.after, change.after);
}

void Undo(Replay& replay, const DistanceToggleRecord& toggle) {
    SetDistanceShown(replay.document, !replay.document.showDistance(), toggle.baseRowBefore);
}
void Redo(Replay& replay, const DistanceToggleRecord& toggle) {
    SetDistanceShown(replay.document, !replay.document.showDistance(), toggle.baseRowAfter);
}

// A reverse, either way: each exchanged row trades texts and mark with the record, as the row's mark
// change and three text changes would, newest first when undoing.
void SwapReversedRows(Document& document, ReverseRecord& reverse, bool undo) {
    WorkTable& table = document.table;
    const int count = ReversedRowCount(reverse.first, reverse.last);
    for (int n = 0; n < count; ++n) {
        const int k = undo ? count - 1 - n : n;
        const int row = ReversedRow(reverse.first, reverse.last, k);
        auto swapMark = [&] {
            const auto mark = static_cast<std::uint8_t>(table.mark(row));
            table.setMark(row, reverse.marks[k]);
            reverse.marks[k] = mark;
            SelectAndFocus(table, row);
        };
        if (!undo) swapMark();
        for (int c = 0; c < 3; ++c) {
            const int column = undo ? ColumnLat - c : ColumnName + c;
            SwapCell(document, row, column, reverse.texts[k][column], row == reverse.baseRow);
        }
        if (undo) swapMark();
    }
}
void Undo(Replay& replay, ReverseRecord& reverse) {
    SwapReversedRows(replay.document, reverse, true);
    replay.restoredMark = true;
    replay.replayedTextOrBase = true;
}
void Redo(Replay& replay, ReverseRecord& reverse) { SwapReversedRows(replay.document, reverse, false); }
void CloseUndo(Replay& replay, const ReverseRecord& reverse) {
    ShowAndRefresh(replay.document, reverse.first, replay.document.baseRow());
}
void CloseRedo(Replay& replay, const ReverseRecord&, int firstRow) {
    ShowAndRefresh(replay.document, firstRow, replay.document.baseRow());
}

// Drawing waits for the end of a step that inserts or deletes rows.
bool StartsWithRowChange(const UndoRecord& record) {
    return std::holds_alternative<InsertRecord>(record) || std::holds_alternative<DeleteRecord>(record);
}

}  // namespace

void Undo(Document& document) {
    UndoJournal& journal = document.journal;
    const int current = journal.current();
    if (current < 0) return;
    std::deque<UndoRecord>& records = journal.step(current);
    if (StartsWithRowChange(records.back())) document.view()->setRedraw(false);

    Replay replay{document};
    {
        const UndoJournal::Suspended replaying(journal);
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            std::visit([&](auto& record) { Undo(replay, record); }, *it);
        journal.setCurrent(current - 1);
    }
    document.followJournal();
    std::visit([&](const auto& first) { CloseUndo(replay, first); }, records.front());
}

void Redo(Document& document) {
    UndoJournal& journal = document.journal;
    if (!journal.CanRedo()) return;
    const int current = journal.current() + 1;
    journal.setCurrent(current);
    std::deque<UndoRecord>& records = journal.step(current);
    if (StartsWithRowChange(records.front())) document.view()->setRedraw(false);

    Replay replay{document};
    {
        const UndoJournal::Suspended replaying(journal);
        for (UndoRecord& record : records) std::visit([&](auto& change) { Redo(replay, change); }, record);
    }
    document.followJournal();
    const int firstRow = RecordRow(records.front());
    std::visit([&](const auto& newest) { CloseRedo(replay, newest, firstRow); }, records.back());
}

namespace {

void ReplayCommand(Document& document, TextId status, void (*replay)(Document&)) {
    document.ui()->showStatus(Text(status));
    document.table.selectAll(false);
    document.table.setFocused(document.table.focusedRow(), false);
    replay(document);
    document.view()->setRedraw(true);
    document.mapPage()->refresh();
    document.requestTitle();
    document.requestStatusReset();
}

}  // namespace

void UndoCommand(Document& document) { ReplayCommand(document, TextId::StatusUndo, Undo); }
void RedoCommand(Document& document) { ReplayCommand(document, TextId::StatusRedo, Redo); }

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/page_messages.h"

#include "files/table_entries.h"
#include "model/entry_name.h"
#include "table/base_point.h"
#include "table/coordinate_cells.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

enum Command { Add = 0, Insert = 1, Change = 2, Select = 3, Remove = 4, EditCell = 5 };

// Fields a command needs: the entry's name, Lng and Lat, and after them the new ones or a column.
std::size_t FieldsNeeded(int command) { return command == Change ? 6 : command == EditCell ? 4 : 3; }

bool IsAutomaticBase(const Document& document, int row) { return row == 0 && document.baseRowInserted(); }

void SelectRow(Document& document, int row, bool scroll) {
    document.table.setSelected(row, true);
    document.table.setFocused(row, true);
    if (scroll) EnsureRowVisible(document, row);
}

void SetCoordinates(Document& document, int row, std::u16string_view lng, std::u16string_view lat) {
    SetCoordinateCell(document, lng, row, CoordinateKind::Lng, false);
    SetCoordinateCell(document, lat, row, CoordinateKind::Lat, false);
}

// Insert position for add (past the end) and insert (before the first selected row, but never
// above the automatic base entry).
int TargetPosition(const Document& document, int command) {
    const int count = document.table.rowCount();
    if (command == Add) return count;
    const int first = document.table.nextSelected();
    if (first < 0) return count;
    return IsAutomaticBase(document, first) ? 1 : first;
}

int AddEntry(Document& document, int position, const PageMessage& message) {
    std::u16string name = message.fields[0];
    if (CleanEntryName(name) == 0) return -1;
    const WorkTable& table = document.table;
    const ItnMark visited = position < table.rowCount() ? (table.mark(position) & VisitedBit) : 0;
    RowItem item;
    item.row = position;
    item.name = std::move(name);
    item.mark = MarkDestination | visited;
    InsertRow(document, item);
    document.baseRowAfterInsert(position);
    SetCoordinates(document, position, message.fields[1], message.fields[2]);
    return position;
}

int ChangeEntry(Document& document, int row, const PageMessage& message) {
    std::u16string name = message.fields[3];
    if (CleanEntryName(name) != 0 && name != document.table.text(row, ColumnName))
        SetCellText(document, row, ColumnName, name);
    SetCoordinates(document, row, message.fields[4], message.fields[5]);
    return row;
}

void AfterEntryChanged(Document& document, const MapHostState& host, int row) {
    if (document.baseRow() >= 0) UpdateDistancesAfterEdit(document, row);
    if (!IsAutomaticBase(document, row)) document.followJournal();
    // A flush fits the columns once, after all its changes.
    if (document.options[Option::AutoColumn] && !host.flushRunning) document.view()->fitColumnWidths(AllColumns, false, true);
    document.requestTitle();
    if (!host.flushRunning) document.mapPage()->refresh();
    SelectRow(document, row, !host.flushRunning);
}

void RemoveEntry(Document& document, const MapHostState& host, int row) {
    const bool automaticBase = IsAutomaticBase(document, row);
    DeleteRow(document, row);
    if (automaticBase)
        document.setBaseRowInserted(false);
    else
        document.followJournal();
    SetBaseRow(document, -1);
    document.requestTitle();
    if (!host.flushRunning) document.mapPage()->refresh();
}

}  // namespace

std::optional<PageMessage> ParsePageMessage(std::u16string_view text) {
    if (text.size() < 3 || text[0] != u'<' || text[1] != u'\t' || text[2] < u'0' || text[2] > u'5') return std::nullopt;
    if (text.size() > 3 && text[3] != u'\t') return std::nullopt;
    PageMessage message;
    message.command = text[2] - u'0';
    for (std::size_t at = 3; at < text.size();) {
        const std::size_t end = std::min(text.find(u'\t', at + 1), text.size());
        message.fields.emplace_back(text.substr(at + 1, end - at - 1));
        at = end;
    }
    for (std::size_t i : {1, 2, 4, 5})
        if (i < message.fields.size() && message.fields[i] == u"-0.00000") message.fields[i] = u"0.00000";
    return message;
}

int FindMessageRow(const Document& document, std::u16string_view name, std::u16string_view lng,
                   std::u16string_view lat) {
    const WorkTable& table = document.table;
    std::u16string buffer;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!table.cell(row, ColumnName).equals(name)) continue;
        if (PlainCoordinate(document, row, ColumnLng, buffer) != lng) continue;
        if (PlainCoordinate(document, row, ColumnLat, buffer) == lat) return row;
    }
    return -1;
}

PageMessageOutcome HandlePageMessage(Document& document, MapHostState& host, std::u16string_view text,
                                     bool editorOpen) {
    PageMessageOutcome outcome;
    if (text.empty()) return outcome;
    if (!host.pageReady) {
        if (text == PageReadyMessage) {
            host.pageReady = true;
            host.syncRequested = true;
            document.requestStatusReset();
        } else if (text == PageTerminateMessage) {
            outcome.closePane = true;
        }
        return outcome;
    }
    std::optional<PageMessage> message = ParsePageMessage(text);
    if (!message) return outcome;
    if (editorOpen) {
        outcome.cancelEdit = true;
        return outcome;
    }
    const int command = message->command;
    const bool flushing = host.flushRunning;
    int position = -1;
    if (!flushing) {
        if (command == Add || command == Insert) position = TargetPosition(document, command);
        document.table.selectAll(false);
        if (command != Select && command != EditCell) document.journal.BeginStep();
    }
    if (message->fields.empty()) {
        if (command == Change) outcome.startFlush = true;
        if (!flushing && command != Select && command != EditCell) RenumberOrder(document);
        return outcome;
    }
    if (message->fields.size() < FieldsNeeded(command)) return outcome;
    const auto& f = message->fields;
    int row = -1;
    if (command != Add && command != Insert) {
        row = FindMessageRow(document, f[0], f[1], f[2]);
        if (row < 0) return outcome;
    }
    switch (command) {
        case Add:
        case Insert:
            if (position < 0) position = document.table.rowCount();
            row = AddEntry(document, position, *message);
            if (row < 0) return outcome;
            AfterEntryChanged(document, host, row);
            break;
        case Change:
            AfterEntryChanged(document, host, ChangeEntry(document, row, *message));
            break;
        case Select:
            SelectRow(document, row, !flushing);
            return outcome;
        case Remove:
            RemoveEntry(document, host, row);
            break;
        case EditCell:
            SelectRow(document, row, true);
            outcome.editRow = row;
            outcome.editColumn = f[3] == u"1" ? ColumnLng : f[3] == u"2" ? ColumnLat : ColumnName;
            return outcome;
    }
    if (!flushing) RenumberOrder(document);
    return outcome;
}

void ApplyFlush(Document& document, MapHostState& host, const std::vector<std::u16string>& changes) {
    host.flushRunning = true;
    for (const std::u16string& change : changes) HandlePageMessage(document, host, change, false);
    host.flushRunning = false;
    if (document.options[Option::AutoColumn] && !changes.empty()) document.view()->fitColumnWidths(AllColumns, false, true);
    document.mapPage()->refresh();
    RenumberOrder(document);
}

}  // namespace wayloom

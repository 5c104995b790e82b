// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/cell_commit.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/string_table.h"
#include "model/coordinate_pair.h"
#include "model/coordinate_text.h"
#include "model/entry_name.h"
#include "table/add_entry.h"
#include "table/base_point.h"
#include "table/column_order.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

bool IsCoordinateColumn(int column) { return column == ColumnLng || column == ColumnLat; }

std::u16string TwoDigits(int value) {
    std::u16string text = NumberText(value);
    return text.size() < 2 ? u"0" + text : text;
}

void Refuse(Document& document, TextId text) {
    document.ui()->showMessage(Text(text), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
}

bool NameUsedElsewhere(const WorkTable& table, int row, const std::u16string& name) {
    for (int other = 0; other < table.rowCount(); ++other)
        if (other != row && table.text(other, ColumnName) == name) return true;
    return false;
}

// The accepted text, or nullopt after the refusal was shown.
std::optional<std::u16string> Validate(Document& document, int row, int column, std::u16string text) {
    if (text.size() > NameTextLimit) text.resize(NameTextLimit);
    TrimText(text);
    if (IsCoordinateColumn(column)) {
        if (text.empty()) {
            if (row == 0 && document.baseRowInserted()) {
                Refuse(document, TextId::EmptyBaseCoordinates);
                return std::nullopt;
            }
            return text;
        }
        std::u16string formatted;
        const CoordinateKind kind = column == ColumnLng ? CoordinateKind::Lng : CoordinateKind::Lat;
        if (!ParseCoordinate(text, kind, document.display(), formatted)) {
            Refuse(document, column == ColumnLng ? TextId::BadLongitude : TextId::BadLatitude);
            return std::nullopt;
        }
        return formatted;
    }
    if (text.empty()) {
        Refuse(document, TextId::EmptyName);
        return std::nullopt;
    }
    if (text.find_first_of(u"|>") != std::u16string::npos) {
        Refuse(document, TextId::BadNameCharacters);
        return std::nullopt;
    }
    if (document.options[Option::CheckName] && NameUsedElsewhere(document.table, row, text) &&
        document.ui()->showMessage(Text(TextId::NameAlreadyUsed), MessageIcon::Question, MessageButtons::OkCancel,
                                 MessageAnswer::Ok) != MessageAnswer::Ok)
        return std::nullopt;
    return text;
}

}  // namespace

int EditColumnFor(int currentColumn) { return IsCoordinateColumn(currentColumn) ? currentColumn : ColumnName; }

int TextLimitOf(int column) { return IsCoordinateColumn(column) ? CoordinatePairTextLimit : NameTextLimit; }

std::u16string DefaultEntryName(const std::tm& t) {
    const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    return FormatText(TextId::NewEntryName,
                      {NumberText(t.tm_mon + 1), NumberText(t.tm_mday), t.tm_hour < 12 ? u"A" : u"P", NumberText(hour),
                       TwoDigits(t.tm_min), TwoDigits(t.tm_sec)});
}

std::u16string EditHint(int column) {
    const TextId hint = column == ColumnLng   ? TextId::EditLngHint
                        : column == ColumnLat ? TextId::EditLatHint
                                              : TextId::EditNameHint;
    return std::u16string(Text(hint)) + u' ' + std::u16string(Text(TextId::EditColumnKeysHint));
}

bool AcceptsTypedCharacter(int column, char16_t c) {
    if (!IsCoordinateColumn(column)) return c != u'|' && c != u'>';
    constexpr char16_t Backspace = 8, CtrlC = 3, CtrlV = 22, CtrlX = 24, CtrlZ = 26;
    // Both hemispheres' letters and the separators pass: a whole pair may be typed into either cell.
    if ((c >= u'0' && c <= u'9') || std::u16string_view(u" \"'+-.,;°").find(c) != std::u16string_view::npos) return true;
    if (c == Backspace || c == CtrlC || c == CtrlV || c == CtrlX || c == CtrlZ) return true;
    const char16_t upper = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    return upper == u'E' || upper == u'W' || upper == u'N' || upper == u'S';
}

bool CommitCellText(Document& document, int row, int column, std::u16string text) {
    WorkTable& table = document.table;
    if (!table.isValidRow(row)) return true;
    // A whole pair typed or pasted into either coordinate cell fills both, in one undo step.
    std::vector<std::pair<int, std::u16string>> writes;
    if (IsCoordinateColumn(column)) {
        if (std::optional<CoordinatePairText> pair = ReadCoordinatePairText(text, document.display()))
            writes = {{ColumnLng, std::move(pair->lng)}, {ColumnLat, std::move(pair->lat)}};
    }
    if (writes.empty()) {
        std::optional<std::u16string> accepted = Validate(document, row, column, std::move(text));
        if (!accepted) return false;
        writes = {{column, std::move(*accepted)}};
    }
    bool changed = false;
    for (const auto& [written, accepted] : writes) {
        if (accepted == table.text(row, written)) continue;
        // A new entry's first name makes the pending insert the step; any other text is recorded.
        SetCellText(document, row, written, accepted);
        changed = true;
    }
    if (changed) {
        if (IsCoordinateColumn(column)) {
            RenumberOrder(document, true);
            if (document.baseRow() >= 0) UpdateDistancesAfterEdit(document, row);
        }
        if (!(row == 0 && document.baseRowInserted())) document.followJournal();
        document.requestTitle();
        document.mapPage()->refresh();
    }
    for (const auto& [written, accepted] : writes) document.view()->fitColumnWidths(written, false, false);
    if (IsCoordinateColumn(column) && document.showDistance()) {
        document.view()->fitColumnWidths(ColumnOrden, false, false);
        document.view()->fitColumnWidths(ColumnDistancia, false, false);
    }
    document.requestStatusReset();
    return true;
}

void CancelCellEdit(Document& document, int row) {
    document.requestStatusReset();
    DropNewEntry(document, row);
}

int NextEditColumn(bool lngFirst, int column, bool forward) {
    const auto order = ColumnOrder(lngFirst);
    const int at = static_cast<int>(std::find(order.begin(), order.end(), column) - order.begin());
    for (int step = 1; step < ColumnCount; ++step) {
        const int next = order[(at + (forward ? step : ColumnCount - step)) % ColumnCount];
        if (next != ColumnOrden && next != ColumnDistancia) return next;
    }
    return column;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/column_edits.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "base/string_table.h"
#include "model/coordinate_text.h"
#include "model/entry_name.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The rows a column command would take, an automatic base entry included.
std::vector<int> CandidateRows(const Document& document) {
    const WorkTable& table = document.table;
    const int selected = table.selectedCount();
    std::vector<int> rows;
    if (selected > 0 && selected < table.rowCount()) {
        rows.reserve(static_cast<std::size_t>(selected));
        for (int row = table.nextSelected(); row >= 0; row = table.nextSelected(row)) rows.push_back(row);
    } else {
        rows.resize(static_cast<std::size_t>(table.rowCount()));
        for (int row = 0; row < table.rowCount(); ++row) rows[row] = row;
    }
    return rows;
}

void DropAutomaticBase(const Document& document, std::vector<int>& rows) {
    if (document.baseRowInserted() && !rows.empty() && rows.front() == 0) rows.erase(rows.begin());
}

// Serial numbers of a merge: zero-padded to the width of the last number when the start is written
// with a leading zero ("01"), else unpadded.
class Serial {
public:
    Serial(std::u16string text, int count) {
        TrimText(text);
        for (const char16_t c : text) next_ = next_ * 10 + (c - u'0');
        if (text.size() > 1 && text[0] == u'0') width_ = static_cast<int>(NumberText(next_ + count - 1).size());
    }
    std::u16string take() {
        std::u16string number = NumberText(next_++);
        if (static_cast<int>(number.size()) < width_) number.insert(0, static_cast<std::size_t>(width_) - number.size(), u'0');
        return number;
    }

private:
    long long next_ = 0;
    int width_ = 1;
};

// Writes a name when it differs.
void WriteName(Document& document, EditStep& step, int row, const std::u16string& name) {
    if (name.empty() || document.table.cell(row, ColumnName).equals(name)) return;
    step.changed(row);
    SetCellText(document, row, ColumnName, name);
}

void EmptyCell(Document& document, EditStep& step, int row, int column) {
    if (document.table.isCellEmpty(row, column)) return;
    step.changed(row);
    SetCellText(document, row, column, u"");
}

// "12 Madrid" -> "Madrid"; "007" stays: a name of digits alone keeps them.
std::u16string WithoutLeadingNumber(std::u16string name) {
    const auto end = std::find_if_not(name.begin(), name.end(), IsAsciiDigit);
    if (end == name.begin() || end == name.end()) return name;
    name.erase(name.begin(), end);
    TrimText(name);
    return name;
}

// "Madrid 12" -> "Madrid"; "Madrid-2" -> "Madrid-".
std::u16string WithoutTrailingNumber(std::u16string name) {
    const auto start = std::find_if_not(name.rbegin(), name.rend(), IsAsciiDigit);
    if (start == name.rbegin() || start == name.rend()) return name;
    name.erase(start.base(), name.end());
    TrimText(name);
    return name;
}

// Coordinates changed: order numbers and distances follow.
void RefreshAfterCoordinates(Document& document) {
    RenumberOrder(document, true);
    if (document.baseRow() >= 0) SetBaseRow(document, document.baseRow());
}

}  // namespace

bool IsValidMerge(const MergeChoice& choice) {
    if ((choice.front == MergePart::Name) == (choice.end == MergePart::Name)) return false;
    std::u16string text = choice.text;
    TrimText(text);
    if (text.empty()) return false;
    const bool serial = choice.front == MergePart::Serial || choice.end == MergePart::Serial;
    return !serial || (text.size() <= 9 && std::all_of(text.begin(), text.end(), IsAsciiDigit));
}

std::vector<int> TargetRows(const Document& document) {
    std::vector<int> rows = CandidateRows(document);
    DropAutomaticBase(document, rows);
    return rows;
}

void MergeNames(Document& document, const MergeChoice& choice) {
    if (!IsValidMerge(choice)) return;
    EditStep step(document, {.status = Text(TextId::StatusMergeColumns)});
    std::vector<int> rows = CandidateRows(document);
    // The serial's width counts an automatic base entry among the rows, though it is not renamed.
    Serial serial(choice.text, static_cast<int>(rows.size()));
    DropAutomaticBase(document, rows);
    auto part = [&](MergePart kind, int row) {
        switch (kind) {
        case MergePart::Text: return choice.text;
        case MergePart::Serial: return serial.take();
        case MergePart::Name: break;
        }
        return document.table.text(row, ColumnName);
    };
    for (const int row : rows) {
        std::u16string name = part(choice.front, row);
        name += part(choice.end, row);
        if (name.size() > MaxNameLength) name.resize(MaxNameLength);
        CleanEntryName(name);
        WriteName(document, step, row, name);
    }
    document.view()->fitColumnWidths(ColumnName, false, false);
    const int selected = document.table.nextSelected();
    if (selected >= 0) document.mapPage()->syncSelection(selected);
}

void ClearColumnData(Document& document, const ClearChoice& choice) {
    EditStep step(document, {.status = Text(TextId::StatusClearColumns)});
    for (const int row : TargetRows(document)) {
        if (choice.leadingNumber) WriteName(document, step, row, WithoutLeadingNumber(document.table.text(row, ColumnName)));
        if (choice.trailingNumber)
            WriteName(document, step, row, WithoutTrailingNumber(document.table.text(row, ColumnName)));
        if (choice.lng) EmptyCell(document, step, row, ColumnLng);
        if (choice.lat) EmptyCell(document, step, row, ColumnLat);
    }
    if (choice.lng || choice.lat) RefreshAfterCoordinates(document);
    document.view()->fitColumnWidths(AllColumns, false, false);
}

void ClearCoordinateColumn(Document& document) {
    const int column = document.currentColumn;
    if (column != ColumnLng && column != ColumnLat) return;
    EditStep step(document, {.status = Text(TextId::StatusClearColumns)});
    for (int row = document.baseRowInserted() ? 1 : 0; row < document.table.rowCount(); ++row)
        EmptyCell(document, step, row, column);
    RefreshAfterCoordinates(document);
    document.view()->fitColumnWidths(column, false, false);
}

void RemoveAddressSuffixes(Document& document) {
    EditStep step(document, {.status = Text(TextId::StatusClearColumns)});
    bool changed = false;
    for (int row = 0; row < document.table.rowCount(); ++row) {
        std::u16string name = document.table.text(row, ColumnName);
        const std::size_t at = name.rfind(u'@');
        if (at == std::u16string::npos || at == 0) continue;
        name.resize(at);
        TrimText(name);
        WriteName(document, step, row, name);
        changed = true;
    }
    if (changed) document.view()->fitColumnWidths(ColumnName, false, false);
}

void CorrectCoordinates(Document& document, const std::function<int()>& offset) {
    EditStep step(document, {.status = Text(TextId::StatusCorrectCoordinates)});
    WorkTable& table = document.table;
    const CoordinateDisplay display = document.display();
    const bool all = table.selectedCount() == 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        if ((!all && !table.isSelected(row)) || !table.hasBothCoordinates(row)) continue;
        for (const auto& [column, kind, limit] : {std::tuple{ColumnLng, CoordinateKind::Lng, MaxScaledLng},
                                                 std::tuple{ColumnLat, CoordinateKind::Lat, MaxScaledLat}}) {
            const ScaledCoordinate value =
                std::clamp(ReadScaledCoordinate(table.text(row, column), display) + offset(), -limit, limit);
            const std::u16string text = FormatCoordinate(kind, value / 100000.0, display);
            if (table.cell(row, column).equals(text)) continue;
            step.changed(row);
            SetCellText(document, row, column, text);
        }
    }
    if (document.baseRow() >= 0) SetBaseRow(document, document.baseRow(), true);
}

int RandomCoordinateOffset() {
    static std::minstd_rand generator(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(-2, 2)(generator);
}

}  // namespace wayloom

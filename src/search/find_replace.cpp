// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/find_replace.h"

#include <optional>
#include <unordered_map>

#include "base/string_table.h"
#include "model/coordinate_cell_text.h"
#include "model/coordinate_text.h"
#include "model/entry_name.h"
#include "search/case_fold.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

int LastSearchedColumn(const FindSettings& settings) { return settings.nameOnly ? ColumnName : ColumnLat; }

void ClearSelection(WorkTable& table) {
    table.selectAll(false);
    if (table.focusedRow() >= 0) table.setFocused(table.focusedRow(), false);
}

void Mark(WorkTable& table, int row) {
    table.setSelected(row, true);
    table.setFocused(row, true);
}

bool RowMatches(const WorkTable& table, TextMatcher& matcher, int row, int lastColumn) {
    CellText::Scratch scratch;
    for (int column = ColumnName; column <= lastColumn; ++column)
        if (matcher.matches(table.cell(row, column).view(scratch))) return true;
    return false;
}

// The rows a search visits from `start`: to the last row, then (single) round to `start` - 1.
template <typename Visit>
void VisitRows(int count, int start, bool all, Visit&& visit) {
    for (int row = start; row < count; ++row)
        if (visit(row)) return;
    if (all) return;
    for (int row = 0; row < start; ++row)
        if (visit(row)) return;
}

// Every occurrence of the find text, from left to right without overlap, replaced; nullopt when
// the text would pass the name limit on the way.
std::optional<std::u16string> ReplacedText(std::u16string_view text, TextMatcher& matcher,
                                           std::u16string_view replacement) {
    std::u16string result;
    std::size_t from = 0;
    for (std::size_t at = matcher.find(text); at != std::u16string_view::npos;
         at = matcher.find(text, from)) {
        result.append(text.substr(from, at - from)).append(replacement);
        from = at + matcher.partSize();
        if (result.size() > MaxNameLength) return std::nullopt;
        if (matcher.partSize() == 0) break;
    }
    result.append(text.substr(from));
    if (result.size() > MaxNameLength) return std::nullopt;
    return result;
}

// Names in use, counted, for refusing a replacement that would repeat one ("Check Name").
class NameCounts {
public:
    explicit NameCounts(const WorkTable& table) {
        for (int row = 0; row < table.rowCount(); ++row) ++counts_[table.text(row, ColumnName)];
    }
    bool used(const std::u16string& name) const {
        const auto found = counts_.find(name);
        return found != counts_.end() && found->second > 0;
    }
    void renamed(const std::u16string& from, const std::u16string& to) {
        --counts_[from];
        ++counts_[to];
    }

private:
    std::unordered_map<std::u16string, int> counts_;
};

class Replacer {
public:
    Replacer(Document& document, const FindSettings& settings)
        : document_(document), settings_(settings), matcher_(settings.findText, settings.caseSensitive) {
        if (document.options[Option::CheckName]) names_.emplace(document.table);
    }

    // Replaces in the searched cells of one row; whether a cell changed.
    bool replaceInRow(EditStep& step, int row) {
        bool changed = false;
        for (int column = ColumnName; column <= LastSearchedColumn(settings_); ++column) {
            const std::u16string old = document_.table.text(row, column);
            if (!matcher_.matches(old)) continue;
            std::optional<std::u16string> text = ReplacedText(old, matcher_, settings_.replaceText);
            if (!text) continue;
            TrimText(*text);
            if (*text == old || !admit(column, *text) || *text == old) continue;
            step.changed(row);
            SetCellText(document_, row, column, *text);
            if (column == ColumnName && names_) names_->renamed(old, *text);
            changed = true;
        }
        return changed;
    }

private:
    // The rules of typing the text in; a coordinate becomes its display form.
    bool admit(int column, std::u16string& text) {
        if (column == ColumnName) {
            if (text.empty() || text.find_first_of(u"|>") != std::u16string::npos) return false;
            return !(names_ && names_->used(text));
        }
        ToPlainDecimal(text, document_.display());
        std::u16string display;
        const CoordinateKind kind = column == ColumnLng ? CoordinateKind::Lng : CoordinateKind::Lat;
        if (text.empty() || !CoordinateCellText(text, kind, document_.display(), display)) return false;
        text = std::move(display);
        return true;
    }

    Document& document_;
    const FindSettings& settings_;
    TextMatcher matcher_;
    std::optional<NameCounts> names_;
};

}  // namespace

int FindNext(Document& document, const FindSettings& settings, int start, bool all) {
    WorkTable& table = document.table;
    ClearSelection(table);
    if (start >= table.rowCount()) return 0;
    TextMatcher matcher(settings.findText, settings.caseSensitive);
    const int lastColumn = LastSearchedColumn(settings);
    int found = -1;
    VisitRows(table.rowCount(), start, all, [&](int row) {
        if (!RowMatches(table, matcher, row, lastColumn)) return false;
        Mark(table, row);
        found = row;
        return !all;
    });
    return all ? 0 : found;
}

bool ReplaceInRows(Document& document, const FindSettings& settings, int start, bool all) {
    WorkTable& table = document.table;
    if (start >= table.rowCount() || settings.findText.empty()) return false;
    EditStep step(document, {.status = all ? Text(TextId::StatusReplace) : std::u16string_view(), .busy = all});
    ClearSelection(table);
    Replacer replacer(document, settings);
    bool changed = false;
    VisitRows(table.rowCount(), start, all, [&](int row) {
        if (!replacer.replaceInRow(step, row)) return false;
        changed = true;
        if (all) Mark(table, row);
        return !all;
    });
    return changed;
}

void ReplaceAll(Document& document, const FindSettings& settings) {
    if (ReplaceInRows(document, settings, 0, true) && !settings.nameOnly && document.baseRow() >= 0)
        SetBaseRow(document, document.baseRow(), true);
    EnsureRowVisible(document, document.table.nextSelected());
    document.requestStatusReset();
}

void FindNextCommand(Document& document, const FindSettings& settings) {
    const int count = document.table.rowCount();
    if (count == 0) return;
    const int start = (document.table.nextSelected() + 1) % count;
    EnsureRowVisible(document, FindNext(document, settings, start, false));
    TellWhenNotFound(document, settings);
}

void TellWhenNotFound(Document& document, const FindSettings& settings) {
    if (document.table.nextSelected() >= 0) return;
    document.ui()->showStatus(FormatText(TextId::FindNotFound, {settings.findText}));
    document.clearStatusReset();  // it stays until the next change of the status
}

void ReplaceNextCommand(Document& document, const FindSettings& settings) {
    const int selected = document.table.nextSelected();
    if (selected < 0) {
        FindNextCommand(document, settings);
        return;
    }
    int row = FindNext(document, settings, selected, false);
    if (row == selected) {
        if (ReplaceInRows(document, settings, selected, false) && !settings.nameOnly && document.baseRow() >= 0)
            UpdateDistancesAfterEdit(document, selected);
        row = FindNext(document, settings, (selected + 1) % document.table.rowCount(), false);
    }
    EnsureRowVisible(document, row);
}

}  // namespace wayloom

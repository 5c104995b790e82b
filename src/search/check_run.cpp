// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/check_run.h"

#include <algorithm>
#include <chrono>

#include "base/string_table.h"
#include "model/coordinate_text.h"
#include "table/base_point.h"
#include "table/edit_step.h"
#include "table/table_helpers.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

// Escape is looked for at the first entry and then every few milliseconds: pumping at every entry
// would cost more than the indexed scans themselves.
class EscapeWatch {
public:
    explicit EscapeWatch(UiPort& ui) : ui_(ui) {}
    bool operator()(int) {
        const auto now = std::chrono::steady_clock::now();
        if (!first_ && now - last_ < std::chrono::milliseconds(15)) return false;
        first_ = false;
        last_ = now;
        return ui_.pumpMessages(true);
    }

private:
    UiPort& ui_;
    bool first_ = true;
    std::chrono::steady_clock::time_point last_;
};

bool IsCoordinateColumn(int column) { return column == ColumnLng || column == ColumnLat; }

}  // namespace

CheckRun::CheckRun() : observer_(&noObserver_) {}
CheckRun::~CheckRun() = default;

void CheckRun::begin(Document& document, const CheckSettings& settings) {
    close();
    document_ = &document;
    settings_ = settings;
    open_ = true;
    kind_ = CheckKind::EmptyCoordinates;
    rowIds_.clear();
    rowIds_.reserve(static_cast<std::size_t>(document.table.rowCount()));
    for (int row = 0; row < document.table.rowCount(); ++row) rowIds_.push_back(document.table.rowId(row));
    checkPosition_ = INT_MAX;
    sortColumn_ = ColumnName;
    ascending_ = false;
    sortMarked_ = false;
}

void CheckRun::close() {
    if (!open_) return;
    open_ = false;
    items_.clear();
    rowIds_.clear();
    near_.reset();
    names_.reset();
    document_->requestStatusReset();
    observer_->closed();
}

std::u16string_view CheckRun::title() const {
    switch (kind_) {
    case CheckKind::EmptyCoordinates: return Text(TextId::ResultsEmptyTitle);
    case CheckKind::NearDistances: return Text(TextId::ResultsNearTitle);
    case CheckKind::SimilarNames: break;
    }
    return Text(TextId::ResultsSimilarTitle);
}

ScanOutcome CheckRun::scan() {
    if (!open_) return ScanOutcome::Finished;
    if (kind_ == CheckKind::EmptyCoordinates) {
        if (settings_.emptyCoordinates && emptyCoordinatesGroup()) return ScanOutcome::Group;
        kind_ = CheckKind::NearDistances;
        checkPosition_ = 0;
    }
    if (kind_ == CheckKind::NearDistances) {
        if (settings_.nearDistances)
            if (const auto outcome = scanKind(CheckKind::NearDistances, TextId::StatusCheckNear)) return *outcome;
        kind_ = CheckKind::SimilarNames;
        checkPosition_ = 0;
    }
    if (settings_.similarNames)
        if (const auto outcome = scanKind(CheckKind::SimilarNames, TextId::StatusCheckSimilar)) return *outcome;
    Document& document = *document_;
    close();
    document.ui()->showMessage(Text(TextId::ChecksDone), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
    return ScanOutcome::Finished;
}

ScanOutcome CheckRun::continueScan() {
    if (!open_) return ScanOutcome::Finished;
    clearItems();
    if (kind_ == CheckKind::EmptyCoordinates) {
        kind_ = CheckKind::NearDistances;
        checkPosition_ = 0;
    } else {
        ++checkPosition_;
    }
    return scan();
}

bool CheckRun::emptyCoordinatesGroup() {
    Document& document = *document_;
    document.ui()->showStatus(Text(TextId::StatusCheckEmpty));
    const WorkTable& table = document.table;
    const std::vector<int> rows = RowsOfIds(table, rowIds_);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        if (row < 0 || table.hasBothCoordinates(row)) continue;
        items_.push_back({rowIds_[i], NoDistance, table.text(row, ColumnName), table.text(row, ColumnLng),
                          table.text(row, ColumnLat)});
    }
    if (items_.empty()) return false;
    showGroup({});
    return true;
}

std::optional<ScanOutcome> CheckRun::scanKind(CheckKind kind, TextId status) {
    const GroupFound found = scanFrom(kind, Text(status));
    if (found.cancelled) {
        close();
        return ScanOutcome::Cancelled;
    }
    if (found.head < 0) return std::nullopt;
    showGroup(found);
    return ScanOutcome::Group;
}

GroupFound CheckRun::scanFrom(CheckKind kind, std::u16string_view status) {
    Document& document = *document_;
    document.ui()->showStatus(status);
    document.ui()->beginProgress();
    const std::vector<int> rows = RowsOfIds(document.table, rowIds_);
    std::function<std::vector<GroupMember>(int)> membersAt;
    if (kind == CheckKind::NearDistances) {
        if (!near_) near_ = std::make_unique<NearIndex>(document, rows, settings_.threshold);
        membersAt = [&](int position) { return near_->members(document, rows, position); };
    } else {
        if (!names_) {
            if (!loose_) loose_.emplace(CollationStrength::IgnoreCaseAndPunctuation);
            std::vector<std::u16string> names;
            names.reserve(rows.size());
            for (const int row : rows) names.push_back(row < 0 ? std::u16string() : document.table.text(row, ColumnName));
            names_ = std::make_unique<NameIndex>(names, *loose_);
        }
        membersAt = [&](int position) { return names_->members(position); };
    }
    GroupFound found = FindFirstGroup(checkPosition_, static_cast<int>(rowIds_.size()), EscapeWatch(*document.ui()), membersAt);
    document.ui()->endProgress();
    if (found.head >= 0) checkPosition_ = found.head;
    return found;
}

void CheckRun::showGroup(const GroupFound& found) {
    const WorkTable& table = document_->table;
    if (found.head >= 0) {
        const bool near = kind_ == CheckKind::NearDistances;
        std::vector<RowId> ids{rowIds_[static_cast<std::size_t>(found.head)]};
        std::vector<std::int32_t> distances{near ? BaseMarker : NoDistance};
        for (const GroupMember& member : found.members) {
            ids.push_back(rowIds_[static_cast<std::size_t>(member.position)]);
            distances.push_back(near ? member.distance : NoDistance);
        }
        const std::vector<int> rows = RowsOfIds(table, ids);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int row = rows[i];
            CheckItem item{ids[i], distances[i], table.text(row, ColumnName), table.text(row, ColumnLng),
                           table.text(row, ColumnLat)};
            if (near && distances[i] != BaseMarker) item.distanceText = FormatDistance(distances[i], document_->metric());
            items_.push_back(std::move(item));
        }
    }
    items_.front().selected = true;
    document_->requestStatusReset();
    observer_->itemsReset();
    showSelectedInTable();
}

void CheckRun::clearItems() {
    items_.clear();
    sortMarked_ = false;
    observer_->itemsReset();
}

void CheckRun::select(const std::vector<int>& indexes) {
    for (CheckItem& item : items_) item.selected = false;
    for (const int index : indexes)
        if (index >= 0 && index < static_cast<int>(items_.size())) items_[static_cast<std::size_t>(index)].selected = true;
}

int CheckRun::selectedCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const CheckItem& item) { return item.selected; }));
}

void CheckRun::showSelectedInTable() {
    if (selectedCount() != 1) return;
    const auto item = std::find_if(items_.begin(), items_.end(), [](const CheckItem& i) { return i.selected; });
    WorkTable& table = document_->table;
    const int row = table.findRow(item->id);
    if (row < 0) return;
    table.selectAll(false);
    if (table.focusedRow() >= 0) table.setFocused(table.focusedRow(), false);
    table.setSelected(row, true);
    table.setFocused(row, true);
    EnsureRowVisible(*document_, row);
}

void CheckRun::deleteSelected() {
    std::vector<RowId> ids;
    for (const CheckItem& item : items_)
        if (item.selected) ids.push_back(item.id);
    if (ids.empty()) return;
    Document& document = *document_;
    {
        EditStep step(document);
        document.view()->setRedraw(false);
        for (const RowId id : ids) {
            const int row = document.table.findRow(id);
            if (row < 0) continue;
            step.changed(row);
            // The notification takes the item away.
            DeleteRow(document, row);
            if (row == 0) document.setBaseRowInserted(false);
        }
        if (items_.size() < 2) sortMarked_ = false;
        RenumberOrder(document, true);
        SetBaseRow(document, -1, true);
        document.view()->setRedraw(true);
    }
    observer_->itemsReset();
}

void CheckRun::deleteAll() {
    for (CheckItem& item : items_) item.selected = true;
    deleteSelected();
}

bool CheckRun::sortBy(int column) {
    if (items_.size() < 2) return false;
    if (column == sortColumn_) ascending_ = !ascending_;
    else sortColumn_ = column;
    sortMarked_ = true;
    const CoordinateDisplay display = document_->display();
    const auto before = [&](const CheckItem& a, const CheckItem& b) {
        switch (sortColumn_) {
        case ColumnName:
            if (const int order = CompareNamesNaturally(a.name, b.name)) return order < 0;
            return a.name < b.name;
        case ColumnLng:
        case ColumnLat: {
            const std::u16string& x = sortColumn_ == ColumnLng ? a.lng : a.lat;
            const std::u16string& y = sortColumn_ == ColumnLng ? b.lng : b.lat;
            if (x.empty() || y.empty()) return x.empty() && !y.empty();
            return ReadDisplayedCoordinate(x, display) < ReadDisplayedCoordinate(y, display);
        }
        case ColumnDistancia: return a.distance < b.distance;
        default: return false;
        }
    };
    if (ascending_) std::stable_sort(items_.begin(), items_.end(), before);
    else std::stable_sort(items_.begin(), items_.end(), [&](const CheckItem& a, const CheckItem& b) { return before(b, a); });
    observer_->itemsReset();
    return true;
}

int CheckRun::itemOf(RowId id) const {
    const auto found = std::find_if(items_.begin(), items_.end(), [id](const CheckItem& item) { return item.id == id; });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void CheckRun::measure(CheckItem& item, int headRow) {
    const int row = document_->table.findRow(item.id);
    item.distance = row < 0 ? NoDistance : ComputeDistance(*document_, headRow, row);
    item.distanceText = item.distance == NoDistance ? std::u16string() : FormatDistance(item.distance, document_->metric());
}

void CheckRun::rowRemoved(RowId id) {
    if (!open_) return;
    const auto found = std::find(rowIds_.begin(), rowIds_.end(), id);
    if (found == rowIds_.end()) return;
    const int position = static_cast<int>(found - rowIds_.begin());
    const bool lostHead = position == checkPosition_;
    // Every removal at or before the position keeps it on the same entry, so that Continuar goes on
    // with the entry after the group's first one and skips none.
    if (checkPosition_ != INT_MAX && position <= checkPosition_) --checkPosition_;
    rowIds_.erase(found);
    near_.reset();
    names_.reset();
    const int index = itemOf(id);
    if (index < 0) return;
    items_.erase(items_.begin() + index);
    observer_->itemRemoved(index);
    if (kind_ == CheckKind::NearDistances && lostHead) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            items_[i].distance = NoDistance;
            items_[i].distanceText.clear();
            observer_->itemChanged(static_cast<int>(i));
        }
    }
}

void CheckRun::cellChanged(RowId id, int column, std::u16string_view text) {
    if (!open_ || column > ColumnLat) return;
    // The indexes are caches, rebuilt at the next scan: no need to look whether the scan knows the row.
    if (column == ColumnName) names_.reset();
    else near_.reset();
    const int index = itemOf(id);
    if (index < 0) return;
    CheckItem& changed = items_[static_cast<std::size_t>(index)];
    (column == ColumnName ? changed.name : column == ColumnLng ? changed.lng : changed.lat) = text;
    observer_->itemChanged(index);
    if (kind_ != CheckKind::NearDistances || !IsCoordinateColumn(column)) return;
    const int head = static_cast<int>(
        std::find_if(items_.begin(), items_.end(), [](const CheckItem& item) { return item.distance == BaseMarker; }) -
        items_.begin());
    if (head == static_cast<int>(items_.size())) return;
    const int headRow = document_->table.findRow(items_[static_cast<std::size_t>(head)].id);
    if (headRow < 0) return;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        if (i == head || (index != head && i != index)) continue;
        measure(items_[static_cast<std::size_t>(i)], headRow);
        observer_->itemChanged(i);
    }
}

void CheckRun::swapIdentities(RowId a, RowId b) {
    if (!open_ || a == b) return;
    const auto swapped = [a, b](RowId& id) { id = id == a ? b : id == b ? a : id; };
    const auto first = std::find_if(rowIds_.begin(), rowIds_.end(), [a, b](RowId id) { return id == a || id == b; });
    if (first != rowIds_.end()) {
        swapped(*first);
        const auto second = std::find_if(first + 1, rowIds_.end(), [a, b](RowId id) { return id == a || id == b; });
        if (second != rowIds_.end()) swapped(*second);
        near_.reset();
        names_.reset();
    }
    for (CheckItem& item : items_) swapped(item.id);
}

void CheckRun::coordinatesReformatted(const WorkTable& table) {
    if (!open_) return;
    near_.reset();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int row = table.findRow(items_[i].id);
        if (row < 0) continue;
        items_[i].lng = table.text(row, ColumnLng);
        items_[i].lat = table.text(row, ColumnLat);
        observer_->itemChanged(static_cast<int>(i));
    }
}

}  // namespace wayloom

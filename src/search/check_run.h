// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A run of the checks and the results it shows: the identities of the rows it checks, the kind and
// position it has reached, and the items of the group found, which follow every change of the work
// table while the results window is open. The window (or a test) watches it through an observer.
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "search/check_settings.h"
#include "search/name_index.h"
#include "search/near_index.h"
#include "table/document.h"

namespace wayloom {

struct CheckItem {
    RowId id = 0;
    // Near distances: metres from the group's first entry (BaseMarker on that entry itself), or
    // NoDistance. Unused by the other checks.
    std::int32_t distance = NoDistance;
    std::u16string name;
    std::u16string lng;
    std::u16string lat;
    std::u16string distanceText;
    bool selected = false;
};

class CheckRunObserver {
public:
    virtual ~CheckRunObserver() = default;
    virtual void itemsReset() {}  // a new group, a new order, or no items
    virtual void itemRemoved(int /*index*/) {}
    virtual void itemChanged(int /*index*/) {}
    virtual void closed() {}
};

enum class ScanOutcome { Group, Finished, Cancelled };

class CheckRun final : public CheckResultsPort {
public:
    CheckRun();
    ~CheckRun() override;

    bool isOpen() const override { return open_; }
    // The check dialog was accepted: takes the identities of every row, starting with empty coordinates.
    void begin(Document& document, const CheckSettings& settings);
    // Goes on from the current kind and position to the next group (the items), to the end of the
    // checks (closes, with the closing message) or to Escape (closes silently).
    ScanOutcome scan();
    // "Continuar": the next group after the one shown.
    ScanOutcome continueScan();
    // "Cancelar", New, Open, the end of the checks.
    void close();

    CheckKind kind() const { return kind_; }
    int checkPosition() const { return checkPosition_; }
    const std::vector<RowId>& rowIds() const { return rowIds_; }
    const std::vector<CheckItem>& items() const { return items_; }
    std::u16string_view title() const;

    // Exactly these items become selected.
    void select(const std::vector<int>& indexes);
    int selectedCount() const;
    // With exactly one item selected, its row becomes the table's one selected and focused row, in view.
    void showSelectedInTable();
    // "Borrar": deletes the selected items' rows from the table as one undo step. "Borrar Todo": all.
    void deleteSelected();
    void deleteAll();

    // A click on a column title: the same column flips the direction, another keeps it. Ignored
    // (false) with fewer than 2 items.
    bool sortBy(int column);
    int sortColumn() const { return sortColumn_; }
    bool ascending() const { return ascending_; }
    bool sortMarked() const { return sortMarked_; }

    void setObserver(CheckRunObserver* observer) { observer_ = observer ? observer : &noObserver_; }

    // The work table's changes.
    void rowRemoved(RowId id) override;
    void cellChanged(RowId id, int column, std::u16string_view text) override;
    void swapIdentities(RowId a, RowId b) override;
    void coordinatesReformatted(const WorkTable& table) override;

private:
    bool emptyCoordinatesGroup();
    GroupFound scanFrom(CheckKind kind, std::u16string_view status);
    // Scans for the kind's next group: shown (Group), Escape (Cancelled, the window closed), or
    // nullopt when the kind has no more groups.
    std::optional<ScanOutcome> scanKind(CheckKind kind, TextId status);
    void showGroup(const GroupFound& found);
    void clearItems();
    void measure(CheckItem& item, int headRow);
    int itemOf(RowId id) const;

    Document* document_ = nullptr;
    CheckSettings settings_;
    bool open_ = false;
    CheckKind kind_ = CheckKind::EmptyCoordinates;
    std::vector<RowId> rowIds_;
    int checkPosition_ = INT_MAX;
    std::vector<CheckItem> items_;
    int sortColumn_ = ColumnName;
    bool ascending_ = false;
    bool sortMarked_ = false;
    CheckRunObserver* observer_ = nullptr;
    CheckRunObserver noObserver_;

    // Built at the first scan that needs them; any change of the values they hold drops them.
    std::unique_ptr<NearIndex> near_;
    std::unique_ptr<NameIndex> names_;
    std::optional<NameCollator> loose_;
};

}  // namespace wayloom

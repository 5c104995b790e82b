// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/work_table_model.h"

#include <QColor>
#include <QTimer>

#include "base/string_table.h"
#include "table/table_helpers.h"
#include "ui/qt_text.h"

namespace wayloom {

// Registers for the core table's row, state and layout notifications; the selected count is read
// now so the first state notification can already tell a selection change from a focus change.
WorkTableModel::WorkTableModel(Session& session, QObject* parent) : QAbstractTableModel(parent), session_(session) {
    session_.document.table.addObserver(this);
    knownSelectedCount_ = session_.document.table.selectedCount();
}

// Unregisters so the table never calls back into a destroyed model.
WorkTableModel::~WorkTableModel() { session_.document.table.removeObserver(this); }

int WorkTableModel::rowCount(const QModelIndex& parent) const {
    // With redraw off the model reports no rows at all, so Qt holds no indexes that a burst of
    // core changes could invalidate; the table is flat, so a valid parent has no children.
    return parent.isValid() || !redraw_ ? 0 : session_.document.table.rowCount();
}

int WorkTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant WorkTableModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    // The same redraw check as rowCount: an index Qt still holds while redraw is off, or one past
    // the table's current end, yields an empty variant.
    if (!redraw_ || !session_.document.table.isValidRow(row)) return {};
    switch (role) {
    case Qt::DisplayRole: {
        // The view returned may refer to the scratch buffer, so it is turned into a QString within
        // this statement, while scratch still lives.
        CellText::Scratch scratch;
        return ToQString(session_.document.table.cell(row, index.column()).view(scratch));
    }
    case Qt::ForegroundRole:
        // Base rows use the configurable colour (blue until setBaseRowColour), rows missing a
        // coordinate red; an empty variant leaves the delegate on the palette's text colour.
        switch (RowTextColourOf(session_.document, row)) {
        case RowTextColour::Base: return baseRowColour_;
        case RowTextColour::MissingCoordinate: return QColor(255, 0, 0);
        case RowTextColour::Normal: return {};  // the table's text colour (its palette)
        }
        // Reached only if RowTextColourOf returns a value outside the three handled enumerators.
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() == ColumnDistancia ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant WorkTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range check guards the titles array below, which is indexed by section.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) {
        // The order must match the column numbers, since titles[section] picks the title.
        static constexpr TextId titles[ColumnCount] = {TextId::ColumnNameTitle, TextId::ColumnLngTitle,
                                                       TextId::ColumnLatTitle, TextId::ColumnOrdenTitle,
                                                       TextId::ColumnDistanciaTitle};
        return ToQString(Text(titles[section]));
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
    return {};
}

void WorkTableModel::setRedraw(bool enabled) {
    // A call with the current state returns early, so no needless reset clears the view.
    if (enabled == redraw_) return;
    // The reset around the flag change makes the view re-query rowCount: turning redraw on goes
    // from 0 rows to the table's full count, turning it off the reverse.
    beginResetModel();
    redraw_ = enabled;
    endResetModel();
    knownSelectedCount_ = session_.document.table.selectedCount();
    // The reset dropped Qt's selection, so it is rebuilt from the core's states on the next turn
    // of the event loop.
    if (enabled) markSelectionOutOfDate();
}

// Insertions and removals are forwarded while the table is drawn; Qt's selection model shifts its
// ranges on its own, which can stretch a range over a new row, so the selection is checked after.
void WorkTableModel::rowsAboutToBeInserted(int first, int last) {
    // A counter, not a flag, so nested core changes keep coreChanging() true until the outermost
    // ends; begin/end are only sent with redraw on, because the view then sees no rows.
    ++coreChanging_;
    if (redraw_) beginInsertRows({}, first, last);
}

void WorkTableModel::rowsInserted(int, int) {
    if (redraw_) {
        endInsertRows();
        markSelectionOutOfDate();
    }
    // Read even with redraw off: inserted rows may already be selected, and the next state
    // notification must not count them as a selection change.
    knownSelectedCount_ = session_.document.table.selectedCount();
    --coreChanging_;
}

void WorkTableModel::rowsAboutToBeRemoved(int first, int last) {
    ++coreChanging_;
    if (redraw_) beginRemoveRows({}, first, last);
}

void WorkTableModel::rowsRemoved(int, int) {
    if (redraw_) {
        endRemoveRows();
        markSelectionOutOfDate();
    }
    knownSelectedCount_ = session_.document.table.selectedCount();
    --coreChanging_;
}

void WorkTableModel::rowChanged(int row) {
    // Repaints every column of the row, since any cell's text or colour may follow the change.
    if (redraw_) emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void WorkTableModel::selectionChanged(int row) {
    const int count = session_.document.table.selectedCount();
    // Example: the count going from 3 to 4 while row 7 is now selected emits rowSelected(7); an
    // unchanged count is a focus move and emits nothing, nor does a drop from 4 to 3.
    const bool selectionChange = count != knownSelectedCount_;
    knownSelectedCount_ = count;
    if (selectionChange && session_.document.table.isValidRow(row) && session_.document.table.isSelected(row))
        emit rowSelected(row);
    // Queued even for a focus-only change, because Qt's current index follows the focused row.
    if (redraw_) markSelectionOutOfDate();
}

// A reorder or a clear resets the view: Qt's persistent indexes cannot follow a permutation they
// were not told about, and the selection is rebuilt from the table afterwards.
void WorkTableModel::layoutAboutToBeChanged() {
    ++coreChanging_;
    // Balanced by endResetModel in layoutChanged; the counter rises even with redraw off so every
    // decrement has its increment.
    if (redraw_) beginResetModel();
}

void WorkTableModel::layoutChanged() {
    if (redraw_) {
        endResetModel();
        markSelectionOutOfDate();
    }
    knownSelectedCount_ = session_.document.table.selectedCount();
    --coreChanging_;
}

void WorkTableModel::markSelectionOutOfDate() {
    // Many notifications in one turn of the event loop yield a single selectionOutOfDate.
    if (selectionSignalQueued_) return;
    selectionSignalQueued_ = true;
    // The model is the timer's context, so the lambda is dropped if the model is destroyed first;
    // the flag is cleared before emitting so changes made by a handler can queue a further signal.
    QTimer::singleShot(0, this, [this] {
        selectionSignalQueued_ = false;
        emit selectionOutOfDate();
    });
}

}  // namespace wayloom

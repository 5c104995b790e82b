// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/work_table_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "commands/command_ids.h"
#include "ui/table/mark_icons.h"
#include "ui/table/table_font.h"
#include "ui/table/text_widths.h"
#include "ui/table/work_table_delegate.h"
#include "ui/table/work_table_model.h"

namespace wayloom {

WorkTableView::WorkTableView(Session& session, WorkTableModel& model, QWidget* parent)
    : QTableView(parent), session_(session), model_(model), delegate_(new WorkTableDelegate(session, this)) {
    setObjectName(QStringLiteral("WorkTable"));
    // setModel creates the selection model, so the connections to selectionModel() below must come
    // after it.
    setModel(&model_);
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every row has the default section size set by applyFont, which rowsPerPage reads as the row
    // height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setStretchLastSection(false);
    setShowGrid(false);
    setWordWrap(false);
    // Whole rows are selected, matching the core's per-row selected state; cells are never edited
    // in place, double clicks emit editRequested instead.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Per-item scrolling makes the vertical scroll bar's value the first visible row, which
    // ensureRowVisible relies on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setFrameShape(QFrame::NoFrame);

    // The selection's colours follow the theme and the chosen text colour (ChooseTableColours).
    const TableColours colours = ChooseTableColours(palette(), 0);
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Highlight, colours.selection);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, colours.inactiveSelection);
    setPalette(pal);

    // Qt-to-core direction: the user's selection and current-index changes are written into the
    // rows' states.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &WorkTableView::onQtSelectionChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { onQtCurrentChanged(current); });
    // Core-to-Qt direction: the model's queued signal rebuilds Qt's selection from the table.
    connect(&model_, &WorkTableModel::selectionOutOfDate, this, &WorkTableView::syncSelectionFromCore);
    connect(&model_, &WorkTableModel::rowSelected, this, &WorkTableView::onRowSelected);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &WorkTableView::horizontalOffsetChanged);
    autoscrollTimer_.setInterval(100);
    // The timer ticks every 100 ms while a row drag's pointer stays in the autoscroll zone.
    connect(&autoscrollTimer_, &QTimer::timeout, this, &WorkTableView::autoscrollStep);
    // Sets the row height and mark size for the starting font.
    applyFont(font());
}

void WorkTableView::applyFont(const QFont& chosen) {
    const QFont font = TableDrawingFont(chosen);
    setFont(font);
    const QFontMetrics metrics(font);
    delegate_->setLargeMarks(UsesLargeMarks(LogicalFontHeight(font)));
    // Lowered first so a small font's row height is not raised to the header's minimum section
    // size.
    verticalHeader()->setMinimumSectionSize(1);
    // Example: a font 15 pixels high with 16-pixel-high mark icons gives max(19, 18) = 19 pixels
    // per row.
    verticalHeader()->setDefaultSectionSize(
        std::max(metrics.height() + 4, MarkIconSize(delegate_->largeMarks()).height() + 2));
}

// Qt to core: what the user did with the mouse and keys becomes the rows' states.
void WorkTableView::onQtSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    // Skips the signals caused by syncSelectionFromCore's own select calls and those Qt sends
    // while shifting ranges during a core change.
    if (syncingFromCore_ || model_.coreChanging()) return;
    syncingToCore_ = true;
    WorkTable& table = session_.document.table;
    // Deselected rows are cleared before selected rows are set, so a row present in both ends up
    // selected.
    for (const QItemSelectionRange& range : deselected)
        for (int row = range.top(); row <= range.bottom(); ++row) table.setSelected(row, false);
    for (const QItemSelectionRange& range : selected)
        for (int row = range.top(); row <= range.bottom(); ++row) table.setSelected(row, true);
    syncingToCore_ = false;
}

void WorkTableView::onQtCurrentChanged(const QModelIndex& current) {
    if (syncingFromCore_ || model_.coreChanging()) return;
    syncingToCore_ = true;
    WorkTable& table = session_.document.table;
    if (current.isValid()) table.setFocused(current.row(), true);
    else table.setFocused(table.focusedRow(), false);
    syncingToCore_ = false;
}

// Core to Qt: rebuilt from runs of selected rows, once per turn of the event loop.
void WorkTableView::setBackgroundPicture(const QPixmap& picture) {
    QPalette colours = palette();
    // A pixmap brush is tiled.
    colours.setBrush(QPalette::Base, picture.isNull() ? QApplication::palette(this).base() : QBrush(picture));
    setPalette(colours);
    backgroundPicture_ = !picture.isNull();
    viewport()->update();
}

void WorkTableView::syncSelectionFromCore() {
    // With redraw off the model has no rows, so there is nothing to select against.
    if (!model_.redraw()) return;
    const WorkTable& table = session_.document.table;
    QItemSelection selection;
    // Ends at the last selected row: one selected row in a million is found without reading the rest.
    int unseen = table.selectedCount();
    // Example: rows 2, 3, 4 and 9 selected (count 4): the first run is 2–4 with 1 left unseen, the
    // next is 9–9 with 0 left, and the loop stops without searching past row 9.
    for (int row = table.nextSelected(-1); row >= 0;) {
        int last = row;
        while (last + 1 < table.rowCount() && table.isSelected(last + 1)) ++last;
        // Each run spans every column, as row selection itself does.
        selection.select(model_.index(row, 0), model_.index(last, ColumnCount - 1));
        unseen -= last - row + 1;
        row = unseen > 0 ? table.nextSelected(last) : -1;
    }
    // Makes the two Qt-to-core handlers ignore the signals emitted by the select and
    // setCurrentIndex calls below.
    syncingFromCore_ = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int focused = table.focusedRow();
    // Keeps the current column so horizontal cursor movement survives a resync; with no current
    // index it falls back to column 0.
    const QModelIndex current = focused >= 0 ? model_.index(focused, currentIndex().isValid() ? currentIndex().column() : 0)
                                             : QModelIndex();
    // NoUpdate moves the current index without touching the selection just built; the comparison
    // avoids a redundant currentChanged.
    if (current != currentIndex()) selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    syncingFromCore_ = false;
}

void WorkTableView::onRowSelected(int) {
    // A middle click selects without moving the map; the flag is spent by this notification.
    if (middleClick_) {
        middleClick_ = false;
        return;
    }
    // True while the left button is held, as during the press that selected the row, so the map
    // syncs at once.
    emit mapSyncRequested(QApplication::mouseButtons() & Qt::LeftButton);
}

int WorkTableView::rowsPerPage() const {
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    const int perPage = std::max(1, viewport()->height() / rowHeight);
    // Example: 20-pixel rows in a 205-pixel viewport give 10 per page; with 4 rows in the table
    // the result is 4, with none it is 1.
    return std::min(perPage, std::max(1, model_.rowCount()));
}

void WorkTableView::ensureRowVisible(int row) {
    const int count = model_.rowCount();
    if (row < 0 || count == 0) return;
    // A row past the end is taken as the last row.
    row = std::min(row, count - 1);
    updateGeometries();  // the scroll range may lag behind rows added since the last layout
    const int perPage = rowsPerPage();
    const int first = verticalScrollBar()->value();
    if (row >= first && row < first + perPage) return;
    // Example: 10 rows per page and row 57 outside it gives a page starting at row 52, leaving the
    // row near the middle.
    const int top = std::max(0, row - perPage / 2);
    verticalScrollBar()->setValue(top);
    // The page's last row is clamped to the final row, so a page near the end never asks Qt for a
    // row that does not exist.
    scrollTo(model_.index(std::min(top + perPage - 1, count - 1), 0));
}

QModelIndex WorkTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model_.rowCount();
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // With an empty table Home and End fall back to Qt's handling.
    if (rows > 0 && action == MoveHome) return model_.index(0, column);
    if (rows > 0 && action == MoveEnd) return model_.index(rows - 1, column);
    return QTableView::moveCursor(action, modifiers);
}

void WorkTableView::keyPressEvent(QKeyEvent* event) {
    // During a row drag every key is consumed; Ctrl and Shift re-evaluate the drop at the
    // unchanged pointer so the choice updates without a mouse move.
    if (dragActive_) {
        // Escape ends the drag without a drop; Ctrl and Shift change what a drop would do.
        if (event->key() == Qt::Key_Escape) endRowDrag(false);
        else if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift)
            dragPointerAt(dragPointer_, dragButtons_, event->modifiers());
        return;
    }
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
    // Enter without modifiers posts Add instead of Qt's own key handling.
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit commandRequested(ToInt(CommandId::Add));
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        session_.document.table.selectAll(false);
        // Synced at once rather than on the next turn of the event loop.
        syncSelectionFromCore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void WorkTableView::keyReleaseEvent(QKeyEvent* event) {
    if (dragActive_) {
        if (event->key() == Qt::Key_Control || event->key() == Qt::Key_Shift)
            dragPointerAt(dragPointer_, dragButtons_, event->modifiers());
        return;
    }
    QTableView::keyReleaseEvent(event);
}

void WorkTableView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // Drawn after the cells so the insertion mark lies on top; a negative row means no mark.
    if (dragChoice_.row >= 0) drawInsertionMark();
}

void WorkTableView::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (dragActive_) {
        // Presses are swallowed; the right button turns the drop into a copy.
        dragPointerAt(event->position().toPoint(), event->buttons(), event->modifiers());
        return;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex pressed = indexAt(at);
    // Each press starts with no drag pending, clearing one left by an earlier press.
    dragPending_ = false;
    if (button == Qt::LeftButton && pressed.isValid() && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // An editor that rejects its value swallows the click.
        if (commitEdit && !commitEdit()) return;
        dragPending_ = true;
        pressAt_ = at;
        // A press on a selected row keeps the selection, which a drag will carry.
        pressKeptSelection_ = session_.document.table.isSelected(pressed.row());
        // Qt never sees this press, so the existing selection stays for a drag; mouseReleaseEvent
        // replays the press if no drag follows.
        if (pressKeptSelection_) {
            setFocus();
            return;
        }
    }
    if (button == Qt::MiddleButton) {
        if (commitEdit && !commitEdit()) return;
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) return;
        // Acts as a left press at the same point, without the map sync, rubber band or drag.
        middleClick_ = true;
        // Left is added to the held buttons so Qt treats the event as an ordinary left press.
        QMouseEvent left(event->type(), event->position(), event->globalPosition(), Qt::LeftButton,
                         event->buttons() | Qt::LeftButton, event->modifiers());
        QTableView::mousePressEvent(&left);
        // A press that selected nothing new has no notification to spend the flag.
        if (!indexAt(event->position().toPoint()).isValid()) middleClick_ = false;
        return;
    }
    if ((button == Qt::LeftButton || button == Qt::RightButton) && commitEdit && !commitEdit()) return;
    QTableView::mousePressEvent(event);
    // A left press outside the rows has no row notification to spend a leftover middle-click flag,
    // so it is cleared here.
    if (button == Qt::LeftButton && !indexAt(event->position().toPoint()).isValid()) middleClick_ = false;
    // Emitted after Qt handled the press, so the clicked row is already selected when the popup
    // opens.
    if (button == Qt::RightButton) emit popupRequested(event->globalPosition().toPoint());
}

void WorkTableView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragActive_) {
        // Only a left release drops; other buttons coming up update the drop choice.
        if (event->button() == Qt::LeftButton) endRowDrag(true);
        else dragPointerAt(event->position().toPoint(), event->buttons(), event->modifiers());
        return;
    }
    // std::exchange reads the pending flag and clears it in one step, so the replay happens at
    // most once per press.
    if (event->button() == Qt::LeftButton && std::exchange(dragPending_, false) && pressKeptSelection_) {
        // No drag followed: the press selects its row alone after all.
        QMouseEvent press(QEvent::MouseButtonPress, pressAt_, viewport()->mapToGlobal(pressAt_), Qt::LeftButton, Qt::LeftButton,
                          event->modifiers());
        // Replays the press at its original point with the release's modifiers, so Qt now selects
        // that row alone.
        QTableView::mousePressEvent(&press);
    }
    if (event->button() == Qt::MiddleButton) {
        // Left is removed from the held buttons so Qt sees the matching release of the synthetic
        // left press.
        QMouseEvent left(event->type(), event->position(), event->globalPosition(), Qt::LeftButton,
                         event->buttons() & ~Qt::LeftButton, event->modifiers());
        QTableView::mouseReleaseEvent(&left);
        middleClick_ = false;
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void WorkTableView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (dragActive_) {
        dragPointerAt(at, event->buttons(), event->modifiers());
        return;
    }
    if (dragPending_ && (event->buttons() & Qt::LeftButton)) {
        // Rows pressed with the left button are dragged, not extended into a selection.
        if ((at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before beginning, so a press begins at most one drag; when beginRowDrag
            // fails the rest of the move is ignored.
            dragPending_ = false;
            if (beginRowDrag()) dragPointerAt(at, event->buttons(), event->modifiers());
        }
        return;
    }
    // Moves with only the middle button down neither extend the selection nor start a drag.
    if (event->buttons() & Qt::MiddleButton && !(event->buttons() & Qt::LeftButton)) return;
    QTableView::mouseMoveEvent(event);
}

void WorkTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (commitEdit && !commitEdit()) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    const int row = index.row();
    const int column = index.column();
    if (column == ColumnName) {
        // Measured from the Nombre column's left edge in viewport coordinates, so horizontal
        // scrolling is already accounted for.
        const int x = event->position().toPoint().x() - columnViewportPosition(ColumnName);
        if (x >= 0 && x < delegate_->markAreaWidth()) {
            // On the mark icon: the selection becomes waypoints when the clicked entry is a
            // destination, destinations otherwise.
            const bool destination = (session_.document.table.mark(row) & DestinationBit) != 0;
            emit commandRequested(ToInt(destination ? CommandId::MarkWaypoints : CommandId::MarkDestinations));
            return;
        }
    }
    // Only Nombre, Lng and Lat open the editor; double clicks on Orden and Distancia do nothing.
    if (column == ColumnName || column == ColumnLng || column == ColumnLat) {
        // Set before the signal so its handler finds the column already recorded.
        session_.document.currentColumn = column;
        emit editRequested(row, column);
    }
}

void WorkTableView::wheelEvent(QWheelEvent* event) {
    // Ignored while a mouse button is held.
    if (event->buttons() != Qt::NoButton) {
        // Accepted so the turn does not pass to a parent widget either.
        event->accept();
        return;
    }
    QTableView::wheelEvent(event);
}

// Goes through wheelEvent, so wheel turns delivered here obey the same held-button rule.
void WorkTableView::deliverWheel(QWheelEvent* event) { wheelEvent(event); }

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The work table's row drag: the pointer's gap, the insertion mark, the autoscroll zone, the drag
// pointers and the drop.
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/table/work_table_model.h"
#include "ui/table/work_table_view.h"

// The pointers live in a static library: its resources must be registered by hand, once.
static void InitDragCursorResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(drag_cursors);
        return true;
    }();
    (void)registered;
}

namespace wayloom {

namespace {

constexpr int AutoscrollUp = 8;
constexpr int AutoscrollDown = 16;
constexpr int AutoscrollRight = 32;
constexpr int AutoscrollLeft = 64;
constexpr int HorizontalStep = 16;

QCursor DragCursor(DropAction action) { return QCursor(DragPointerPicture(action), 1, 1); }

}  // namespace

// Our own pictures, not the system's drag pointers: none, move, copy, hand over and delete.
QPixmap DragPointerPicture(DropAction action) {
    InitDragCursorResources();
    static const char* const names[] = {":/drag/none.svg", ":/drag/move.svg", ":/drag/copy.svg",
                                        ":/drag/hand-over-delete.svg"};
    return QIcon(QString::fromLatin1(names[static_cast<int>(action)])).pixmap(32, 32);
}

bool WorkTableView::beginRowDrag() {
    WorkTable& table = session_.document.table;
    if (dragActive_ || table.selectedCount() == 0) return false;
    table.setFocused(table.focusedRow(), false);
    setFocus();
    dragActive_ = true;
    dragChoice_ = {};
    autoscroll_ = 0;
    viewport()->grabMouse();
    QApplication::setOverrideCursor(DragCursor(DropAction::None));
    viewport()->update();
    return true;
}

void WorkTableView::dragPointerAt(const QPoint& at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    if (!dragActive_) return;
    dragPointer_ = at;
    dragButtons_ = buttons;
    const bool copy = (buttons & Qt::RightButton) || (modifiers & Qt::ControlModifier);
    const QRect area = viewport()->rect();
    DropChoice choice;
    int directions = 0;
    if (area.contains(at)) {
        choice = ChooseDrop(session_.document, gapAt(at), copy);
    } else if (window()->rect().contains(viewport()->mapTo(window(), at))) {
        if (at.x() < area.left()) directions |= AutoscrollLeft;
        if (at.x() > area.right()) directions |= AutoscrollRight;
        if (at.y() < area.top()) directions |= AutoscrollUp;
        if (at.y() > area.bottom()) directions |= AutoscrollDown;
    } else if (dragOut_) {
        // Beyond the main window the desktop's drag and drop carries the rows on, over the windows
        // of other programs; Shift or the right button hands them over and deletes them here.
        const bool handOverDelete = (buttons & Qt::RightButton) || (modifiers & Qt::ShiftModifier);
        endRowDrag(false);
        dragOut_(handOverDelete);
        return;
    }
    autoscroll_ = directions;
    if (!directions) autoscrollTimer_.stop();
    else if (!autoscrollTimer_.isActive()) autoscrollTimer_.start();
    showDragChoice(choice);
}

int WorkTableView::gapAt(const QPoint& at) const {
    const QRect area = viewport()->rect();
    if (!area.contains(at) || model_.rowCount() == 0) return -1;
    // Pointing into the lower half of a row means the gap below it.
    int hit = rowAt(std::min(at.y() + verticalHeader()->defaultSectionSize() / 2, area.bottom()));
    if (hit < 0) hit = model_.rowCount();
    return DropCandidate(session_.document, hit);
}

void WorkTableView::showDropMark(int row) {
    if (dragActive_ || row == dragChoice_.row) return;
    dragChoice_.row = row;
    viewport()->update();
}

void WorkTableView::dropSelectedRows(DropChoice choice) {
    if (choice.action == DropAction::Move || choice.action == DropAction::Copy)
        DropRows(session_.document, choice.row, choice.action == DropAction::Copy);
    syncSelectionFromCore();
    session_.document.requestStatusReset();
}

void WorkTableView::dragOverGap(int candidate, bool copy) {
    if (!dragActive_) return;
    autoscroll_ = 0;
    autoscrollTimer_.stop();
    showDragChoice(ChooseDrop(session_.document, DropCandidate(session_.document, candidate), copy));
}

void WorkTableView::showDragChoice(DropChoice choice) {
    if (choice.row != dragChoice_.row) viewport()->update();
    if (choice.action != dragChoice_.action) QApplication::changeOverrideCursor(DragCursor(choice.action));
    dragChoice_ = choice;
}

void WorkTableView::endRowDrag(bool drop) {
    if (!dragActive_) return;
    dragActive_ = false;
    autoscrollTimer_.stop();
    autoscroll_ = 0;
    viewport()->releaseMouse();
    QApplication::restoreOverrideCursor();
    const DropChoice choice = std::exchange(dragChoice_, DropChoice{});
    viewport()->update();
    dropSelectedRows(drop ? choice : DropChoice{});
}

void WorkTableView::autoscrollStep() {
    QScrollBar* across = horizontalScrollBar();
    if (autoscroll_ & AutoscrollLeft) across->setValue(across->value() - HorizontalStep);
    if (autoscroll_ & AutoscrollRight) across->setValue(across->value() + HorizontalStep);
    // Rows scroll one at a time: the row above the first visible one, or below the last.
    QScrollBar* down = verticalScrollBar();
    if (autoscroll_ & AutoscrollUp) down->setValue(down->value() - 1);
    if (autoscroll_ & AutoscrollDown) down->setValue(down->value() + 1);
}

// A band two pixels high along the gap's edge, across the rows' width (at most the viewport's),
// with a tick about a row high at each end; drawn inverting what lies under it.
void WorkTableView::drawInsertionMark() {
    const int count = model_.rowCount();
    if (count == 0 || dragChoice_.row < 0) return;
    const int row = std::min(dragChoice_.row, count - 1);
    const int height = rowHeight(row);
    const int y = rowViewportPosition(row) + (dragChoice_.row >= count ? height : 0);
    const int left = -horizontalOffset();
    const int right = std::min(left + horizontalHeader()->length(), viewport()->width());
    if (right - left < 4) return;
    QRegion mark(left, y - 1, right - left, 2);
    mark += QRegion(left, y - height / 2, 2, height);
    mark += QRegion(right - 2, y - height / 2, 2, height);
    QPainter painter(viewport());
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setClipRegion(mark);
    painter.fillRect(mark.boundingRect(), Qt::white);
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work table's list: a QTableView over WorkTableModel without its own header. It keeps Qt's
// selection in step with the rows' selected and focused states in the core, and applies the
// table's keyboard and mouse rules.
#include <QPixmap>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "app/session.h"
#include "table/row_drag.h"

namespace wayloom {

class WorkTableModel;
class WorkTableDelegate;

class WorkTableView final : public QTableView {
    Q_OBJECT
public:
    WorkTableView(Session& session, WorkTableModel& model, QWidget* parent);

    WorkTableModel& workModel() const { return model_; }
    WorkTableDelegate& delegate() const { return *delegate_; }

    // Commits an open cell edit; false when the editor rejected its value (the click is swallowed).
    std::function<bool()> commitEdit;
    // True while the cell editor is shown.
    std::function<bool()> editing;

    // A picture tiled behind the cells, or none (a null pixmap): the style's base colour again.
    void setBackgroundPicture(const QPixmap& picture);
    bool showsBackgroundPicture() const { return backgroundPicture_; }

    // Brings Qt's selection and current row in line with the table's states.
    void syncSelectionFromCore();

    // Rows that fit in the visible page (at least 1, at most the row count).
    int rowsPerPage() const;
    // Scrolls so that the page begins max(0, row - perPage / 2) rows down when the row is outside it.
    void ensureRowVisible(int row);
    // Row height and mark size follow the table font.
    void applyFont(const QFont& font);

    // Delivers a wheel turn from anywhere in the program (the event filter sends every one here).
    void deliverWheel(QWheelEvent* event);

    // The row drag. The mouse drives it (a left press on a row, then a move); the batch mode drives
    // the same steps. Beginning needs a selected row.
    bool beginRowDrag();
    // The pointer at a point of the viewport, with these buttons and keys held.
    void dragPointerAt(const QPoint& at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // The pointer over the gap before `candidate` (as the row a pointer hits half a row down).
    void dragOverGap(int candidate, bool copy);
    // Release (drop: the rows move or are copied) or Escape (nothing happens).
    void endRowDrag(bool drop);
    // Rows dragged out of the main window: the view's drag ends without a drop and the handler goes
    // on with the desktop's drag and drop (true: hand them over and delete them here).
    void setDragOutHandler(std::function<void(bool handOverDelete)> handler) { dragOut_ = std::move(handler); }
    // For drags the desktop brings over the table: the gap under a viewport point (-1 outside the
    // rows' area or in an empty table), the insertion mark shown at a gap (-1 hides it), and the
    // drop of this table's own selected rows.
    int gapAt(const QPoint& at) const;
    void showDropMark(int row);
    void dropSelectedRows(DropChoice choice);
    bool rowDragActive() const { return dragActive_; }
    DropChoice dragChoice() const { return dragChoice_; }
    // Bits of the autoscroll zone the pointer is in: 8 up, 16 down, 32 right, 64 left.
    int autoscrollDirections() const { return autoscroll_; }

signals:
    // A command the table posts (Add on Enter, MarkDestinations or MarkWaypoints on a double click
    // on a mark icon).
    void commandRequested(int command);
    // A double click in Nombre, Lng or Lat: currentColumn is set; open the cell editor there.
    void editRequested(int row, int column);
    // A row gained the selected state by a click or a command: sync the map's selection, at once
    // while the left button is down.
    void mapSyncRequested(bool leftButtonDown);
    // Right click: open the List View popup at the global position.
    void popupRequested(const QPoint& globalPos);
    // Horizontal position of the columns changed (scrolling): the header follows.
    void horizontalOffsetChanged(int offset);

protected:
    // Home and End go to the first and last row, as in every list (a table would go along the row).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onQtSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void onQtCurrentChanged(const QModelIndex& current);
    void onRowSelected(int row);

    Session& session_;
    WorkTableModel& model_;
    WorkTableDelegate* delegate_;
    bool syncingFromCore_ = false;
    bool syncingToCore_ = false;
    // The current click was made with the middle button: it selects but does not move the map.
    bool middleClick_ = false;

    void showDragChoice(DropChoice choice);
    void autoscrollStep();
    void drawInsertionMark();

    // A left press on a row that may become a drag; on a selected row the press keeps the
    // selection until the button comes up without a drag.
    bool dragPending_ = false;
    bool pressKeptSelection_ = false;
    QPoint pressAt_;
    bool dragActive_ = false;
    DropChoice dragChoice_;
    QPoint dragPointer_;
    Qt::MouseButtons dragButtons_;
    int autoscroll_ = 0;
    QTimer autoscrollTimer_;  // 100 ms while the pointer is in the autoscroll zone
    std::function<void(bool)> dragOut_;
    bool backgroundPicture_ = false;
};

// The drag pointer drawn for a drop action.
QPixmap DragPointerPicture(DropAction action);

}  // namespace wayloom

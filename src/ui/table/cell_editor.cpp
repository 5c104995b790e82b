// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/cell_editor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "table/cell_commit.h"
#include "ui/qt_text.h"
#include "ui/table/work_table_delegate.h"
#include "ui/table/work_table_model.h"
#include "ui/table/work_table_view.h"

namespace wayloom {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// How far from the table's edges a cell must lie to be edited without scrolling.
constexpr int EdgeMargin = 4;
constexpr int RightReserve = 100;

}  // namespace

CellEditor::CellEditor(Session& session, WorkTableView& view)
    : QLineEdit(view.viewport()), clock(LocalNow), session_(session), view_(view) {
    setObjectName(QStringLiteral("CellEditor"));
    setFrame(true);
    hide();
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, &CellEditor::place);
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, &CellEditor::place);
    connect(view.horizontalHeader(), &QHeaderView::sectionResized, this, &CellEditor::place);
}

void CellEditor::open(int row) {
    WorkTable& table = session_.document.table;
    if (!table.isValidRow(row)) return;
    session_.document.journal.BeginStep();
    table.selectAll(false);
    if (table.focusedRow() >= 0) table.setFocused(table.focusedRow(), false);
    view_.syncSelectionFromCore();

    column_ = EditColumnFor(session_.document.currentColumn);
    session_.document.currentColumn = column_;
    row_ = row;
    setMaxLength(TextLimitOf(column_));

    view_.ensureRowVisible(row);
    const int left = view_.columnViewportPosition(column_) - (column_ == ColumnName ? EdgeMargin : 0);
    if (left < EdgeMargin || left > view_.viewport()->width() - RightReserve) {
        QScrollBar* bar = view_.horizontalScrollBar();
        bar->setValue(bar->value() + left - EdgeMargin);
    }
    setTextMargins(column_ == ColumnName ? 2 : 5, 0, 1, 0);
    setFont(view_.font());

    std::u16string text = table.text(row, column_);
    if (text.empty() && column_ == ColumnName) text = DefaultEntryName(clock());
    setText(ToQString(text));
    selectAll();
    open_ = true;
    place();
    show();
    raise();
    setFocus();
    session_.document.ui()->showStatus(EditHint(column_));
    session_.document.clearStatusReset();
}

void CellEditor::place() {
    if (!open_) return;
    // Over the cell's text (in Nombre right of the mark), a pixel further left (two in Nombre),
    // kept inside the list, as high as the editor's font asks and centred on the row.
    const QRect cell = view_.visualRect(view_.workModel().index(row_, column_));
    const bool name = column_ == ColumnName;
    const int left = std::max(0, cell.left() + (name ? view_.delegate().markAreaWidth() : 0) - (name ? 2 : 1));
    const int right = std::min(cell.right(), view_.viewport()->width() - 1);
    const int height = sizeHint().height();
    setGeometry(left, cell.center().y() - height / 2, std::max(1, right - left + 1), height);
}

bool CellEditor::commit() {
    if (!open_) return true;
    if (!CommitCellText(session_.document, row_, column_, ToU16(text()))) {
        selectAll();
        setFocus();
        return false;
    }
    close();
    return true;
}

void CellEditor::cancel() {
    if (!open_) return;
    CancelCellEdit(session_.document, row_);
    close();
}

void CellEditor::close() {
    open_ = false;
    hide();
    view_.setFocus();
    emit closed(row_);
}

bool CellEditor::event(QEvent* event) {
    // Tab and Shift+Tab move between the columns instead of the focus chain.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            const int row = row_;
            const int column = column_;
            if (commit()) {
                session_.document.currentColumn =
                    NextEditColumn(session_.document.options[Option::LngFirst], column, forward);
                open(row);
            }
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commit();
        return;
    case Qt::Key_Escape:
        cancel();
        return;
    default:
        break;
    }
    for (const QChar c : event->text())
        if (!AcceptsTypedCharacter(column_, c.unicode())) return;
    QLineEdit::keyPressEvent(event);
}

}  // namespace wayloom

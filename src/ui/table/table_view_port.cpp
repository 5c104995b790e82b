// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/table_view_port.h"

#include <QScrollBar>
#include <algorithm>
#include <array>

#include "base/string_table.h"
#include "ui/qt_text.h"
#include "ui/table/table_header.h"
#include "table/column_order.h"
#include "ui/table/column_fit.h"
#include "ui/table/text_widths.h"
#include "ui/table/work_table_delegate.h"
#include "ui/table/work_table_model.h"
#include "ui/table/work_table_view.h"

namespace wayloom {

QtTableViewPort::QtTableViewPort(Session& session, WorkTableView& view, TableHeader& header)
    : session_(session), view_(view), header_(header) {}

void QtTableViewPort::setColumnWidth(int column, int width) {
    header_.resizeSection(column, width);
    view_.setColumnWidth(column, width);
}

void QtTableViewPort::setDefaultWidths() {
    static constexpr int defaults[ColumnCount] = {200, 90, 90, 50, 80};
    for (int column = 0; column < ColumnCount; ++column) setColumnWidth(column, defaults[column]);
    applyDistanceVisibility();
    setSortMark(-1, -1);
    view_.horizontalScrollBar()->setValue(0);
}

void QtTableViewPort::applyDistanceVisibility() {
    const bool shown = session_.document.showDistance();
    header_.setSectionHidden(ColumnDistancia, !shown);
    view_.setColumnHidden(ColumnDistancia, !shown);
}

int QtTableViewPort::fittedWidth(int column) const {
    std::array<int, ColumnCount> widths{};
    fittedWidths(1u << column, widths);
    return widths[column];
}

void QtTableViewPort::fittedWidths(unsigned columns, std::array<int, ColumnCount>& fitted) const {
    const QFontMetrics metrics(view_.font());
    TextWidths widths(view_.font());
    const bool metric = session_.document.metric();
    fitted = WidestCellTexts(session_.document.table, widths, columns, DistanceUnitOffset(metrics, false, metric));
    for (int column = 0; column < ColumnCount; ++column) {
        if (!(columns & (1u << column))) continue;
        int& widest = fitted[column];
        if (column == ColumnDistancia) {
            if (session_.document.baseRow() >= 0) {
                // Room for the base glyph where the unit starts.
                const QString unit = metric ? QStringLiteral("km") : QStringLiteral("mi");
                widest = std::max(widest, CellTextPadding + metrics.horizontalAdvance(unit) + DistanceRightMargin +
                                              metrics.height() * 6 / 5);
            }
        } else {
            widest += 2 * CellTextPadding;
            if (column == ColumnName) widest += view_.delegate().markAreaWidth() + 2 - CellTextPadding + 4;
        }
        widest = std::max(widest, header_.titleWidth(column));
    }
}

void QtTableViewPort::fitColumnWidths(int column, bool forced, bool withStatus) {
    if (!forced && !session_.document.options[Option::AutoColumn]) return;
    if (withStatus && showStatus) showStatus(Text(TextId::StatusFitColumns));
    const std::array<int, 5> order = ColumnOrder(session_.document.options[Option::LngFirst]);
    const auto fitted = [&](int logical) {
        return (column == AllColumns || column == logical) &&
               (logical != ColumnDistancia || session_.document.showDistance());
    };
    unsigned columns = 0;
    for (int logical = 0; logical < ColumnCount; ++logical) columns |= fitted(logical) ? 1u << logical : 0;
    std::array<int, ColumnCount> widths{};
    fittedWidths(columns, widths);
    for (int position = 0; position < ColumnCount; ++position) {
        const int logical = order[position];
        if (column != AllColumns && column != logical) continue;
        if (logical == ColumnDistancia) applyDistanceVisibility();
        if (fitted(logical)) setColumnWidth(logical, widths[logical]);
        if (pumpMessages) pumpMessages();
    }
    header_.setOffset(view_.horizontalScrollBar()->value());
    if (withStatus) session_.document.requestStatusReset();
}

void QtTableViewPort::ensureRowVisible(int row) { view_.ensureRowVisible(row); }

void QtTableViewPort::setRedraw(bool enabled) { view_.workModel().setRedraw(enabled); }

void QtTableViewPort::repaint() {
    if (view_.showsBackgroundPicture()) return;
    view_.viewport()->update();
    header_.viewport()->update();
}

bool QtTableViewPort::showsBackgroundPicture() const { return view_.showsBackgroundPicture(); }

void QtTableViewPort::setSortMark(int column, int direction) {
    if (column < 0 || direction < 0) header_.setSortIndicator(-1, Qt::AscendingOrder);
    else header_.setSortIndicator(column, direction ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void QtTableViewPort::applyColumnOrder() {
    const std::array<int, 5> order = ColumnOrder(session_.document.options[Option::LngFirst]);
    for (QHeaderView* header : {static_cast<QHeaderView*>(&header_), view_.horizontalHeader()}) {
        for (int visual = 0; visual < ColumnCount; ++visual) {
            const int from = header->visualIndex(order[visual]);
            if (from != visual) header->moveSection(from, visual);
        }
    }
    repaint();
    fitColumnWidths(ColumnLng, false, false);
    fitColumnWidths(ColumnLat, false, false);
}

}  // namespace wayloom

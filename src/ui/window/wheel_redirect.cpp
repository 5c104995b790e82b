// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/wheel_redirect.h"

#include <QApplication>
#include <QWheelEvent>

#include "ui/table/work_table_view.h"

namespace wayloom {

WheelRedirect::WheelRedirect(QWidget& window, WorkTableView& table) : QObject(&window), window_(window), table_(table) {
    QApplication::instance()->installEventFilter(this);
}

WheelRedirect::~WheelRedirect() {
    if (QApplication::instance()) QApplication::instance()->removeEventFilter(this);
}

bool WheelRedirect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    WorkTableView& table = table_;
    // Outside the main window (dialogs, menus) the wheel is left alone; the table's own widgets
    // get it directly.
    if (widget->window() != &window_ || widget == table.viewport() || table.isAncestorOf(widget) || widget == &table)
        return false;
    table.deliverWheel(static_cast<QWheelEvent*>(event));
    return true;
}

}  // namespace wayloom

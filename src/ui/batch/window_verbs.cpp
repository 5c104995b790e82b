// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/window_verbs.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "ui/table/work_table_view.h"
#include "ui/window/window_host.h"

namespace wayloom {

namespace {

void SendMouse(QObject* to, QEvent::Type type, const QPoint& local, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons held, Qt::KeyboardModifiers keys) {
    QMouseEvent event(type, local, global, button, held, keys);
    QCoreApplication::sendEvent(to, &event);
}

}  // namespace

std::string PlaceWindow(WindowHost& window, const QRect& place) {
    window.widget().setGeometry(place);
    if (!window.widget().isVisible()) window.widget().show();
    QCoreApplication::processEvents();
    return {};
}

std::string GapPoint(WindowHost& window, int row, QPoint& screenPoint) {
    WorkTableView& view = window.tableView();
    const int count = view.model()->rowCount();
    if (row < 0 || row > count) return "no gap before row " + std::to_string(row);
    if (!window.widget().isVisible()) window.widget().show();
    if (count == 0) {
        screenPoint = view.viewport()->mapToGlobal(QPoint(view.viewport()->width() / 2, 4));
        return {};
    }
    const int shown = std::min(row, count - 1);
    view.scrollTo(view.model()->index(shown, 0));
    QCoreApplication::processEvents();
    // A little below the gap's edge: in the upper half of the row after it, or below the last row.
    const QRect cell = view.visualRect(view.model()->index(shown, 0));
    const int y = row < count ? cell.top() + 2 : cell.bottom() + 3;
    screenPoint = view.viewport()->mapToGlobal(QPoint(view.viewport()->width() / 2, y));
    return {};
}

std::string DragRowsOut(WindowHost& window, const QPoint& screenPoint, bool handOverDelete) {
    const WorkTable& table = window.session().document.table;
    const int first = table.nextSelected();
    if (first < 0) return "no row is selected";
    if (!window.widget().isVisible()) window.widget().show();
    WorkTableView& view = window.tableView();
    view.scrollTo(view.model()->index(first, 0));
    QCoreApplication::processEvents();
    QWidget* viewport = view.viewport();
    const QRect cell = view.visualRect(view.model()->index(first, 0));
    const QPoint press = cell.center();
    const QPoint outside = viewport->mapFrom(&window.widget(), QPoint(-40, -40));
    const Qt::KeyboardModifiers keys = handOverDelete ? Qt::ShiftModifier : Qt::NoModifier;

    // Beyond the window the desktop's drag runs its own loop: the rest of the pointer's way is fed
    // to it from there, a step every 100 ms on a timer that goes with this function. The button
    // comes up once the window under the pointer has taken the drag, or after 5 s without.
    QObject steps;
    QWindow* screenWindow = window.widget().windowHandle();
    bool taken = false;
    int step = 0;
    auto* ticks = new QTimer(&steps);
    QObject::connect(ticks, &QTimer::timeout, &steps, [&, screenWindow, viewport, screenPoint, keys] {
        if (++step == 1)
            for (QDrag* drag : viewport->findChildren<QDrag*>())
                QObject::connect(drag, &QDrag::actionChanged, &steps,
                                 [&taken](Qt::DropAction action) { taken = action != Qt::IgnoreAction; });
        if ((taken && step > 2) || step > 50) {
            ticks->stop();
            SendMouse(screenWindow, QEvent::MouseButtonRelease, screenWindow->mapFromGlobal(screenPoint), screenPoint,
                      Qt::LeftButton, Qt::NoButton, keys);
            return;
        }
        // A pixel to and fro, so that each step asks the window under the pointer again.
        const QPoint at = screenPoint + QPoint(step % 2, 0);
        SendMouse(screenWindow, QEvent::MouseMove, screenWindow->mapFromGlobal(at), at, Qt::NoButton, Qt::LeftButton,
                  keys);
    });
    ticks->start(100);

    // Shift comes down once the drag runs: with the press it would extend the selection instead.
    SendMouse(viewport, QEvent::MouseButtonPress, press, viewport->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
              Qt::NoModifier);
    const QPoint started = press + QPoint(0, 12);
    SendMouse(viewport, QEvent::MouseMove, started, viewport->mapToGlobal(started), Qt::NoButton, Qt::LeftButton,
              Qt::NoModifier);
    SendMouse(viewport, QEvent::MouseMove, outside, viewport->mapToGlobal(outside), Qt::NoButton, Qt::LeftButton, keys);
    // Without a desktop to carry it the drag ended at once: the button comes up where it is.
    if (view.rowDragActive())
        SendMouse(viewport, QEvent::MouseButtonRelease, outside, viewport->mapToGlobal(outside), Qt::LeftButton,
                  Qt::NoButton, keys);
    return {};
}

}  // namespace wayloom

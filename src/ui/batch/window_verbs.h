// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Batch lines that need the window on a real screen: placing it, and dragging rows out of it with
// the mouse onto another program's window. Each returns an error text, or an empty one.
#include <QPoint>
#include <QRect>
#include <string>

namespace wayloom {

class WindowHost;

// Shows the window with its inside at this place of the screen.
std::string PlaceWindow(WindowHost& window, const QRect& place);

// The point of the screen where a drop falls into the gap before `row` (the row count: the end).
std::string GapPoint(WindowHost& window, int row, QPoint& screenPoint);

// As the mouse would: the left button pressed on the first selected row, the pointer moved out of
// the window and across the screen to `screenPoint` (Shift held for `handOverDelete`), the button
// released there. A drop no program takes does nothing.
std::string DragRowsOut(WindowHost& window, const QPoint& screenPoint, bool handOverDelete);

}  // namespace wayloom

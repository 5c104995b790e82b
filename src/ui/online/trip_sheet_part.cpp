// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/trip_sheet_part.h"

#include <QScreen>

#include "ui/table/work_table_view.h"
#include "ui/window/window_host.h"

namespace wayloom {

namespace {

// Beside the main window where the screen has room, else over its right part (the table keeps its
// left, where the names are).
void PlaceBeside(QWidget& sheet, const QWidget& main) {
    // Frame geometry, so the window border is included when placing the sheet beside the main
    // window.
    const QRect frame = main.frameGeometry();
    const QScreen* screen = main.screen();
    // Without a screen the work area is invalid, and the sheet always goes to the right of the
    // main window.
    const QRect work = screen ? screen->availableGeometry() : QRect();
    int x = frame.right() + 8;
    // Example: a frame from 0 to 1279 on a 1920-wide screen with a 1120-wide sheet gives 1287 +
    // 1120 > 1919, so x = max(0, 1279 − 1120) = 159.
    if (work.isValid() && x + sheet.width() > work.right()) x = std::max(frame.left(), frame.right() - sheet.width());
    sheet.move(x, frame.top() + 40);
}

}  // namespace

TripSheetPart::TripSheetPart(WindowHost& window) : QObject(&window.widget()), window_(window) {
    // Registers itself as the command environment's trip sheet port.
    window.env().tripSheet = this;
}

void TripSheetPart::show() {
    // sheet_ is a QPointer, so it turns null once a closed sheet has been deleted, and the next
    // show() builds a new one.
    if (sheet_) {
        sheet_->show();
        sheet_->raise();
        sheet_->activateWindow();
        return;
    }
    sheet_ = new TripSheetWindow(window_.env(), &window_.widget());
    TripSheetWindow* sheet = sheet_;
    connect(&window_.windowSignals(), &WindowSignals::documentFollowed, sheet, &TripSheetWindow::follow);
    // The lambda drops whatever the options signal carries and calls follow() with no arguments.
    connect(&window_.windowSignals(), &WindowSignals::optionsChanged, sheet, [sheet] { sheet->follow(); });
    connect(sheet, &TripSheetWindow::legChosen, this, [this](int from, int to) {
        // The core table's selection has already been set by the sheet; the view and the map page
        // are brought in line before the signal goes out.
        window_.tableView().syncSelectionFromCore();
        window_.session().document.mapPage()->syncSelection(from);
        emit legChosen(from, to);
    });
    connect(sheet, &TripSheetWindow::arrivalsChanged, this, [this, sheet] { emit arrivalsChanged(sheet->markerArrivals()); });
    PlaceBeside(*sheet, window_.widget());
    sheet->show();
    // The first follow() finds no stops yet and asks for the legs.
    sheet->follow();
}

}  // namespace wayloom

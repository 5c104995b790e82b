// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop side of "Hoja de ruta...": opens the one trip sheet window beside the main window and
// keeps it following the itinerary and the options as the window follows them.
#include <QObject>
#include <QPointer>

#include "commands/command_env.h"
#include "ui/online/trip_sheet_window.h"

namespace wayloom {

class WindowHost;

class TripSheetPart final : public QObject, public TripSheetPort {
    Q_OBJECT
public:
    // Attached to `window` (its parent), as the command's port.
    explicit TripSheetPart(WindowHost& window);

    void show() override;
    // The open sheet, or null.
    TripSheetWindow* sheet() const { return sheet_; }

signals:
    // A leg was chosen in the sheet: its first entry's row and the next one's.
    void legChosen(int fromRow, int toRow);
    // The arrivals by marker (empty when the sheet closed).
    void arrivalsChanged(const QStringList& arrivals);

private:
    WindowHost& window_;
    QPointer<TripSheetWindow> sheet_;
};

}  // namespace wayloom

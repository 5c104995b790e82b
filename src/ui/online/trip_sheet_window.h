// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trip sheet's window beside the main window: the departure, the stops and the estimates' speed
// above, one row per leg, the totals and notes below. It follows the itinerary: after every change
// the window has followed, the legs whose ends changed are asked (the rest come from the session's
// cache), and choosing a leg selects its two entries in the table.
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <map>
#include <optional>

#include "commands/command_env.h"
#include "online/trip_sheet.h"
#include "ui/online/cell_width_cache.h"
#include "ui/online/trip_sheet_export.h"

namespace wayloom {

class TripSheetWindow final : public QDialog {
    Q_OBJECT
public:
    TripSheetWindow(CommandEnv& env, QWidget* owner);

    QTableWidget& table() const { return *table_; }
    QDateTimeEdit& departure() const { return *departure_; }
    QSpinBox& destinationStop() const { return *destinationStop_; }
    QSpinBox& waypointStop() const { return *waypointStop_; }
    QSpinBox& speed() const { return *speed_; }
    QLabel& totals() const { return *totals_; }
    QLabel& notes() const { return *notes_; }
    const TripSheet& sheet() const { return sheet_; }

    // The itinerary or the options may have changed: the legs are asked again where their ends did.
    void follow();
    // The sheet as CSV or PDF, through the export dialog.
    void exportSheet();
    // The itinerary's name and the notes, for the exported pages.
    TripSheetPage page() const;
    // The texts each marker's info window shows (its arrival), by marker; empty when closed.
    QStringList markerArrivals() const;
    // Escape, "Cerrar" and the title bar close the sheet for good (a hidden one would go on asking
    // after every change), but not while it asks.
    void reject() override;

signals:
    // A leg was chosen: its two entries are the table's selection now.
    void legChosen(int fromRow, int toRow);
    // The figures changed (or the sheet closed): the map shows the arrivals again.
    void arrivalsChanged();

private:
    void recompute(bool ask);
    void fill();
    void chooseLeg();
    void stopEdited(QTableWidgetItem* item);
    TripSheetSettings settings() const;

    CommandEnv& env_;
    QDateTimeEdit* departure_;
    QSpinBox* destinationStop_;
    QSpinBox* waypointStop_;
    QSpinBox* speed_;
    QTableWidget* table_;
    QLabel* totals_;
    QLabel* notes_;
    std::vector<TripStop> stops_;          // as the figures were asked for
    std::vector<RowId> rowIds_;            // the rows of stops_
    std::map<RowId, int> ownStops_;        // the stops the user gave rows in the sheet
    RouteLegs legs_;
    TripSheet sheet_;
    std::optional<CellWidthCache> widths_;  // made with the table
    bool filling_ = false;
    bool asking_ = false;
};

}  // namespace wayloom

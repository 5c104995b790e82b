// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/trip_sheet_window.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "base/string_table.h"
#include "commands/command_states.h"
#include "commands/trip_sheet_run.h"
#include "ui/online/trip_sheet_export.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// Columns 0–8 of TripSheetHeaders and TripLegCells; column 7 holds each leg's stop, the only
// editable one.
constexpr int ShownColumns = 9;  // the CSV's last column, where the figures come from, is the rows' style here
constexpr int StopColumn = 7;
// 1440 minutes, a full day: the spin boxes' maximum and the largest stop accepted when typed into
// the table.
constexpr int MaxStopMinutes = 24 * 60;

// Compares name, destination and exact coordinates only; stop minutes are ignored, so changing a
// stop does not count as a changed itinerary.
bool SameStops(const std::vector<TripStop>& a, const std::vector<TripStop>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].name != b[k].name || a[k].destination != b[k].destination || a[k].point.has_value() != b[k].point.has_value())
            return false;
        if (a[k].point && (a[k].point->lat != b[k].point->lat || a[k].point->lng != b[k].point->lng)) return false;
    }
    return true;
}

QDateTime NextFullHour() {
    const QDateTime now = QDateTime::currentDateTime();
    // At 14:37 this gives 15:00 the same day; at 23:10 addSecs rolls over to 00:00 the next day.
    return QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600);
}

QSpinBox* MinutesField(int value, int maximum, QWidget* parent) {
    auto* field = new QSpinBox(parent);
    // The range is set before the value, so a default above a QSpinBox's initial maximum of 99 is
    // not clamped.
    field->setRange(0, maximum);
    field->setValue(value);
    return field;
}

}  // namespace

TripSheetWindow::TripSheetWindow(CommandEnv& env, QWidget* owner) : QDialog(owner), env_(env) {
    setObjectName(QStringLiteral("TripSheetWindow"));
    setModal(false);
    setWindowTitle(ToQString(Text(TextId::TripSheetTitle)));

    departure_ = new QDateTimeEdit(NextFullHour(), this);
    departure_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    departure_->setCalendarPopup(true);
    destinationStop_ = MinutesField(DefaultDestinationStop, MaxStopMinutes, this);
    waypointStop_ = MinutesField(DefaultWaypointStop, MaxStopMinutes, this);
    speed_ = new QSpinBox(this);
    // Whole km/h from 5 to 250, turned into a double in settings().
    speed_->setRange(5, 250);
    speed_->setValue(static_cast<int>(DefaultAverageSpeed));
    // Two pairs of fields a row, so the table keeps the height.
    auto* fields = new QGridLayout;
    const auto add = [this, fields](TextId label, QWidget* field, int row, int column) {
        auto* text = new QLabel(ToQString(Text(label)), this);
        text->setBuddy(field);
        fields->addWidget(text, row, column);
        fields->addWidget(field, row, column + 1);
    };
    add(TextId::TripSheetDepartureLabel, departure_, 0, 0);
    add(TextId::TripSheetSpeedLabel, speed_, 1, 0);
    add(TextId::TripSheetDestinationStopLabel, destinationStop_, 0, 2);
    add(TextId::TripSheetWaypointStopLabel, waypointStop_, 1, 2);
    // The stretch goes to the empty fifth column, so both pairs of fields stay on the left.
    fields->setColumnStretch(4, 1);

    table_ = new QTableWidget(this);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    // Any key may start an editor, but only the items that fill() flags as editable (stop cells)
    // open one.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    totals_ = new QLabel(this);
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_ = new QLabel(this);
    notes_->setWordWrap(true);
    notes_->setStyleSheet(QStringLiteral("color: #616161;"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton = buttons->addButton(ToQString(Text(TextId::TripSheetExport)), QDialogButtonBox::ActionRole);
    QPushButton* printButton = buttons->addButton(ToQString(Text(TextId::TripSheetPrint)), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(table_, 1);
    layout->addWidget(totals_);
    layout->addWidget(notes_);
    layout->addWidget(buttons);
    resize(1120, 460);

    connect(exportButton, &QPushButton::clicked, this, &TripSheetWindow::exportSheet);
    connect(printButton, &QPushButton::clicked, this, [this] { PrintTripSheetDialog(*this, sheet_, page()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Changes to the departure, stops or speed reuse the legs already fetched; only follow() asks
    // for them again.
    connect(departure_, &QDateTimeEdit::dateTimeChanged, this, [this] { recompute(false); });
    for (QSpinBox* field : {destinationStop_, waypointStop_, speed_})
        connect(field, &QSpinBox::valueChanged, this, [this] { recompute(false); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, &TripSheetWindow::chooseLeg);
    connect(table_, &QTableWidget::itemChanged, this, &TripSheetWindow::stopEdited);
    table_->setFocus();
}

void TripSheetWindow::follow() {
    // An empty stops_ means the first showing, or stops cleared by reject, so it asks; otherwise
    // only a changed unit is recomputed, and with the same stops and unit nothing happens.
    if (!SameStops(TripStops(env_.session.document), stops_) || stops_.empty()) recompute(true);
    else if (sheet_.metric != env_.session.document.options[Option::MetricUnit]) recompute(false);
}

TripSheetSettings TripSheetWindow::settings() const {
    const QDateTime when = departure_->dateTime();
    // The metric flag is read from the document's options on every call, so follow() can spot a
    // unit change by comparing it with sheet_.metric.
    return {.departure = {when.date().year(), when.date().month(), when.date().day(), when.time().hour(), when.time().minute()},
            .destinationStop = destinationStop_->value(),
            .waypointStop = waypointStop_->value(),
            .speedKmh = static_cast<double>(speed_->value()),
            .metric = env_.session.document.options[Option::MetricUnit]};
}

// With `ask`, the legs are taken again from the itinerary as it is and the unknown ones asked;
// otherwise only the settings or the stops changed.
void TripSheetWindow::recompute(bool ask) {
    // While AskTripLegs waits, the fields' signals and follow() come back here through the event
    // pump and are dropped.
    if (asking_) return;  // what changes meanwhile is followed when the answer is in
    CommandSession& session = env_.session;
    if (ask) {
        // Not inside another command's wait: the sheet asks once that command has ended.
        if (session.modalDepth > 0) {
            // follow() checks the itinerary again after 250 ms and retries until no modal command
            // is running.
            QTimer::singleShot(250, this, &TripSheetWindow::follow);
            return;
        }
        // The stops and their row IDs are taken together, so leg row indexes can later be mapped
        // back to table rows even after rows move or go.
        stops_ = TripStops(session.document);
        rowIds_.clear();
        for (int row = 0; row < session.document.table.rowCount(); ++row) rowIds_.push_back(session.document.table.rowId(row));
        asking_ = true;
        {
            // The scope ends the modal command before the sheet is computed and filled.
            ModalCommand modal(session, CommandId::TripSheet);
            legs_ = AskTripLegs(env_, stops_);
        }
        asking_ = false;
        // The itinerary changed during the asking, so another follow() is queued to ask again.
        if (!SameStops(TripStops(session.document), stops_)) QTimer::singleShot(0, this, &TripSheetWindow::follow);
    }
    std::vector<TripStop> stops = stops_;
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const auto own = ownStops_.find(rowIds_[k]);
        // Stops typed into the sheet, keyed by row ID, override each stop's own minutes for this
        // computation only.
        if (own != ownStops_.end()) stops[k].stopMinutes = own->second;
    }
    sheet_ = ComputeTripSheet(stops, legs_.legs, settings());
    fill();
    emit arrivalsChanged();
}

void TripSheetWindow::fill() {
    // Set until the end, so the itemChanged and selection signals raised by clear() and setItem()
    // do not count as user edits.
    filling_ = true;
    const std::vector<std::u16string> headers = TripSheetHeaders(sheet_.metric);
    QStringList labels;
    for (int column = 0; column < ShownColumns; ++column) labels << ToQString(headers[static_cast<std::size_t>(column)]);
    table_->clear();
    table_->setColumnCount(ShownColumns);
    table_->setHorizontalHeaderLabels(labels);
    table_->setRowCount(static_cast<int>(sheet_.legs.size()));
    const QColor estimateColour(0x75, 0x75, 0x75);
    // The width measurer is made once, on the first fill, from the table.
    if (!widths_) widths_.emplace(*table_);
    std::array<int, ShownColumns> widest{};
    for (std::size_t k = 0; k < sheet_.legs.size(); ++k) {
        const TripLeg& leg = sheet_.legs[k];
        const std::vector<std::u16string> cells = TripLegCells(sheet_, k);
        const bool last = k + 1 == sheet_.legs.size();
        for (int column = 0; column < ShownColumns; ++column) {
            QString text = ToQString(cells[static_cast<std::size_t>(column)]);
            const bool figure = column == 2 || column == 3;  // the leg's own; the totals are the sums
            const bool estimate = leg.source != LegSource::Road && figure;
            // A leg's stop is that of its destination row, so a typed stop is found under
            // rowIds_[leg.to].
            const bool ownStop = column == StopColumn && ownStops_.count(rowIds_[static_cast<std::size_t>(leg.to)]);
            if (estimate) text = QStringLiteral("≈ ") + text;
            const CellFace face = estimate ? CellFace::Italic : ownStop ? CellFace::Bold : CellFace::Regular;
            int& columnWidth = widest[static_cast<std::size_t>(column)];
            columnWidth = std::max(columnWidth, widths_->width(text, face));
            auto* item = new QTableWidgetItem(text);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            // The last leg's stop cell stays read-only.
            if (column == StopColumn && !last) flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (column >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (estimate) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
                item->setForeground(estimateColour);
                // The tooltip tells a leg with a missing point from an estimated one.
                item->setToolTip(ToQString(Text(leg.source == LegSource::NoPoint ? TextId::TripSheetNoPointNote
                                                                                  : TextId::TripSheetEstimateNote)));
            }
            if (ownStop) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setToolTip(ToQString(Text(TextId::TripSheetStopChanged)));
            }
            table_->setItem(static_cast<int>(k), column, item);
        }
    }
    // Each column is as wide as its widest cell or its header's hint, whichever is larger.
    for (int column = 0; column < ShownColumns; ++column)
        table_->setColumnWidth(column, std::max(widest[static_cast<std::size_t>(column)],
                                                table_->horizontalHeader()->sectionSizeHint(column)));

    const std::u16string unit(SheetUnit(sheet_.metric));
    totals_->setText(sheet_.legs.empty()
                         ? QString()
                         : ToQString(FormatText(TextId::TripSheetTotals,
                                                {SheetDistanceText(sheet_.metres, sheet_.metric), unit,
                                                 SheetDurationText(sheet_.drivingSeconds), SheetDurationText(sheet_.stopSeconds),
                                                 SheetDateClockText(sheet_.arrival)})));
    QStringList notes;
    for (const std::u16string& note : TripSheetNotes(sheet_, legs_)) notes << ToQString(note);
    notes_->setText(notes.join(u'\n'));
    // The notes label is hidden when there are no notes, so it takes no room.
    notes_->setVisible(!notes.isEmpty());
    filling_ = false;
}

void TripSheetWindow::chooseLeg() {
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (filling_ || ranges.isEmpty()) return;
    // Single selection: the top row of the first range is the chosen leg.
    const std::size_t k = static_cast<std::size_t>(ranges.front().topRow());
    if (k >= sheet_.legs.size()) return;
    WorkTable& table = env_.session.document.table;
    const int from = table.findRow(rowIds_[static_cast<std::size_t>(sheet_.legs[k].from)]);
    const int to = table.findRow(rowIds_[static_cast<std::size_t>(sheet_.legs[k].to)]);
    // A row removed since the legs were asked has no current index, and the choice is ignored.
    if (from < 0 || to < 0) return;
    // The core table's selection becomes just the leg's two rows, with focus on its start.
    table.selectAll(false);
    table.setSelected(from, true);
    table.setSelected(to, true);
    table.setFocused(from, true);
    emit legChosen(from, to);
}

void TripSheetWindow::stopEdited(QTableWidgetItem* item) {
    if (filling_ || item->column() != StopColumn) return;
    const std::size_t k = static_cast<std::size_t>(item->row());
    if (k >= sheet_.legs.size()) return;
    // The stop belongs to the leg's destination row, stored by ID so it survives rows moving.
    const RowId id = rowIds_[static_cast<std::size_t>(sheet_.legs[k].to)];
    bool number = false;
    const int minutes = item->text().trimmed().toInt(&number);
    // An empty or unreadable stop gives the row back the stop of its mark.
    if (number && minutes >= 0 && minutes <= MaxStopMinutes) ownStops_[id] = minutes;
    else ownStops_.erase(id);
    // After the editor has let go of the item that is replaced.
    QTimer::singleShot(0, this, [this] { recompute(false); });
}

QStringList TripSheetWindow::markerArrivals() const {
    QStringList arrivals;
    for (std::size_t row = 0; row < stops_.size(); ++row) {
        // One entry per stop that has both a point and a name, in row order.
        if (!stops_[row].point || stops_[row].name.empty()) continue;  // the page's markers are these rows
        // The first stop and any row beyond the legs get an empty string; the rest take cell 6 of
        // leg row − 1.
        arrivals << (row == 0 || row > sheet_.legs.size() ? QString() : ToQString(TripLegCells(sheet_, row - 1)[6]));
    }
    return arrivals;
}

TripSheetPage TripSheetWindow::page() const {
    const std::u16string& title = env_.session.document.fileTitle();
    // A document without a title uses the untitled text; the notes are the label's text with its
    // line breaks.
    return {title.empty() ? std::u16string(Text(TextId::TripSheetUntitled)) : title, notes_->text()};
}

void TripSheetWindow::exportSheet() { ExportTripSheet(*this, env_.ui(), sheet_, page()); }

void TripSheetWindow::reject() {
    // Escape and Close are ignored while legs are being asked, so the window is not deleted under
    // AskTripLegs.
    if (asking_) return;  // the asking ends first (Escape)
    QDialog::reject();
    stops_.clear();
    // With the stops cleared, markerArrivals() returns an empty list, which tells the listeners
    // that the sheet is gone.
    sheet_ = {};
    emit arrivalsChanged();
    // Deletion later turns TripSheetPart's pointer null, so the next show() builds a new window.
    deleteLater();
}

}  // namespace wayloom

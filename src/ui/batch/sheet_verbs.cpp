// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/sheet_verbs.h"

#include "ui/online/trip_sheet_window.h"

namespace wayloom {

std::string SheetLines(const QWidget& window, const std::string& departure, std::string& error) {
    TripSheetWindow* sheet = window.findChild<TripSheetWindow*>();
    if (!sheet || !sheet->isVisible()) return "sheet: closed\n";
    if (departure == "close") {
        sheet->reject();
        return "sheet: closed\n";
    }
    if (!departure.empty()) {
        const std::optional<ClockTime> time = ParseClockTime(departure);
        if (!time) {
            error = "the departure is \"YYYY-MM-DD HH:MM\": " + departure;
            return {};
        }
        sheet->departure().setDateTime(QDateTime(QDate(time->year, time->month, time->day), QTime(time->hour, time->minute)));
    }
    const std::string csv = TripSheetCsv(sheet->sheet());
    std::string lines;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        lines += "sheet: " + csv.substr(at, end - at) + "\n";
        at = end + 2;
    }
    return lines;
}

std::string ExportSheet(const QWidget& window, const std::string& path) {
    const TripSheetWindow* sheet = window.findChild<TripSheetWindow*>();
    if (!sheet || !sheet->isVisible()) return "no trip sheet is open";
    const QString file = QString::fromStdString(path);
    const bool pdf = file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    return WriteTripSheet(file, pdf, sheet->sheet(), sheet->page()) ? std::string() : "cannot write " + path;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trip sheet out of the program: CSV (UTF-8), a PDF of A4 or Letter pages, or the printer, each
// with the itinerary's name and the date at the top of the page.
#include <QFont>
#include <QPageSize>
#include <QString>
#include <string>

#include "online/trip_sheet.h"

class QPrinter;
class QWidget;

namespace wayloom {

class UiPort;

// What goes at the top of the page and under the table.
struct TripSheetPage {
    std::u16string title;  // the itinerary's name
    QString notes;         // the sheet's notes, as it shows them
};

// The page as rich text: the heading, the table of legs (estimates in italics with "≈") and the totals.
QString TripSheetHtml(const TripSheet& sheet, const TripSheetPage& page);
// The font the page is printed in on `printer`: the documents' usual one, made smaller (to 6 points at
// least) while the page's table, whose names and dates do not break inside a word, is wider than
// the paper's text width.
QFont TripSheetPrintFont(const QString& html, QPrinter& printer);

// false when the file could not be written.
bool WriteTripSheetCsv(const QString& path, const TripSheet& sheet);
bool WriteTripSheetPdf(const QString& path, const TripSheet& sheet, const TripSheetPage& page, QPageSize::PageSizeId size);
void PrintTripSheet(QPrinter& printer, const TripSheet& sheet, const TripSheetPage& page);
// As "Exportar..." writes the file once chosen: a PDF on the local paper, else CSV.
bool WriteTripSheet(const QString& path, bool pdf, const TripSheet& sheet, const TripSheetPage& page);

// The local measurement system's paper: Letter where inches are used, A4 elsewhere.
QPageSize::PageSizeId LocalPaper();

// "Exportar...": asks for a CSV or PDF file and writes it, telling a failure through `ui`.
void ExportTripSheet(QWidget& parent, UiPort& ui, const TripSheet& sheet, const TripSheetPage& page);
// "Imprimir...": Qt's print dialog, then the pages.
void PrintTripSheetDialog(QWidget& parent, const TripSheet& sheet, const TripSheetPage& page);

}  // namespace wayloom

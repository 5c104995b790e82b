// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/trip_sheet_export.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>

#include "base/string_table.h"
#include "base/ui_port.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// The first nine cells of each header and leg row; later cells are left out of the page.
constexpr int ShownColumns = 9;

QString Escaped(std::u16string_view text) { return ToQString(text).toHtmlEscaped(); }

// The floor for TripSheetPrintFont's shrinking, in points.
constexpr qreal SmallestPoints = 6;

// The sheet's page as rich text, its lines broken between words only: a column grows to its longest
// word ("2026-06-16", "Guadalajara") rather than cutting it.
void Compose(QTextDocument& document, const QString& html, const QFont& font) {
    // Word wrap only, so a line never breaks inside a word; the font and wrapping are set before
    // the HTML is loaded.
    QTextOption wrapping = document.defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(wrapping);
    document.setDefaultFont(font);
    document.setHtml(html);
}

void PrintOn(QPrinter& printer, const TripSheet& sheet, const TripSheetPage& page) {
    const QString html = TripSheetHtml(sheet, page);
    QTextDocument document;
    // The font is fitted to this printer's paper and resolution, so a PDF and a real printer may
    // get different sizes.
    Compose(document, html, TripSheetPrintFont(html, printer));
    document.print(&printer);
}

}  // namespace

QFont TripSheetPrintFont(const QString& html, QPrinter& printer) {
    // Starts from a fresh document's default font; a font sized in pixels reports no point size
    // and starts at 9 points.
    QFont font = QTextDocument().defaultFont();
    if (font.pointSizeF() <= 0) font.setPointSize(9);
    // QTextDocument::print's text width: the printable width less 2 cm each side.
    const qreal resolution = printer.resolution();
    // With a resolution of 1200 dpi, 2·2/2.54·1200 ≈ 1890 pixels come off the paint rectangle's
    // width.
    const qreal width = printer.pageLayout().paintRectPixels(printer.resolution()).width() - 2 * 2 / 2.54 * resolution;
    // Steps down by half a point: a default of 8.25 tries 8.25, 7.75 … 6.25 and then stops,
    // because 5.75 would be under 6.
    for (;; font.setPointSizeF(font.pointSizeF() - 0.5)) {
        QTextDocument probe;
        // Laid out on the printer itself, with no margin and the print's text width, so the
        // probe's width compares directly with `width`.
        probe.documentLayout()->setPaintDevice(&printer);
        probe.setDocumentMargin(0);
        Compose(probe, html, font);
        probe.setTextWidth(width);
        // A pixel of the printer's over: the layout's rounding, not a wider table.
        if (probe.size().width() <= width + 1 || font.pointSizeF() - 0.5 < SmallestPoints) return font;
    }
}

QString TripSheetHtml(const TripSheet& sheet, const TripSheetPage& page) {
    // The heading carries today's date, not the departure's, followed by the departure's label and
    // time.
    QString html = QStringLiteral("<h2>%1 — %2</h2><p>%3 &nbsp; %4 %5</p>")
                       .arg(Escaped(Text(TextId::TripSheetTitle)), Escaped(page.title),
                            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                            Escaped(Text(TextId::TripSheetDepartureLabel)), Escaped(SheetDateClockText(sheet.start)));
    html += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    const std::vector<std::u16string> headers = TripSheetHeaders(sheet.metric);
    for (int column = 0; column < ShownColumns; ++column)
        html += QStringLiteral("<th>%1</th>").arg(Escaped(headers[static_cast<std::size_t>(column)]));
    html += QStringLiteral("</tr>");
    for (std::size_t k = 0; k < sheet.legs.size(); ++k) {
        const std::vector<std::u16string> cells = TripLegCells(sheet, k);
        // Any leg whose source is not Road gets its distance and time (columns 2 and 3) in grey
        // italics with "≈".
        const bool estimate = sheet.legs[k].source != LegSource::Road;
        html += QStringLiteral("<tr>");
        for (int column = 0; column < ShownColumns; ++column) {
            const QString text = Escaped(cells[static_cast<std::size_t>(column)]);
            const bool figure = column == 2 || column == 3;
            // The first two columns stay left-aligned; the rest are right-aligned figures.
            html += column < 2 ? QStringLiteral("<td>%1</td>").arg(text)
                    : estimate && figure
                        ? QStringLiteral("<td align=\"right\"><i><font color=\"#757575\">≈ %1</font></i></td>").arg(text)
                        : QStringLiteral("<td align=\"right\">%1</td>").arg(text);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // Totals only when there is at least one leg, as in the window's label.
    if (!sheet.legs.empty())
        html += QStringLiteral("<p><b>%1</b></p>")
                    .arg(Escaped(FormatText(TextId::TripSheetTotals,
                                            {SheetDistanceText(sheet.metres, sheet.metric), SheetUnit(sheet.metric),
                                             SheetDurationText(sheet.drivingSeconds), SheetDurationText(sheet.stopSeconds),
                                             SheetDateClockText(sheet.arrival)})));
    if (!page.notes.isEmpty())
        html += QStringLiteral("<p><font color=\"#616161\">%1</font></p>")
                    .arg(page.notes.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    return html;
}

bool WriteTripSheetCsv(const QString& path, const TripSheet& sheet) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string csv = TripSheetCsv(sheet);
    // A short write skips commit(), and QSaveFile then leaves any existing file at `path`
    // untouched.
    return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size()) && file.commit();
}

bool WriteTripSheetPdf(const QString& path, const TripSheet& sheet, const TripSheetPage& page, QPageSize::PageSizeId size) {
    // Written beside the destination and moved over it once whole, so a failed write leaves the old file.
    const QString part = path + QStringLiteral(".part");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(part);
    printer.setPageSize(QPageSize(size));
    printer.setDocName(ToQString(page.title));
    // QPrinter reports no failure from printing, so the result is judged from the ".part" file
    // afterwards.
    PrintOn(printer, sheet, page);
    // A missing or empty file counts as a failed write, and the part file is removed.
    if (!QFileInfo(part).isFile() || QFileInfo(part).size() == 0) {
        QFile::remove(part);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old destination is removed just
    // before the move.
    QFile::remove(path);
    if (QFile::rename(part, path)) return true;
    QFile::remove(part);
    return false;
}

void PrintTripSheet(QPrinter& printer, const TripSheet& sheet, const TripSheetPage& page) { PrintOn(printer, sheet, page); }

QPageSize::PageSizeId LocalPaper() {
    // Only the US imperial system gets Letter; every other locale, including the UK imperial one,
    // gets A4.
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
}

bool WriteTripSheet(const QString& path, bool pdf, const TripSheet& sheet, const TripSheetPage& page) {
    // The CSV path ignores `page`: the title and notes go only into PDF and print.
    return pdf ? WriteTripSheetPdf(path, sheet, page, LocalPaper()) : WriteTripSheetCsv(path, sheet);
}

void ExportTripSheet(QWidget& parent, UiPort& ui, const TripSheet& sheet, const TripSheetPage& page) {
    const QString csvFilter = ToQString(Text(TextId::TripSheetFilterCsv));
    const QString pdfFilter = ToQString(Text(TextId::TripSheetFilterPdf));
    QString chosen = csvFilter;
    // The suggested name is the itinerary's title with ".csv", and the CSV filter is preselected.
    QString path = QFileDialog::getSaveFileName(&parent, ToQString(Text(TextId::TripSheetExportTitle)),
                                                ToQString(page.title) + QStringLiteral(".csv"),
                                                csvFilter + QStringLiteral(";;") + pdfFilter, &chosen);
    // An empty path means the user cancelled: nothing is written or shown.
    if (path.isEmpty()) return;
    // A ".pdf" name makes a PDF even under the CSV filter; the filter alone also chooses PDF.
    const bool pdf = chosen == pdfFilter || path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    const QString extension = pdf ? QStringLiteral(".pdf") : QStringLiteral(".csv");
    // An extension is added only to a name without any suffix: "trip" under the PDF filter becomes
    // "trip.pdf", while "trip.txt" under the CSV filter stays as typed.
    if (!path.endsWith(extension, Qt::CaseInsensitive) && QFileInfo(path).suffix().isEmpty()) path += extension;
    if (!WriteTripSheet(path, pdf, sheet, page))
        ui.showMessage(FormatText(TextId::TripSheetCannotWrite, {ToU16(path)}), MessageIcon::Warning, MessageButtons::Ok,
                       MessageAnswer::Ok);
}

void PrintTripSheetDialog(QWidget& parent, const TripSheet& sheet, const TripSheetPage& page) {
    QPrinter printer(QPrinter::HighResolution);
    // The dialog opens on the local paper; if it is accepted, PrintOn fits the font to whatever
    // printer and page the user picked.
    printer.setPageSize(QPageSize(LocalPaper()));
    printer.setDocName(ToQString(page.title));
    QPrintDialog dialog(&printer, &parent);
    if (dialog.exec() == QDialog::Accepted) PrintOn(printer, sheet, page);
}

}  // namespace wayloom

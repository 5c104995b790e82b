// SPDX-License-Identifier: GPL-3.0-or-later
// The trip sheet's window over a main window, offscreen: it follows the table, asks the routing host
// only for the legs whose ends changed, marks what it estimated, and writes its CSV and PDF.
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QProgressBar>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "commands/online_runs.h"
#include "model/coordinate_text.h"
#include "support/scripted_router.h"
#include "support/temp_folder.h"
#include "table/edit_step.h"
#include "table/table_wrappers.h"
#include "ui/event_wait.h"
#include "ui/online/qt_web_fetch.h"
#include "ui/online/trip_sheet_export.h"
#include "ui/online/trip_sheet_part.h"
#include "ui/qt_text.h"
#include "local_server.h"
#include "ui/program.h"
#include "ui_fixture.h"
#include "app/settings_profile.h"
#include <sstream>

namespace wayloom {
namespace {

// Each leg 10 km in 10 minutes; the coordinate lists asked are kept.
struct TripSheetWindowTest : testing::Test {
    test::WindowFixture fixture;
    test::ScriptedRouter router{10000, 600};
    TripSheetPart* part = nullptr;
    TripSheetWindowTest() {
        fixture.addRow(u"Casa", u"-3.70000", u"40.40000");
        fixture.addRow(u"Toledo", u"-4.02000", u"39.86000");
        fixture.addRow(u"Cuenca", u"-2.13000", u"40.07000");
        fixture.window->env().online = &router;
        fixture.session.online.services.routeOsrm = "http://osrm.test/";
        part = new TripSheetPart(*fixture.window);
    }
    TripSheetWindow& open() {
        part->show();
        EXPECT_TRUE(part->sheet());
        return *part->sheet();
    }
    QString cell(int row, int column) { return part->sheet()->table().item(row, column)->text(); }
    void settle() { RunEventsUntil({}, 50); }
    // The sheet sizes its columns from widths it keeps by text: never narrower than Qt's own fit of
    // the cells as drawn (an italic estimate, a bold stop), so no text is cut.
    void expectColumnsFitTheirTexts() {
        QTableWidget& table = part->sheet()->table();
        std::vector<int> widths;
        for (int column = 0; column < table.columnCount(); ++column) widths.push_back(table.columnWidth(column));
        table.resizeColumnsToContents();
        for (int column = 0; column < table.columnCount(); ++column)
            EXPECT_GE(widths[static_cast<std::size_t>(column)], table.columnWidth(column)) << column;
    }
};

TEST_F(TripSheetWindowTest, TheSheetFollowsAnEditAskingOnlyTheLegsThatChanged) {
    TripSheetWindow& sheet = open();
    ASSERT_EQ(sheet.table().rowCount(), 2);
    EXPECT_EQ(router.asked.size(), 1u);
    EXPECT_EQ(cell(0, 0), "Casa");
    EXPECT_EQ(cell(0, 1), "Toledo");
    EXPECT_EQ(cell(1, 2), "10.0");
    EXPECT_EQ(cell(1, 4), "20.0");
    EXPECT_EQ(cell(1, 5), "0:20");
    EXPECT_TRUE(sheet.notes().text().isEmpty());
    // Show once more: the same window, nothing asked again.
    part->show();
    EXPECT_EQ(part->sheet(), &sheet);
    EXPECT_EQ(router.asked.size(), 1u);

    // An entry appended and a name changed: only the new leg goes to the host.
    {
        EditStep step(fixture.session.document);
        SetCellText(fixture.session.document, 1, ColumnName, u"Toledo centro");
        InsertRow(fixture.session.document, {.row = 3, .name = u"Madrid", .lng = u"-3.70380", .lat = u"40.41680"});
    }
    ASSERT_TRUE(RunEventsUntil([&] { return sheet.table().rowCount() == 3; }, 2000));
    EXPECT_EQ(cell(0, 1), "Toledo centro");
    ASSERT_EQ(router.asked.size(), 2u);
    EXPECT_EQ(router.asked[1], "-2.13000,40.07000;-3.70380,40.41680");
    // A selection alone asks nothing.
    fixture.session.document.table.selectAll(true);
    settle();
    EXPECT_EQ(router.asked.size(), 2u);
}

TEST_F(TripSheetWindowTest, WithoutTheServiceTheLegsAreEstimatesMarkedAsSuch) {
    router.answering = false;
    fixture.session.document.options.set(Option::MetricUnit, false);
    TripSheetWindow& sheet = open();
    ASSERT_EQ(sheet.table().rowCount(), 2);
    EXPECT_TRUE(cell(0, 2).startsWith(QStringLiteral("≈ ")));
    EXPECT_TRUE(sheet.table().item(0, 2)->font().italic());
    EXPECT_EQ(sheet.table().horizontalHeaderItem(2)->text(), "Distancia (mi)");
    EXPECT_TRUE(sheet.notes().text().contains(QStringLiteral("≈ Estimación")));
    EXPECT_TRUE(sheet.notes().text().contains(QStringLiteral("No se puede conectar al servicio de rutas OSRM")));
    expectColumnsFitTheirTexts();
    // A faster average speed: the estimated times shrink, nothing is asked again.
    const QString slow = cell(0, 3);
    sheet.speed().setValue(120);
    EXPECT_NE(cell(0, 3), slow);
    EXPECT_EQ(router.asked.size(), 1u);
}

TEST_F(TripSheetWindowTest, ChoosingALegSelectsItsEntriesAndARowsStopMovesTheTimesAfterIt) {
    TripSheetWindow& sheet = open();
    sheet.departure().setDateTime(QDateTime(QDate(2026, 6, 15), QTime(23, 50)));
    EXPECT_EQ(cell(0, 6), "2026-06-16 00:00");
    EXPECT_EQ(cell(0, 8), "2026-06-16 00:15");  // a destination's 15 minutes
    std::vector<int> chosen;
    QObject::connect(part, &TripSheetPart::legChosen, [&chosen](int from, int) { chosen.push_back(from); });
    sheet.table().selectRow(1);
    EXPECT_EQ(chosen, std::vector<int>{1});
    const WorkTable& table = fixture.session.document.table;
    EXPECT_FALSE(table.isSelected(0));
    EXPECT_TRUE(table.isSelected(1));
    EXPECT_TRUE(table.isSelected(2));

    sheet.table().item(0, 7)->setText(QStringLiteral("45"));
    settle();
    EXPECT_EQ(cell(0, 8), "2026-06-16 00:45");
    EXPECT_EQ(cell(1, 6), "2026-06-16 00:55");
    EXPECT_TRUE(sheet.table().item(0, 7)->font().bold());
    expectColumnsFitTheirTexts();
    EXPECT_EQ(sheet.markerArrivals(), (QStringList{QString(), "2026-06-16 00:00", "2026-06-16 00:55"}));

    std::optional<QStringList> arrivals;
    QObject::connect(part, &TripSheetPart::arrivalsChanged, [&arrivals](const QStringList& sent) { arrivals = sent; });
    sheet.close();  // as its title bar closes it: gone for good, not hidden asking after every change
    ASSERT_TRUE(arrivals);
    EXPECT_TRUE(arrivals->isEmpty());  // the map shows no arrivals any more
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(part->sheet(), nullptr);  // gone, not hidden
}

TEST_F(TripSheetWindowTest, TheSheetIsWrittenAsCsvAndPdf) {
    TripSheetWindow& sheet = open();
    test::TempFolder folder;
    const QString csv = QString::fromStdString((folder.path() / "hoja.csv").string());
    ASSERT_TRUE(WriteTripSheetCsv(csv, sheet.sheet()));
    QFile written(csv);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), TripSheetCsv(sheet.sheet()));

    const QString pdf = QString::fromStdString((folder.path() / "hoja.pdf").string());
    for (const QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        ASSERT_TRUE(WriteTripSheetPdf(pdf, sheet.sheet(), sheet.page(), size));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
    }
    EXPECT_FALSE(QFile::exists(pdf + ".part"));
    const QString html = TripSheetHtml(sheet.sheet(), {u"Ruta <sur>", {}});
    EXPECT_TRUE(html.contains(QStringLiteral("Ruta &lt;sur&gt;")));
    // A folder that is not there: refused, nothing left behind.
    EXPECT_FALSE(WriteTripSheetCsv(QString::fromStdString((folder.path() / "no/hoja.csv").string()), sheet.sheet()));
}

// The printed page's table fits the paper's text width: a sheet whose names and dates cannot break
// inside a word where the columns need it is printed smaller than a short one.
TEST_F(TripSheetWindowTest, ThePrintedTableFitsThePaper) {
    TripSheetWindow& sheet = open();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QFont usual = TripSheetPrintFont(TripSheetHtml(sheet.sheet(), sheet.page()), printer);
    EXPECT_EQ(usual.pointSizeF(), QTextDocument().defaultFont().pointSizeF());

    sheet.departure().setDateTime(QDateTime(QDate(2026, 6, 15), QTime(23, 50)));  // dates after midnight
    {
        EditStep step(fixture.session.document);
        SetCellText(fixture.session.document, 0, ColumnName, u"Villanueva-de-la-Cañada");
        SetCellText(fixture.session.document, 1, ColumnName, u"Talavera-de-la-Reina");
    }
    ASSERT_TRUE(RunEventsUntil([&] { return cell(0, 0) == QStringLiteral("Villanueva-de-la-Cañada"); }, 2000));
    const QFont smaller = TripSheetPrintFont(TripSheetHtml(sheet.sheet(), sheet.page()), printer);
    EXPECT_LT(smaller.pointSizeF(), usual.pointSizeF());
    EXPECT_GE(smaller.pointSizeF(), 6);
}

// An OSRM "route" answer to the request line, every leg of the same figures.
QByteArray OsrmAnswer(const QByteArray& requestLine, int metres, int seconds) {
    const qsizetype from = requestLine.indexOf("driving/") + 8;
    const QByteArray list = requestLine.mid(from, requestLine.indexOf('?') - from);
    const QByteArray leg =
        R"({"distance":)" + QByteArray::number(metres) + R"(,"duration":)" + QByteArray::number(seconds) + "}";
    QByteArray legs;
    for (int k = 0; k < list.count(';'); ++k) legs += (k ? "," : "") + leg;
    return test::LocalServer::Ok(R"({"code":"Ok","routes":[{"legs":[)" + legs + "]}]}");
}

// The window's own web (QtWebFetch over its message pump) and a local routing host: every leg 1 km
// in 1 minute. The host holds a request from `holdFrom` on, where the user presses Escape while
// the progress line waits; with `escapeAfterFirst` Escape is pressed as the first answer came in,
// between two requests.
class RoutingHost final : public OnlinePort, public WebFetch {
public:
    explicit RoutingHost(QWidget& window, UiPort& ui) : window_(window), web_(&ui) {}
    WebFetch& web() override { return *this; }
    FetchResult fetch(const FetchRequest& request) override {
        FetchResult result = web_.fetch(request);
        if (escapeAfterFirst && server.requests.size() == 1) pressEscape();
        escapeAfterFirst = false;
        return result;
    }
    void pressEscape() {
        QCoreApplication::postEvent(&window_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }

    int holdFrom = -1;
    bool escapeAfterFirst = false;
    test::LocalServer server{[this](const QByteArray& line) -> std::optional<QByteArray> {
        if (holdFrom >= 0 && static_cast<int>(server.requests.size()) > holdFrom) {
            pressEscape();
            return std::nullopt;
        }
        return OsrmAnswer(line, 1000, 60);
    }};

private:
    QWidget& window_;
    QtWebFetch web_;
};

// 250 entries ask three requests (100, 100 and 52 points). Escape, pressed as the user presses it
// while the progress line shows, stops the asking during the second request or before it: the first
// request's legs keep their road figures, the rest are estimates with the note, the window is free
// again, and the next edit asks the legs still missing.
TEST(TripSheetEscapeTest, EscapeStopsTheRequestsAndAnEditAsksTheRestLater) {
    const struct {
        const char* when;
        int holdFrom;
        bool escapeAfterFirst;
        std::size_t requestsBeforeEscape;
    } cases[] = {
        {"during the second request", 1, false, 2},
        {"between the first and the second", -1, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        CommandSession session;
        test::NoFileDialogs dialogs;
        MainWindow window(session, nullptr, {.fileDialogs = &dialogs});  // the window's own UiPort and pump
        window.start();
        RoutingHost host(window, window.ui());
        host.holdFrom = c.holdFrom;
        host.escapeAfterFirst = c.escapeAfterFirst;
        window.env().online = &host;
        session.online.services.routeOsrm = host.server.url("/");
        session.online.osrmSpacing = RequestSpacing(std::chrono::milliseconds(0));  // the host's terms are not at stake
        for (int k = 0; k < 250; ++k)
            test::AddRow(session.document,
                         {u"P" + FromUtf8(std::to_string(k)), FormatFiveDecimals(-3.0 + k * 0.01), u"40.00000"});
        auto* part = new TripSheetPart(window);
        part->show();  // asks at once

        ASSERT_TRUE(part->sheet());
        TripSheetWindow& sheet = *part->sheet();
        EXPECT_EQ(host.server.requests.size(), c.requestsBeforeEscape);
        ASSERT_EQ(sheet.sheet().legs.size(), 249u);
        for (std::size_t k = 0; k < 249; ++k)
            ASSERT_EQ(sheet.sheet().legs[k].source, k < 99 ? LegSource::Road : LegSource::Estimate) << k;
        EXPECT_TRUE(sheet.table().item(98, 2)->text() == "1.0");
        EXPECT_TRUE(sheet.table().item(99, 2)->text().startsWith(QStringLiteral("≈ ")));
        EXPECT_TRUE(sheet.notes().text().contains(ToQString(Text(TextId::TripSheetCancelledNote))));
        // Free again: no progress line, no command waiting, the sheet open.
        EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("ProgressBar")), nullptr);
        EXPECT_EQ(session.modalDepth, 0);
        EXPECT_TRUE(sheet.isVisible());

        // A name changed: the 150 legs still missing are asked (101 and 51 points), and answered.
        host.holdFrom = -1;
        {
            EditStep step(session.document);
            SetCellText(session.document, 0, ColumnName, u"Salida");
        }
        ASSERT_TRUE(RunEventsUntil([&] { return sheet.table().item(0, 0)->text() == "Salida"; }, 2000));
        EXPECT_EQ(host.server.requests.size(), c.requestsBeforeEscape + 2);
        for (std::size_t k = 0; k < 249; ++k) ASSERT_EQ(sheet.sheet().legs[k].source, LegSource::Road) << k;
        EXPECT_EQ(sheet.table().item(248, 4)->text(), "249.0");
        EXPECT_TRUE(sheet.notes().text().isEmpty());
    }
}

}  // namespace
}  // namespace wayloom

namespace wayloom {
namespace {

// The batch mode's `sheet` line, the routing host a local server answering OSRM's JSON; `sheet export`
// writes the sheet as its "Exportar..." does.
TEST(TripSheetBatchTest, TheSheetLinePrintsTheRowsTheHostGave) {
    int asked = 0;
    test::LocalServer server([&asked](const QByteArray& line) -> std::optional<QByteArray> {
        ++asked;
        if (!line.contains("/route/v1/driving/")) return test::LocalServer::Ok("{}", "404 Not Found");
        return OsrmAnswer(line, 25000, 1800);
    });
    test::TempFolder folder;
    folder.write("wayloom.ini", "[Services]\nOSRM=" + server.url("/") + "\n");
    folder.write("ruta.itn", "-370380|4041680|Casa|2|\r\n-402000|3986000|Toledo|2|\r\n-213000|4007000|Cuenca|0|\r\n");
    folder.write("script.txt", "sheet\nopen ruta.itn\ncommand 1066\nsheet \"2026-06-15 08:00\"\n"
                               "sheet export hoja.pdf\nsheet export hoja.csv\nsheet export falta/hoja.pdf\nsheet hoja.pdf x\n"
                               "sheet 2026-06-15\n");
    SettingsProfile profile(folder.path() / "wayloom.ini");
    std::ostringstream out, err;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    const int code = RunBatch(folder.file("script.txt"), &profile, out, err);
    std::filesystem::current_path(previous);
    EXPECT_EQ(code, 1);  // the last line's departure is refused
    EXPECT_EQ(out.str(),
              "sheet: closed\n"
              "dialog: Abrir\n"
              "sheet: Desde,Hasta,Distancia (km),Tiempo,Distancia acumulada (km),Tiempo acumulado,Llegada,Parada (min),Salida,Cifras\n"
              "sheet: Casa,Toledo,25.0,0:30,25.0,0:30,08:30,15,08:45,carretera\n"
              "sheet: Toledo,Cuenca,25.0,0:30,50.0,1:00,09:15,,,carretera\n"
              "sheet: Total,,50.0,1:00,,,2026-06-15 09:15,15,,\n"
              "error: cannot write falta/hoja.pdf\n"
              "error: sheet takes an optional departure, close, or export and a path\n"
              "error: the departure is \"YYYY-MM-DD HH:MM\": 2026-06-15\n");
    EXPECT_EQ(asked, 1);
    // The sheet's export, as "Exportar..." writes it: a PDF by its name, else CSV.
    EXPECT_EQ(folder.read("hoja.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(folder.read("hoja.csv").substr(0, 6), "Desde,");
}

}  // namespace
}  // namespace wayloom

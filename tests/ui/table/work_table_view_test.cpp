// SPDX-License-Identifier: GPL-3.0-or-later
// The work table's view: the model adapter, the selection kept in step with the core, the keyboard
// and mouse rules, the header's refusals and the Distancia cell.
#include "ui/table/work_table_view.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "commands/command_ids.h"
#include "table/base_point.h"
#include "ui/qt_text.h"
#include "model/coordinate_text.h"
#include "table/table_helpers.h"
#include "ui/table/column_fit.h"
#include "ui/table/table_header.h"
#include "ui/table/table_view_port.h"
#include "ui/table/text_widths.h"
#include "ui/ui_fixture.h"
#include "ui/table/work_table_delegate.h"
#include "ui/table/work_table_model.h"
#include "base/text_codec.h"

namespace wayloom {
namespace {

using test::WindowFixture;

class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        f.window->resize(800, 600);
        f.window->show();
    }
    WorkTableView& view() { return f.window->tableView(); }
    WorkTableModel& model() { return view().workModel(); }

    void Click(Qt::MouseButton button, int row, int column, QEvent::Type type = QEvent::MouseButtonPress) {
        const QRect cell = view().visualRect(model().index(row, column));
        const QPointF at = cell.center() - QPoint(cell.width() / 2 - 3, 0);  // near the cell's left edge
        QMouseEvent event(type, at, view().viewport()->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                          Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &event);
    }
    void Key(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }

    WindowFixture f;
};

TEST_F(ViewTest, ModelFollowsTheTableWithoutCopies) {
    f.addRow(u"Casa", u"1.00000", u"40.00000");
    f.addRow(u"Solo latitud", u"", u"41.00000");
    EXPECT_EQ(model().rowCount(), 2);
    EXPECT_EQ(model().data(model().index(1, ColumnName), Qt::DisplayRole).toString(), QStringLiteral("Solo latitud"));
    f.session.document.table.setText(0, ColumnName, u"Hogar");
    EXPECT_EQ(model().data(model().index(0, ColumnName), Qt::DisplayRole).toString(), QStringLiteral("Hogar"));

    // Red for a missing coordinate, blue on the base row while distances are shown.
    SetBaseRow(f.session.document, 0);
    EXPECT_EQ(model().data(model().index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_EQ(model().data(model().index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    f.session.document.options.set(Option::ShowDistance, false);
    EXPECT_FALSE(model().data(model().index(0, 0), Qt::ForegroundRole).isValid());  // the table's own colour

    // With the redraw flag off no rows are shown, and rows added meanwhile appear after.
    model().setRedraw(false);
    EXPECT_EQ(model().rowCount(), 0);
    f.addRow(u"Tercero", u"2.00000", u"42.00000");
    model().setRedraw(true);
    EXPECT_EQ(model().rowCount(), 3);
    f.session.document.table.remove(0);
    EXPECT_EQ(model().rowCount(), 2);
    f.session.document.table.clear();
    EXPECT_EQ(model().rowCount(), 0);
}

TEST_F(ViewTest, SelectionInStepBothWays) {
    for (int i = 0; i < 5; ++i) f.addRow(u"ITN", u"1.00000", u"2.00000");
    // Core to Qt.
    f.session.document.table.setSelected(1, true);
    f.session.document.table.setSelected(3, true);
    f.session.document.table.setFocused(3, true);
    view().syncSelectionFromCore();
    QModelIndexList rows = view().selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(view().currentIndex().row(), 3);
    // Qt to core: a click selects that row alone and focuses it.
    Click(Qt::LeftButton, 4, ColumnName);
    Click(Qt::LeftButton, 4, ColumnName, QEvent::MouseButtonRelease);
    EXPECT_EQ(f.session.document.table.selectedCount(), 1);
    EXPECT_TRUE(f.session.document.table.isSelected(4));
    EXPECT_EQ(f.session.document.table.focusedRow(), 4);
    // A row inserted inside the selection does not inherit it.
    f.session.document.table.selectAll(true);
    RowItem item;
    item.row = 2;
    item.name = u"Nuevo";
    InsertRow(f.session.document, item);
    view().syncSelectionFromCore();
    EXPECT_FALSE(view().selectionModel()->isRowSelected(2, {}));
    EXPECT_TRUE(view().selectionModel()->isRowSelected(3, {}));
}

TEST_F(ViewTest, EnterAddsAndEscapeClears) {
    f.addRow(u"Casa", u"1.00000", u"40.00000", true);
    std::vector<int> commands;
    QObject::connect(&view(), &WorkTableView::commandRequested, [&](int command) { commands.push_back(command); });
    Key(Qt::Key_Return);
    EXPECT_EQ(commands, std::vector<int>{ToInt(CommandId::Add)});
    Key(Qt::Key_Escape);
    EXPECT_EQ(f.session.document.table.selectedCount(), 0);
}

TEST_F(ViewTest, MiddleClickSelectsWithoutMovingTheMap) {
    for (int i = 0; i < 3; ++i) f.addRow(u"ITN", u"1.00000", u"2.00000");
    int syncs = 0;
    QObject::connect(&view(), &WorkTableView::mapSyncRequested, [&](bool) { ++syncs; });
    Click(Qt::MiddleButton, 1, ColumnName);
    Click(Qt::MiddleButton, 1, ColumnName, QEvent::MouseButtonRelease);
    EXPECT_TRUE(f.session.document.table.isSelected(1));
    EXPECT_EQ(syncs, 0);
    Click(Qt::LeftButton, 2, ColumnName);
    Click(Qt::LeftButton, 2, ColumnName, QEvent::MouseButtonRelease);
    EXPECT_TRUE(f.session.document.table.isSelected(2));
    EXPECT_EQ(syncs, 1);
}

TEST_F(ViewTest, DoubleClicks) {
    f.addRow(u"Casa", u"1.00000", u"40.00000");
    std::vector<int> commands;
    std::vector<std::pair<int, int>> edits;
    QObject::connect(&view(), &WorkTableView::commandRequested, [&](int command) { commands.push_back(command); });
    QObject::connect(&view(), &WorkTableView::editRequested, [&](int row, int column) { edits.emplace_back(row, column); });
    // Near the left edge of Nombre lies the mark icon: a destination becomes a waypoint.
    Click(Qt::LeftButton, 0, ColumnName, QEvent::MouseButtonDblClick);
    EXPECT_EQ(commands, std::vector<int>{ToInt(CommandId::MarkWaypoints)});
    Click(Qt::LeftButton, 0, ColumnLat, QEvent::MouseButtonDblClick);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0], std::make_pair(0, int(ColumnLat)));
    EXPECT_EQ(f.session.document.currentColumn, ColumnLat);
    Click(Qt::LeftButton, 0, ColumnOrden, QEvent::MouseButtonDblClick);
    EXPECT_EQ(edits.size(), 1u);
    EXPECT_EQ(commands.size(), 1u);
}

TEST_F(ViewTest, EnsureRowVisibleCentresAFarRow) {
    for (int i = 0; i < 1000; ++i) f.addRow(u"ITN", u"1.00000", u"2.00000");
    const int perPage = view().rowsPerPage();
    view().ensureRowVisible(500);
    EXPECT_EQ(view().verticalScrollBar()->value(), 500 - perPage / 2);
    view().ensureRowVisible(502);  // already in the page: nothing moves
    EXPECT_EQ(view().verticalScrollBar()->value(), 500 - perPage / 2);
    view().ensureRowVisible(5000);  // past the end: the last row
    EXPECT_GE(view().verticalScrollBar()->value() + perPage, 1000);
}

TEST_F(ViewTest, HeaderRefusesWhatTheTableCannotSort) {
    TableHeader& header = f.window->header();
    auto titleX = [&](int column) { return header.sectionViewportPosition(column) + header.sectionSize(column) / 2; };
    f.addRow(u"B", u"1.00000", u"40.00000");
    // One entry: no title sorts.
    EXPECT_TRUE(header.refusesPress(titleX(ColumnName)));
    f.addRow(u"A", u"2.00000", u"41.00000");
    EXPECT_FALSE(header.refusesPress(titleX(ColumnName)));
    EXPECT_TRUE(header.refusesPress(titleX(ColumnOrden)));
    EXPECT_TRUE(header.refusesPress(titleX(ColumnDistancia)));  // no base row
    SetBaseRow(f.session.document, 0);
    EXPECT_FALSE(header.refusesPress(titleX(ColumnDistancia)));
    // An automatic base entry and one more row: nothing sorts.
    f.session.document.table.remove(1);
    f.session.document.setBaseRowInserted(true);
    f.addRow(u"C", u"3.00000", u"42.00000");
    EXPECT_TRUE(header.refusesPress(titleX(ColumnName)));
}

TEST_F(ViewTest, ClickOnATitleSorts) {
    f.addRow(u"Zeta", u"1.00000", u"40.00000");
    f.addRow(u"Alfa", u"2.00000", u"41.00000");
    TableHeader& header = f.window->header();
    const QPointF at(header.sectionViewportPosition(ColumnName) + header.sectionSize(ColumnName) / 2, 5);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, header.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header.viewport(), &event);
    }
    EXPECT_EQ(f.session.document.table.text(0, ColumnName), u"Alfa");
    EXPECT_EQ(f.session.document.currentColumn, ColumnName);
    EXPECT_EQ(header.sortIndicatorSection(), ColumnName);
}

TEST(DistanceCell, UnitsStartAtTheSameX) {
    EXPECT_EQ(DistanceShownText(u"850    m"), u"850  m");
    EXPECT_EQ(DistanceShownText(u"1.5  km"), u"1.5  km");
    EXPECT_EQ(DistanceShownText(u"2790    pi"), u"2790  pi");
    EXPECT_EQ(DistanceShownText(u"12  m"), u"12  m");
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    const int right = 200;
    // Where the unit starts when the text is drawn right-aligned at right - (t + margin).
    auto unitStart = [&](std::u16string_view text, const QString& unit, bool metric) {
        const QString shown = ToQString(DistanceShownText(text));
        const int textRight = right - (DistanceUnitOffset(metrics, shown.contains(u'.'), metric) + DistanceRightMargin);
        return textRight - metrics.horizontalAdvance(unit);
    };
    EXPECT_EQ(unitStart(u"850    m", QStringLiteral("m"), true), unitStart(u"1.5  km", QStringLiteral("km"), true));
    EXPECT_EQ(unitStart(u"2790    pi", QStringLiteral("pi"), false), unitStart(u"0.9  mi", QStringLiteral("mi"), false));
}

// Fitting reads every row once, for all columns together, and sums advances from a table: the
// widths must be those that measuring every shown text one by one gives.
TEST_F(ViewTest, FittedWidthsAreThoseOfTheWidestShownTexts) {
    Document& document = f.session.document;
    f.addRow(u"Base", u"-3.70379", u"40.41678");
    for (const char16_t* name : {u"Ñandú Águila Cigüeña Pingüino", u"Ελλάδα Москва Київ Ёлка", u"مرحبا بالعالم",
                                 u"東京タワー 東京タワー", u"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", u"W"})
        f.addRow(name, u"-3.70380", u"40.41679");  // a metre or two from the base
    for (int i = 0; i < 1500; ++i) {
        // Names of every length and letter, coordinates of every sign and size, distances in
        // metres, feet, kilometres and miles.
        std::u16string name(static_cast<std::size_t>(i % 37), static_cast<char16_t>(u'A' + i % 58));
        name += FromUtf8(std::to_string(i));
        const double lng = -179.5 + (i * 7919 % 3590) / 10.0, lat = -89.5 + (i * 104729 % 1790) / 10.0;
        f.addRow(name, FromUtf8(std::to_string(lng).substr(0, 9)), FromUtf8(std::to_string(lat).substr(0, 8)));
    }
    RenumberOrder(document);
    document.table.setOrder(3, 1234567);
    const QFontMetrics metrics(view().font());
    const QFontMetricsF drawn(TableDrawingFont(view().font()));
    for (const bool metric : {true, false}) {
        document.options.set(Option::MetricUnit, metric);
        SetBaseRow(document, 0);
        std::array<int, ColumnCount> widest{};
        for (int row = 0; row < document.table.rowCount(); ++row) {
            for (int column = 0; column < ColumnCount; ++column) {
                TextWidths widths(view().font());  // every text measured afresh
                const std::u16string shown = column == ColumnDistancia
                                                 ? DistanceShownText(document.table.text(row, column))
                                                 : document.table.text(row, column);
                if (shown.empty()) continue;
                int width = widths.width(shown);
                // Never narrower than the text drawn.
                EXPECT_GE(width, drawn.horizontalAdvance(ToQString(shown)) - 0.01) << ToUtf8(shown);
                if (column == ColumnDistancia) {
                    const bool decimal = shown.find(u'.') != std::u16string::npos;
                    width = DistanceFitWidth(width, DistanceUnitOffset(metrics, decimal, metric));
                }
                widest[column] = std::max(widest[column], width);
            }
        }
        // Around the texts: the paddings, the mark before the name, the base glyph where the unit
        // starts; never narrower than the title.
        widest[ColumnName] += CellTextPadding + view().delegate().markAreaWidth() + 2 + 4;
        for (const int column : {ColumnLng, ColumnLat, ColumnOrden}) widest[column] += 2 * CellTextPadding;
        const QString unit = metric ? QStringLiteral("km") : QStringLiteral("mi");
        const int baseGlyph =
            CellTextPadding + metrics.horizontalAdvance(unit) + DistanceRightMargin + metrics.height() * 6 / 5;
        widest[ColumnDistancia] = std::max(widest[ColumnDistancia], baseGlyph);
        QtTableViewPort& port = f.window->tableViewPort();
        for (int column = 0; column < ColumnCount; ++column)
            EXPECT_EQ(port.fittedWidth(column), std::max(widest[column], f.window->header().titleWidth(column)))
                << column << " " << metric;
        // The command fits every column from one pass over the rows, to the same widths.
        f.window->runCommand(ToInt(CommandId::FitColumns));
        for (int column = 0; column < ColumnCount; ++column)
            EXPECT_EQ(view().columnWidth(column), port.fittedWidth(column)) << column;
    }
}

// A long table's Orden and Distancia columns are measured on a second thread while the others are:
// the widths are those each column gets alone.
TEST_F(ViewTest, ALongTableFitsAsEachColumnAlone) {
    Document& document = f.session.document;
    for (int i = 0; i < 20000; ++i) {
        const double lng = -9 + (i * 7919 % 18000) / 1000.0, lat = 36 + (i * 3571 % 8000) / 1000.0;
        document.table.insert({.row = i,
                               .name = u"Punto " + FromUtf8(std::to_string(i)),
                               .lng = FormatCoordinate(CoordinateKind::Lng, lng, {}),
                               .lat = FormatCoordinate(CoordinateKind::Lat, lat, {})});
    }
    RenumberOrder(document);
    document.table.setOrder(17, 98765432);
    document.table.setText(19999, ColumnName, u"Un nombre mucho más largo que los demás, al final");
    document.options.set(Option::ShowDistance, true);
    document.adjacentDistance = 0;
    SetBaseRow(document, 0);
    TextWidths widths(view().font());
    const std::array<int, ColumnCount> together = WidestCellTexts(document.table, widths, 0x1F, 7);
    for (int column = 0; column < ColumnCount; ++column) {
        EXPECT_GT(together[column], 0) << column;
        EXPECT_EQ(together[column], WidestCellTexts(document.table, widths, 1u << column, 7)[column]) << column;
    }
    f.window->runCommand(ToInt(CommandId::FitColumns));
    QtTableViewPort& port = f.window->tableViewPort();
    for (int column = 0; column < ColumnCount; ++column)
        EXPECT_EQ(view().columnWidth(column), port.fittedWidth(column)) << column;
}

TEST(TextWidths, SumOfAdvancesMatchesTheDrawnWidth) {
    const QFont font = TableDrawingFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    TextWidths widths(font);
    const QFontMetricsF metrics(font);
    for (const char16_t* text : {u"Punto de ruta 12345", u"AVWAY Tórshavn", u"-123.45678", u"Ελλάδα Москва",
                                 u"مرحبا", u"東京タワー"}) {
        const double drawn = metrics.horizontalAdvance(ToQString(text));
        EXPECT_GE(widths.width(text), drawn - 0.01) << ToUtf8(text);
        EXPECT_LE(widths.width(text), drawn + 1) << ToUtf8(text);
    }
}

}  // namespace
}  // namespace wayloom

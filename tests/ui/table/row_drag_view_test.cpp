// SPDX-License-Identifier: GPL-3.0-or-later
// The row drag in the table's view: the mouse starts it on a selected row, the pointer picks the
// gap, keys and buttons change what the drop does, and the pointer above the table scrolls it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "ui/batch_fixture.h"
#include "ui/table/work_table_model.h"
#include "ui/table/work_table_view.h"
#include "ui/ui_fixture.h"

namespace wayloom {
namespace {

using test::BatchTest;

class RowDragView : public ::testing::Test {
protected:
    explicit RowDragView(int rows = 6) {
        for (int i = 0; i < rows; ++i) f.addRow(std::u16string(1, static_cast<char16_t>(u'A' + i % 26)), u"1.00000", u"2.00000");
        f.window->resize(800, 600);
        f.window->show();
        QApplication::processEvents();
    }
    WorkTableView& view() { return f.window->tableView(); }

    // A point on row `row`, a quarter of a row below its top edge (so it points at the gap above it).
    QPoint At(int row) {
        const QRect cell = view().visualRect(view().workModel().index(row, 0));
        return {cell.left() + 20, cell.top() + cell.height() / 4};
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, at, view().viewport()->mapToGlobal(at), button, buttons, modifiers);
        QApplication::sendEvent(view().viewport(), &event);
    }
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(&view(), &event);
    }
    // Presses on `from` and moves, button held, to `to`.
    void Drag(int from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, At(from), Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, At(from) + QPoint(0, QApplication::startDragDistance() + 1), Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    }
    std::u16string Order() {
        std::u16string names;
        for (int row = 0; row < f.session.document.table.rowCount(); ++row)
            names += f.session.document.table.text(row, ColumnName);
        return names;
    }
    void Select(std::initializer_list<int> rows) {
        f.session.document.table.selectAll(false);
        for (const int row : rows) f.session.document.table.setSelected(row, true);
        view().syncSelectionFromCore();
    }

    test::WindowFixture f;
};

TEST_F(RowDragView, ScatteredRowsPressedAndDraggedMoveTogether) {
    Select({1, 3});
    Drag(1, At(5));
    ASSERT_TRUE(view().rowDragActive());
    EXPECT_EQ(view().dragChoice().action, DropAction::Move);
    EXPECT_EQ(view().dragChoice().row, 5);
    Mouse(QEvent::MouseButtonRelease, At(5), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view().rowDragActive());
    EXPECT_EQ(Order(), u"ACEBDF");
    EXPECT_TRUE(f.session.document.table.isSelected(3) && f.session.document.table.isSelected(4));
    EXPECT_EQ(f.session.document.table.selectedCount(), 2);
}

TEST_F(RowDragView, CtrlOrTheRightButtonCopiesAndEscapeDropsNothing) {
    Select({0});
    Drag(0, At(4));
    EXPECT_EQ(view().dragChoice().action, DropAction::Move);
    // As the platform reports them: the keys held before the event (Qt adds or removes Ctrl itself).
    Key(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(view().dragChoice().action, DropAction::Copy);
    Key(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(view().dragChoice().action, DropAction::Move);
    Mouse(QEvent::MouseButtonPress, At(4), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(view().dragChoice().action, DropAction::Copy);
    Key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(view().rowDragActive());
    EXPECT_EQ(Order(), u"ABCDEF");

    // Onto itself: nothing to drop; a release then changes nothing either.
    Drag(0, At(1));
    EXPECT_EQ(view().dragChoice().action, DropAction::None);
    Mouse(QEvent::MouseButtonRelease, At(1), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Order(), u"ABCDEF");
}

TEST_F(RowDragView, APressOnASelectedRowWithoutADragSelectsItAlone) {
    Select({1, 2, 3});
    Mouse(QEvent::MouseButtonPress, At(2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(f.session.document.table.selectedCount(), 3);  // kept for a drag
    Mouse(QEvent::MouseButtonRelease, At(2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.session.document.table.selectedCount(), 1);
    EXPECT_TRUE(f.session.document.table.isSelected(2));
}

class RowDragLongView : public RowDragView {
protected:
    RowDragLongView() : RowDragView(300) {}
};

TEST_F(RowDragLongView, ThePointerAboveTheTableScrollsItUp) {
    view().verticalScrollBar()->setValue(150);
    const int first = view().rowAt(0);
    Select({first + 2});
    Drag(first + 2, At(first + 4));
    // Above the table but within the window: no drop, and the table scrolls a row at each tick.
    Mouse(QEvent::MouseMove, QPoint(20, -5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view().autoscrollDirections(), 8);
    EXPECT_EQ(view().dragChoice().action, DropAction::None);
    QElapsedTimer clock;
    clock.start();
    while (view().verticalScrollBar()->value() >= 148 && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_LT(view().verticalScrollBar()->value(), 148);
    Mouse(QEvent::MouseButtonRelease, QPoint(20, -5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view().autoscrollDirections(), 0);
    EXPECT_EQ(f.session.document.table.rowCount(), 300);
}

// The batch line drives the same drag: a move of a scattered selection to the end, a refused drop
// right below the row itself, a copy before a visited row, and a gap that does not exist.
TEST_F(BatchTest, DragLinesMoveOrCopyRowsOrDoNothingAsTheMouseWould) {
    folder.write("ruta.itn", "100000|100000|A|3|\r\n200000|200000|B|3|\r\n300000|300000|C|2|\r\n400000|400000|D|2|\r\n");
    EXPECT_EQ(Run("open ruta.itn\ndrag 0,2 4\ndrag 0 1\ndrag 3 0 copy\ndrag 1 9\ndump\nstate\n"),
              "dialog: Abrir\n"
              "error: no gap before row 9\n"
              "0\tC\t3.00000\t3.00000\t3\t1\t\t*\n"
              "1\tB\t2.00000\t2.00000\t3\t2\t157.4  km\t-\n"
              "2\tD\t4.00000\t4.00000\t2\t3\t314.6  km\t-\n"
              "3\tA\t1.00000\t1.00000\t2\t4\t\t-\n"
              "4\tC\t3.00000\t3.00000\t2\t5\t314.8  km\t-\n"
              // The base point went with A.
              "modified=1 title=ruta* - Wayloom baseRow=3 baseRowInserted=0 undo=1 redo=0 rows=5\n");
}

}  // namespace
}  // namespace wayloom

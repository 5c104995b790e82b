// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/main_area.h"

#include <QMouseEvent>
#include <QPainter>

#include "base/string_table.h"
#include "ui/qt_text.h"
#include "ui/theme_colours.h"

namespace wayloom {

MainArea::MainArea(QWidget* header, QWidget* table, QWidget* parent)
    : QWidget(parent), header_(header), table_(table), mapPane_(new QWidget(this)) {
    setObjectName(QStringLiteral("MainArea"));
    header_->setParent(this);
    table_->setParent(this);
    mapPane_->setObjectName(QStringLiteral("IEPane"));
    mapPane_->setAutoFillBackground(true);
    mapPane_->hide();
    setMouseTracking(true);
    hoverTimer_.setInterval(250);
    connect(&hoverTimer_, &QTimer::timeout, this, &MainArea::onHoverTimer);
}

void MainArea::setToolbar(QWidget* toolbar) {
    toolbar_ = toolbar;
    // A null toolbar is allowed; the full layout measures its height again.
    if (toolbar_) toolbar_->setParent(this);
    layoutChildren(true);
}

void MainArea::setHeaderHeight(int height) {
    headerHeight_ = height;
    layoutChildren(false);
}

void MainArea::layoutChildren(bool full) {
    // Nothing is placed while the window is minimised.
    if (window()->isMinimized()) return;
    if (full) {
        toolbarHeight_ = 0;
        if (toolbar_ && !toolbar_->isHidden()) {
            const int hinted = toolbar_->hasHeightForWidth() ? toolbar_->heightForWidth(width())
                                                              : toolbar_->sizeHint().height();
            // ToolbarTop is -2, so a hinted 28 becomes 30: the toolbar, raised two pixels, still
            // reaches as far down as its hint.
            toolbarHeight_ = hinted - ToolbarTop;
        }
    }
    MainLayoutInput input;
    input.clientWidth = width();
    input.clientHeight = height();
    input.toolbarHeight = toolbarHeight_;
    input.headerHeight = headerHeight_;
    input.mapShown = mapPaneShown();
    input.mapPaneWidth = mapPaneWidth();
    geometry_ = LayoutMainWindow(input);
    if (toolbar_ && !toolbar_->isHidden()) toolbar_->setGeometry(geometry_.toolbar);
    header_->setGeometry(geometry_.header);
    table_->setGeometry(geometry_.table);
    if (input.mapShown) mapPane_->setGeometry(geometry_.mapPane);
    update();
}

void MainArea::showMapPane(int width) {
    // Placing the pane from the right edge first lets mapPaneWidth read its width back in the
    // layout that follows.
    mapPane_->setGeometry(this->width() - width, 0, width, height());
    mapPlaced_ = true;
    mapPane_->show();
    layoutChildren(false);
}

void MainArea::hideMapPane() {
    mapPane_->hide();
    // Hover and drag end with the pane, so the band is not left highlighted.
    hover_ = dragging_ = false;
    hoverTimer_.stop();
    layoutChildren(false);
}

bool MainArea::mapPaneShown() const { return !mapPane_->isHidden(); }

// This is zero until the pane is first shown. Afterwards the pane's last left edge stays, so its
// width is kept while it is hidden.
int MainArea::mapPaneWidth() const { return mapPlaced_ ? width() - mapPane_->x() : 0; }

void MainArea::dragSplitterTo(int mouseX) {
    const int left = DraggedMapPaneLeft(mouseX, width());
    // An unchanged edge skips the move and the relayout.
    if (left == mapPane_->x()) return;
    mapPane_->move(left, mapPane_->y());
    mapPane_->resize(width() - left, mapPane_->height());
    layoutChildren(false);
}

// The map pane keeps its left edge, so it takes up what the window gains or loses, within its limits.
void MainArea::resizeEvent(QResizeEvent*) { layoutChildren(true); }

bool MainArea::inSplitter(const QPoint& point) const {
    return mapPaneShown() && geometry_.splitter.contains(point);
}

void MainArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A dark theme's lines are shades of its window colour, as the toolbar's band is.
    const bool dark = IsDarkPalette(palette());
    const QColor window = palette().color(QPalette::Window);
    // The line under the toolbar, and a white line below it up to the splitter band.
    const int y = toolbarHeight_ + ToolbarTop;
    if (toolbarHeight_ > 0) {
        p.setPen(dark ? window.darker(140) : QColor(182, 188, 204));
        p.drawLine(0, y, width() - 1, y);
        p.setPen(dark ? window.lighter(140) : QColor(Qt::white));
        // With the map pane shown, the white line stops at the splitter band's left edge.
        const int end = mapPaneShown() ? mapPane_->x() - SplitterWidth : width();
        p.drawLine(0, y + 1, end - 1, y + 1);
    }
    if (!mapPaneShown()) return;
    const int left = mapPane_->x();
    const int top = geometry_.splitter.top();
    const int bottom = geometry_.splitter.bottom();
    p.setPen(dark ? window.lighter(160) : QColor(127, 157, 185));
    // The band is six pixels wide: outlines at left - 6 and left - 1 with a four-pixel fill
    // between them, yellow while hovered or dragged.
    p.drawLine(left - 1, top, left - 1, bottom);
    p.drawLine(left - 6, top, left - 6, bottom);
    p.fillRect(QRect(QPoint(left - 5, top), QPoint(left - 2, bottom)),
               splitterHighlighted() ? QColor(240, 240, 96) : dark ? window.lighter(125) : QColor(196, 218, 250));
}

void MainArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // During a drag the pane follows the pointer even outside the band.
    if (dragging_) {
        setCursor(Qt::SplitHCursor);
        dragSplitterTo(point.x());
        return;
    }
    if (inSplitter(point)) {
        setCursor(Qt::SplitHCursor);
        if (!hover_) {
            hover_ = true;
            update();
        }
        // Each move inside the band restarts the timer, so the hover check runs 250 ms after the
        // last such move.
        hoverTimer_.start();
        // The hint is shown only when the callback is set and no cell is being edited; an unset
        // editing callback counts as not editing.
        if (!(editing && editing()) && showStatus) showStatus(ToQString(Text(TextId::SplitterHint)));
    } else {
        unsetCursor();
    }
}

void MainArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !inSplitter(event->position().toPoint())) return;
    // The hover timer is stopped for the drag; release starts it again.
    hoverTimer_.stop();
    dragging_ = true;
    update();
}

void MainArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    hoverTimer_.start();
    if (requestStatusReset) requestStatusReset();
    update();
}

void MainArea::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && inSplitter(event->position().toPoint()) && closeMapPane) closeMapPane();
}

void MainArea::leaveEvent(QEvent*) {
    if (!dragging_) unsetCursor();
}

void MainArea::onHoverTimer() {
    // The pointer's position is read here rather than taken from an event. Once it is outside the
    // band and no drag runs, the timer stops, the highlight goes and a status reset is requested.
    if (!inSplitter(mapFromGlobal(QCursor::pos())) && !dragging_) {
        hoverTimer_.stop();
        hover_ = false;
        update();
        if (requestStatusReset) requestStatusReset();
    }
    // afterTimer runs on every tick, whether or not the hover ended.
    if (afterTimer) afterTimer();
}

}  // namespace wayloom

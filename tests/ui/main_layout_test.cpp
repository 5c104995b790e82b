// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/main_layout.h"

#include <gtest/gtest.h>

namespace wayloom {
namespace {

TEST(MainLayout, SplitterLimits) {
    // Dragged to x = 0 the map pane's left edge stays at 100; past the right edge 100 pixels remain.
    EXPECT_EQ(DraggedMapPaneLeft(0, 800), 100);
    // In the middle range the pane's left edge lands 3 pixels right of the drag point.
    EXPECT_EQ(DraggedMapPaneLeft(400, 800), 403);
    EXPECT_EQ(DraggedMapPaneLeft(900, 800), 700);
    // The width is held between 100 and the client width less 100: 50 rises to 100, 750 falls to
    // 700, and 300 stays.
    EXPECT_EQ(ClampMapPaneWidth(50, 800), 100);
    EXPECT_EQ(ClampMapPaneWidth(750, 800), 700);
    EXPECT_EQ(ClampMapPaneWidth(300, 800), 300);
    // Below 200 pixels of client width the pane keeps 100.
    EXPECT_EQ(ClampMapPaneWidth(300, 150), 100);
    // A zero client width still keeps the 100-pixel minimum.
    EXPECT_EQ(ClampMapPaneWidth(300, 0), 100);
}

TEST(MainLayout, ToolbarHeaderTableAndMapPane) {
    MainLayoutInput input;
    input.clientWidth = 800;
    input.clientHeight = 600;
    input.toolbarHeight = 40;
    input.headerHeight = 22;
    MainLayoutGeometry g = LayoutMainWindow(input);
    // The toolbar starts at y = -2, yet the content top is the full toolbar height.
    EXPECT_EQ(g.toolbar, QRect(0, -2, 800, 40));
    EXPECT_EQ(g.top, 40);
    EXPECT_EQ(g.header, QRect(0, 40, 800, 22));
    // The table fills the rest below the header: 600 - 62 = 538.
    EXPECT_EQ(g.table, QRect(0, 62, 800, 538));
    EXPECT_TRUE(g.mapPane.isEmpty());

    input.mapShown = true;
    input.mapPaneWidth = 300;
    g = LayoutMainWindow(input);
    // The pane is right-aligned at 800 - 300 = 500 and starts one pixel above the top, so its
    // height is 600 - 39 = 561.
    EXPECT_EQ(g.mapPane, QRect(500, 39, 300, 561));
    // The 6-pixel splitter lies just left of the pane, and the table and header shrink to its left
    // edge.
    EXPECT_EQ(g.splitter, QRect(494, 39, 6, 561));
    EXPECT_EQ(g.table.width(), 494);
    EXPECT_EQ(g.header.width(), 494);

    input.toolbarHeight = 0;
    g = LayoutMainWindow(input);
    EXPECT_EQ(g.top, 0);
    // With no toolbar height the toolbar is empty and the header moves up to 0.
    EXPECT_TRUE(g.toolbar.isEmpty());
    EXPECT_EQ(g.header.top(), 0);
}

}  // namespace
}  // namespace wayloom

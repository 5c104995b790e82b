// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/main_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace wayloom {
namespace {

TEST(MainLayout, SplitterLimits) {
    // Dragged to x = 0 the map pane's left edge stays at 100; past the right edge 100 pixels remain.
    EXPECT_EQ(DraggedMapPaneLeft(0, 800), 100);
    EXPECT_EQ(DraggedMapPaneLeft(400, 800), 403);
    EXPECT_EQ(DraggedMapPaneLeft(900, 800), 700);
    EXPECT_EQ(ClampMapPaneWidth(50, 800), 100);
    EXPECT_EQ(ClampMapPaneWidth(750, 800), 700);
    EXPECT_EQ(ClampMapPaneWidth(300, 800), 300);
    // Below 200 pixels of client width the pane keeps 100.
    EXPECT_EQ(ClampMapPaneWidth(300, 150), 100);
    EXPECT_EQ(ClampMapPaneWidth(300, 0), 100);
}

// Whatever is shown, the parts tile the client area: the header right under the toolbar, the table
// under the header down to the status bar, and beside them the splitter and the map pane out to the
// right edge at the width asked for.
TEST(MainLayout, ThePartsTileTheClientArea) {
    for (const int toolbarHeight : {0, 40})
        for (const int statusHeight : {0, 20})
            for (const bool mapShown : {false, true}) {
                MainLayoutInput input;
                input.clientWidth = 800;
                input.clientHeight = 600;
                input.toolbarHeight = toolbarHeight;
                input.statusHeight = statusHeight;
                input.headerHeight = 22;
                input.mapShown = mapShown;
                input.mapPaneWidth = 300;
                const MainLayoutGeometry g = LayoutMainWindow(input);
                SCOPED_TRACE(std::to_string(toolbarHeight) + " " + std::to_string(statusHeight) + " " +
                             std::to_string(mapShown));
                EXPECT_EQ(g.toolbar.isEmpty(), toolbarHeight == 0);
                if (toolbarHeight) EXPECT_EQ(g.toolbar.width(), 800);
                EXPECT_EQ(g.top, toolbarHeight);
                EXPECT_EQ(g.header.top(), g.top);
                EXPECT_EQ(g.header.height(), 22);
                EXPECT_EQ(g.table.top(), g.header.bottom() + 1);
                EXPECT_EQ(g.table.bottom() + 1, 600 - statusHeight);
                EXPECT_EQ(g.header.left(), 0);
                EXPECT_EQ(g.table.left(), 0);
                EXPECT_EQ(g.header.width(), g.table.width());
                EXPECT_EQ(g.mapPane.isEmpty(), !mapShown);
                if (!mapShown) {
                    EXPECT_EQ(g.table.width(), 800);
                    continue;
                }
                EXPECT_EQ(g.splitter.left(), g.table.right() + 1);
                EXPECT_EQ(g.mapPane.left(), g.splitter.right() + 1);
                EXPECT_EQ(g.mapPane.right() + 1, 800);
                EXPECT_EQ(g.mapPane.width(), 300);
                EXPECT_EQ(g.mapPane.bottom() + 1, 600 - statusHeight);
                EXPECT_EQ(g.splitter.top(), g.mapPane.top());
                EXPECT_EQ(g.splitter.height(), g.mapPane.height());
                EXPECT_LE(g.mapPane.top(), g.top);  // the pane starts no lower than the header
            }
}

}  // namespace
}  // namespace wayloom

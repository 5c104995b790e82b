// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/column_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace wayloom {
namespace {

struct MapRecorder : MapPagePort {
    std::vector<int> commands;
    void sendCommand(int command) override { commands.push_back(command); }
};

TEST(ColumnOrder, LatBeforeLngByDefaultAndTheHeaderCommandSwapsThem) {
    Document document;
    MapRecorder map;
    document.attachPorts({.mapPage = &map});
    EXPECT_EQ(ColumnOrder(document.options[Option::LngFirst]),
              (std::array<int, 5>{ColumnOrden, ColumnDistancia, ColumnName, ColumnLat, ColumnLng}));
    ToggleLngFirst(document);
    EXPECT_EQ(ColumnOrder(document.options[Option::LngFirst]),
              (std::array<int, 5>{ColumnOrden, ColumnDistancia, ColumnName, ColumnLng, ColumnLat}));
    ToggleLngFirst(document);
    EXPECT_EQ(map.commands, (std::vector<int>{4, 5}));
}

}  // namespace
}  // namespace wayloom

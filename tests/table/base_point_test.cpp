// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/base_point.h"

#include <gtest/gtest.h>

#include "model/coordinate_text.h"
#include "table/distance_commands.h"
#include "support/rows.h"

namespace wayloom {
namespace {

using test::AddRows;

class BasePointTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddRows(document, {{u"Madrid", u"-3.70380", u"40.41680"},
                          {u"Barcelona", u"2.17446", u"41.38790"},
                          {u"Sin lng", u"", u"41.00000"},
                          {u"Valencia", u"-0.37739", u"39.46975"}});
    }
    std::u16string Distance(int row) { return document.table.text(row, ColumnDistancia); }
    Document document;
};

TEST_F(BasePointTest, FromTheBasePointEveryRowWithCoordinatesHasADistance) {
    document.adjacentDistance = 0;
    SetBaseRow(document, 0);
    EXPECT_EQ(document.baseRow(), 0);
    EXPECT_EQ(document.table.itemData(0), BaseMarker);
    EXPECT_EQ(Distance(0), u"");
    EXPECT_EQ(document.table.itemData(1), 506152);
    EXPECT_EQ(Distance(1), u"506.2  km");
    EXPECT_EQ(document.table.itemData(2), NoDistance);
    EXPECT_EQ(Distance(2), u"");
    // Madrid to Valencia: 302815.39 m by the formula, truncated.
    EXPECT_EQ(document.table.itemData(3), 302815);
    EXPECT_EQ(Distance(3), u"302.8  km");
}

TEST_F(BasePointTest, AdjacentModeSkipsRowZeroTheBaseAndRowsBelowAGap) {
    SetBaseRow(document, 1);
    EXPECT_EQ(DistanceFromBase(document, 0), 506152);  // the distance is known...
    for (int row = 0; row < 4; ++row) EXPECT_EQ(Distance(row), u"") << row;  // ...but no row shows one
}

TEST_F(BasePointTest, AdjacentModeTexts) {
    SetBaseRow(document, 0);
    EXPECT_EQ(Distance(0), u"");  // base row
    EXPECT_EQ(Distance(1), u"506.2  km");
    EXPECT_EQ(Distance(2), u"");  // no longitude
    EXPECT_EQ(Distance(3), u"");  // the row above lacks a coordinate
    // The distance from the base point (what Distancia sorts by) is known in both modes.
    EXPECT_EQ(DistanceFromBase(document, 0), BaseMarker);
    EXPECT_EQ(DistanceFromBase(document, 1), 506152);
    EXPECT_EQ(DistanceFromBase(document, 2), NoDistance);
    EXPECT_EQ(DistanceFromBase(document, 3), 302815);
}

// A long table has its rows' points read and distances computed in parts side by side: every row
// must end as recomputing it alone leaves it, the rows where the parts meet too.
TEST(BasePoint, EveryRowOfALongTableAsRecomputedAlone) {
    Document document;
    for (int i = 0; i < 40000; ++i) {
        const bool gap = i % 997 == 3;  // a row without a longitude now and then
        const double lng = -9 + (i * 7919 % 18000) / 1000.0, lat = 36 + (i * 3571 % 8000) / 1000.0;
        document.table.insert({.row = i,
                               .name = u"P",
                               .lng = gap ? u"" : FormatCoordinate(CoordinateKind::Lng, lng, {}),
                               .lat = FormatCoordinate(CoordinateKind::Lat, lat, {})});
    }
    for (const int adjacent : {1, 0}) {
        document.adjacentDistance = adjacent;
        SetBaseRow(document, 12345);
        std::vector<std::u16string> texts;
        std::vector<std::int32_t> items;
        for (int row = 0; row < document.table.rowCount(); ++row) {
            texts.push_back(document.table.text(row, ColumnDistancia));
            items.push_back(document.table.itemData(row));
        }
        EXPECT_EQ(texts[12345], u"");
        EXPECT_NE(texts[20000], u"");  // where the halves meet
        for (int row = 0; row < document.table.rowCount(); ++row) {
            RecomputeDistances(document, row);
            ASSERT_EQ(document.table.text(row, ColumnDistancia), texts[row]) << row << " " << adjacent;
            ASSERT_EQ(document.table.itemData(row), items[row]) << row << " " << adjacent;
        }
    }
}

TEST_F(BasePointTest, HiddenColumnComputesNothing) {
    document.options.set(Option::ShowDistance, false);
    SetBaseRow(document, 0);
    EXPECT_EQ(document.baseRow(), -1);
    EXPECT_EQ(document.table.itemData(1), NoDistance);
}

TEST_F(BasePointTest, ShowingTheColumnMakesRowZeroTheBaseOnlyWithBothCoordinates) {
    document.options.set(Option::ShowDistance, false);
    ToggleShowDistance(document);
    EXPECT_EQ(document.baseRow(), 0);

    Document other;
    AddRows(other, {{u"Sin lat", u"1.00000", u""}, {u"B", u"2.00000", u"2.00000"}});
    other.options.set(Option::ShowDistance, false);
    ToggleShowDistance(other);
    EXPECT_TRUE(other.showDistance());
    EXPECT_EQ(other.baseRow(), -1);
    EXPECT_EQ(other.table.text(1, ColumnDistancia), u"");
}

TEST_F(BasePointTest, EditOfTheBaseRowMovesTheCachedPoint) {
    document.adjacentDistance = 0;
    SetBaseRow(document, 0);
    document.table.setText(0, ColumnLng, u"2.17446");
    document.table.setText(0, ColumnLat, u"41.38790");
    UpdateDistancesAfterEdit(document, 0);
    EXPECT_EQ(document.table.itemData(1), 0);
    EXPECT_EQ(Distance(1), u"0    m");
}

TEST_F(BasePointTest, ComputeDistanceNeedsBothCoordinatesOnBothRows) {
    EXPECT_EQ(ComputeDistance(document, 0, 1), 506152);
    EXPECT_EQ(ComputeDistance(document, 0, 2), NoDistance);
}

TEST_F(BasePointTest, ImperialUnitsRewriteEveryText) {
    document.adjacentDistance = 0;
    SetBaseRow(document, 0);
    ToggleMetricUnit(document);
    EXPECT_EQ(Distance(1), u"314.5  mi");
}

TEST_F(BasePointTest, DmsDisplayIsReadBack) {
    document.options.set(Option::DmsFormat, true);
    document.options.set(Option::CompassDirection, true);
    document.table.setText(0, ColumnLng, u"W 3° 42' 13.68\"");
    document.table.setText(0, ColumnLat, u"N 40° 25' 00.48\"");
    document.table.setText(1, ColumnLng, u"E 2° 10' 28.06\"");
    document.table.setText(1, ColumnLat, u"N 41° 23' 16.44\"");
    document.adjacentDistance = 0;
    SetBaseRow(document, 0);
    EXPECT_EQ(Distance(1), u"506.2  km");
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/sort_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/name_collation.h"
#include "table/base_point.h"
#include "support/rows.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Names;

class SortTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddRows(document, {{u"b", u"2.00000", u"1.00000"},
                          {u"sin lng", u"", u"1.00000"},
                          {u"a", u"-1.00000", u"1.00000"},
                          {u"c", u"10.00000", u"1.00000"}});
    }
    Document document;
};

TEST_F(SortTest, EmptyCoordinatesFirstAscendingLastDescending) {
    SortRows(document, ColumnLng, true);
    EXPECT_EQ(Names(document.table), u"sin lng,a,b,c");
    SortRows(document, ColumnLng, false);
    EXPECT_EQ(Names(document.table), u"c,b,a,sin lng");
    EXPECT_EQ(document.table.text(0, ColumnOrden), u"1");
    EXPECT_EQ(document.table.text(3, ColumnOrden), u"");
}

// Distancia sorts by the distance from the base point, also while the column shows the distances
// between adjacent rows.
TEST(SortRows, DistanceOrderPutsTheBaseFirstAndUnknownLast) {
    for (const int adjacent : {0, 1}) {
        Document document;
        AddRows(document, {{u"b", u"2.00000", u"1.00000"},
                           {u"sin lng", u"", u"1.00000"},
                           {u"c", u"10.00000", u"1.00000"},
                           {u"a", u"-1.00000", u"1.00000"},
                           {u"d", u"3.00000", u"1.00000"}});
        document.adjacentDistance = adjacent;
        SetBaseRow(document, 3);
        SortRows(document, ColumnDistancia, true);
        EXPECT_EQ(Names(document.table), u"a,b,d,c,sin lng") << adjacent;
        EXPECT_EQ(document.baseRow(), 0);
        SortRows(document, ColumnDistancia, false);
        EXPECT_EQ(Names(document.table), u"sin lng,c,d,b,a") << adjacent;
        EXPECT_EQ(document.baseRow(), 4);
        // The shown distances follow the new order.
        EXPECT_EQ(document.table.text(2, ColumnDistancia), adjacent ? u"779.1  km" : u"445.2  km");
    }
}

TEST_F(SortTest, AutomaticBaseEntryStaysFirst) {
    document.table.insert({.row = 0, .name = u"zz base", .lng = u"0.00000", .lat = u"0.00000", .mark = 2});
    document.setBaseRowInserted(true);
    SortRows(document, ColumnName, true);
    EXPECT_EQ(Names(document.table), u"zz base,a,b,c,sin lng");
    SortRows(document, ColumnName, false);
    EXPECT_EQ(Names(document.table), u"zz base,sin lng,c,b,a");
}

// The sort compares precomputed keys; its order must be that of CompareNames on the names, stable
// for names that compare equal: duplicates, names alike but for case or leading zeros, long common
// beginnings, names other than Latin-1.
TEST(SortRows, NameOrderIsThatOfCompareNamesAndStable) {
    const std::u16string pool[] = {u"Punto 10", u"punto 10", u"Punto 010", u"Punto 9", u"Punto 9b", u"Punto",
                                   u"Gasolinera Repsol Avenida 12", u"Gasolinera Repsol Avenida 2",
                                   u"Gasolinera Repsol Avenida de", u"GASOLINERA REPSOL AVENIDA 2", u"\u00c1vila",
                                   u"avila", u"\u00d1and\u00fa", u"nandu", u"\u0436", u"", u"a-", u"a1", u"a:"};
    std::mt19937 random(7);
    std::vector<std::u16string> names;
    Document document;
    for (int i = 0; i < 300; ++i) {
        names.push_back(pool[random() % std::size(pool)]);
        // The Lng text tells the rows apart once sorted.
        AddRows(document, {{names.back(), std::u16string(1, static_cast<char16_t>(u'\u0100' + i)), u""}});
    }
    const NameCollator collator;
    for (const bool ascending : {true, false}) {
        // Each sort starts from the order the previous one left.
        std::vector<int> expected(names.size());
        for (int row = 0; row < document.table.rowCount(); ++row)
            expected[row] = document.table.text(row, ColumnLng)[0] - u'\u0100';
        std::stable_sort(expected.begin(), expected.end(), [&](int p, int q) {
            const int order = CompareNames(names[p], names[q], collator);
            return ascending ? order < 0 : order > 0;
        });
        SortRows(document, ColumnName, ascending);
        for (int row = 0; row < document.table.rowCount(); ++row)
            ASSERT_EQ(document.table.text(row, ColumnLng)[0] - u'\u0100', expected[row]) << row;
    }
}

}  // namespace
}  // namespace wayloom

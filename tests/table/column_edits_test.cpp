// SPDX-License-Identifier: GPL-3.0-or-later
// Merging into names, clearing column data, removing address suffixes, nudging coordinates.
#include "table/column_edits.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"

#include "support/rows.h"
#include "table/base_point.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::AddRows;
using test::Contents;
using test::Names;

std::u16string Name(int i) { return u"P" + NumberText(i); }

TEST(MergeNames, SerialWidthComesFromTheStartAndTheTargetRows) {
    const struct {
        const char16_t* start;
        int rows;
        int selected;  // 0: none, so every row
        const char16_t* first;
        const char16_t* last;
    } cases[] = {
        {u"01", 150, 0, u"001P0", u"150P149"},
        {u"1", 150, 0, u"1P0", u"150P149"},
        {u"01", 150, 12, u"01P0", u"12P11"},
        {u"5", 3, 0, u"5P0", u"7P2"},
        {u" 0098 ", 3, 0, u"098P0", u"100P2"},
    };
    for (const auto& c : cases) {
        Document document;
        for (int i = 0; i < c.rows; ++i) AddRow(document, {Name(i), u"", u"", MarkDestination, i < c.selected});
        MergeNames(document, {MergePart::Serial, MergePart::Name, c.start});
        const int last = c.selected ? c.selected - 1 : c.rows - 1;
        EXPECT_EQ(document.table.text(0, ColumnName), c.first) << ToUtf8(c.start);
        EXPECT_EQ(document.table.text(last, ColumnName), c.last) << ToUtf8(c.start);
        if (c.selected) {
            EXPECT_EQ(document.table.text(c.selected, ColumnName), Name(c.selected));  // unselected: as it was
        }
    }
}

TEST(MergeNames, JoinsWithoutSeparatorSkipsTheBaseEntryAndUndoes) {
    Document document;
    AddRows(document, {{u"Base", u"0.00000", u"0.00000"}, {u"Madrid"}, {u"Toledo"}});
    document.setBaseRowInserted(true);
    MergeNames(document, {MergePart::Name, MergePart::Text, u"@Centro|x"});
    EXPECT_EQ(Names(document.table), u"Base,Madrid@Centro x,Toledo@Centro x");
    EXPECT_EQ(document.modified(), 1);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"Base,Madrid,Toledo");
    // Invalid choices change nothing.
    for (const MergeChoice& invalid : {MergeChoice{MergePart::Name, MergePart::Name, u"x"},
                                       MergeChoice{MergePart::Text, MergePart::Serial, u"1"},
                                       MergeChoice{MergePart::Serial, MergePart::Name, u"1a"},
                                       MergeChoice{MergePart::Text, MergePart::Name, u"  "}}) {
        EXPECT_FALSE(IsValidMerge(invalid));
        MergeNames(document, invalid);
    }
    EXPECT_EQ(Names(document.table), u"Base,Madrid,Toledo");
}

TEST(ClearColumnData, NumbersComeOffNamesThatAreNotNumbersAlone) {
    const struct {
        const char16_t* name;
        bool leading;
        bool trailing;
        const char16_t* result;
    } cases[] = {
        {u"12 Madrid", true, false, u"Madrid"},   {u"12. Madrid", true, false, u". Madrid"},
        {u"007", true, true, u"007"},             {u"Madrid 12", false, true, u"Madrid"},
        {u"Madrid-2", false, true, u"Madrid-"},   {u"3 Madrid 4", true, true, u"Madrid"},
        {u"Madrid 12", true, false, u"Madrid 12"}, {u"1 2", true, false, u"2"},
    };
    for (const auto& c : cases) {
        Document document;
        AddRows(document, {{c.name, u"1.00000", u"2.00000"}});
        ClearColumnData(document, {.leadingNumber = c.leading, .trailingNumber = c.trailing});
        EXPECT_EQ(document.table.text(0, ColumnName), c.result) << ToUtf8(c.name);
        EXPECT_EQ(document.table.text(0, ColumnLng), u"1.00000");
    }
}

TEST(ClearColumnData, CoordinatesOfTheTargetRowsGoAndUndoBringsThemBack) {
    Document document;
    AddRows(document, {{u"A", u"1.00000", u"1.00000", MarkDestination, true},
                       {u"B", u"2.00000", u"2.00000"},
                       {u"C", u"3.00000", u"3.00000", MarkDestination, true}});
    const std::u16string before = Contents(document.table);
    ClearColumnData(document, {.lng = true});
    EXPECT_EQ(Contents(document.table), u"A||1.00000|2,B|2.00000|2.00000|2,C||3.00000|2");
    EXPECT_EQ(document.table.text(1, ColumnOrden), u"1");
    Undo(document);
    EXPECT_EQ(Contents(document.table), before);
    EXPECT_EQ(document.table.text(0, ColumnOrden), u"1");
    EXPECT_EQ(document.modified(), 0);
}

TEST(ClearCoordinateColumn, EmptiesTheColumnBesideTheAutomaticBaseEntry) {
    Document document;
    AddRows(document, {{u"Base", u"0.00000", u"0.00000"}, {u"A", u"1.00000", u"1.00000"}, {u"B", u"", u"2.00000"}});
    document.setBaseRowInserted(true);
    SetBaseRow(document, 0);
    document.currentColumn = ColumnLat;
    ClearCoordinateColumn(document);
    EXPECT_EQ(Contents(document.table), u"Base|0.00000|0.00000|2,A|1.00000||2,B|||2");
    EXPECT_EQ(document.baseRow(), 0);
    EXPECT_EQ(document.table.text(1, ColumnOrden), u"");
    Undo(document);
    EXPECT_EQ(document.table.text(2, ColumnLat), u"2.00000");
}

TEST(RemoveAddressSuffixes, CutsAtTheLastAtSignButNotAtTheFirstCharacter) {
    Document document;
    AddRows(document, {{u"Casa @ Calle Mayor 1"}, {u"a@b@c"}, {u"@solo"}, {u"Sin arroba"}});
    RemoveAddressSuffixes(document);
    EXPECT_EQ(Names(document.table), u"Casa,a@b,@solo,Sin arroba");
    Undo(document);
    EXPECT_EQ(Names(document.table), u"Casa @ Calle Mayor 1,a@b@c,@solo,Sin arroba");
}

TEST(CorrectCoordinates, MovesByTheOffsetAndStaysInRange) {
    const struct {
        const char16_t* lng;
        const char16_t* lat;
        int offset;
        const char16_t* newLng;
        const char16_t* newLat;
    } cases[] = {
        {u"-180.00000", u"-90.00000", -2, u"-180.00000", u"-90.00000"},
        {u"-180.00000", u"90.00000", 2, u"-179.99998", u"90.00000"},
        {u"180.00000", u"89.99999", 2, u"180.00000", u"90.00000"},
        {u"1.00000", u"-0.00001", 1, u"1.00001", u"0.00000"},
    };
    for (const auto& c : cases) {
        Document document;
        AddRows(document, {{u"A", c.lng, c.lat}, {u"Sin", u"", u"1.00000"}});
        CorrectCoordinates(document, [&] { return c.offset; });
        EXPECT_EQ(document.table.text(0, ColumnLng), c.newLng) << ToUtf8(c.lng) << c.offset;
        EXPECT_EQ(document.table.text(0, ColumnLat), c.newLat) << ToUtf8(c.lat) << c.offset;
        EXPECT_EQ(document.table.text(1, ColumnLat), u"1.00000");  // a row lacking a coordinate is left alone
    }
}

TEST(CorrectCoordinates, OnlySelectedRowsWhenThereAreAndUndoRestores) {
    Document document;
    AddRows(document, {{u"A", u"1.00000", u"1.00000"}, {u"B", u"2.00000", u"2.00000", MarkDestination, true}});
    const std::u16string before = Contents(document.table);
    CorrectCoordinates(document, [] { return -1; });
    EXPECT_EQ(Contents(document.table), u"A|1.00000|1.00000|2,B|1.99999|1.99999|2");
    Undo(document);
    EXPECT_EQ(Contents(document.table), before);
    for (int i = 0; i < 1000; ++i) {
        const int offset = RandomCoordinateOffset();
        ASSERT_GE(offset, -2);
        ASSERT_LE(offset, 2);
    }
}

}  // namespace
}  // namespace wayloom

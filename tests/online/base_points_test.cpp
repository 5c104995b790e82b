// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/base_points.h"

#include <gtest/gtest.h>

#include <map>

#include "base/string_table.h"
#include "support/rows.h"
#include "table/distance_commands.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

using test::AddRows;
using test::Contents;
using test::Names;

TEST(BasePlaceText, StoredFormTurnsIntoTheDisplayStyleAndBack) {
    struct Case {
        CoordinateDisplay display;
        std::u16string stored;
        BasePlace shown;
    };
    const Case cases[] = {
        {{false, false}, u"Casa>-3.70379>40.41678", {u"Casa", u"-3.70379", u"40.41678"}},
        {{false, true}, u"Casa>-3.70379>40.41678", {u"Casa", u"W 3.70379", u"N 40.41678"}},
        {{true, false}, u"Casa>-3.50000>40.25000", {u"Casa", u"-3º30'00.0\"", u"40º15'00.0\""}},
        {{false, false}, u"Sin coordenadas", {u"Sin coordenadas", u"", u""}},
    };
    for (const Case& c : cases) {
        const BasePlace place = ParseBasePlace(c.stored, c.display);
        EXPECT_EQ(place.name, c.shown.name);
        EXPECT_EQ(place.lng.empty(), c.shown.lng.empty());
        if (!c.shown.lng.empty() && !c.display.dms) {
            EXPECT_EQ(place, c.shown);
        }
        if (c.stored.find(u'>') != std::u16string::npos) {
            EXPECT_EQ(FormatBasePlace(place, c.display), c.stored);
        }
    }
}

struct BaseFixture : ::testing::Test {
    Document document;
    BaseFixture() { document.options.set(Option::ShowDistance, true); }
};

TEST_F(BaseFixture, FixingTwiceReplacesRowZeroAndNeverMarksTheFileModified) {
    AddRows(document, {{u"A", u"1", u"1", MarkDestinationVisited}, {u"B", u"2", u"2"}});
    FixBasePlace(document, {u"Casa", u"5", u"5"});
    FixBasePlace(document, {u"Oficina", u"6", u"6"});
    EXPECT_EQ(Contents(document.table), u"Oficina|6|6|3,A|1|1|3,B|2|2|2");
    EXPECT_TRUE(document.baseRowInserted());
    EXPECT_EQ(document.baseRow(), 0);
    EXPECT_EQ(document.table.selectedCount(), 1);
    EXPECT_EQ(document.table.focusedRow(), 0);
    EXPECT_EQ(document.modified(), 0);

    Undo(document);
    EXPECT_EQ(Names(document.table), u"Casa,A,B");
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A,B");
    EXPECT_FALSE(document.baseRowInserted());
    Redo(document);
    EXPECT_EQ(Names(document.table), u"Casa,A,B");
    EXPECT_TRUE(document.baseRowInserted());
}

TEST_F(BaseFixture, ChoosingAnotherBaseRemovesTheInsertedOne) {
    AddRows(document, {{u"A", u"1", u"1"}, {u"B", u"2", u"2"}, {u"C", u"3", u"3"}, {u"D", u"4", u"4"}, {u"E", u"5", u"5"}});
    FixBasePlace(document, {u"Casa", u"5", u"5"});
    test::SelectOnly(document.table, 5);
    ChooseBaseRow(document);
    EXPECT_EQ(Names(document.table), u"A,B,C,D,E");
    EXPECT_FALSE(document.baseRowInserted());
    EXPECT_EQ(document.baseRow(), 4);
}

TEST_F(BaseFixture, AutomaticInsertionTakesTheNearestStoredPlaceAtOrBelowTheChosenOne) {
    struct Case {
        int chosen;
        std::map<int, std::u16string> stored;
        std::u16string names;
        std::optional<int> used;
    };
    const Case cases[] = {
        {2, {{1, u"Uno>1>1"}, {2, u"Dos>2>2"}}, u"Dos,A", 1},  // "Insert List" 3, keys 1 and 2
        {0, {{1, u"Uno>1>1"}}, u"Uno,A", std::nullopt},
        {1, {{1, u"Uno>1>1"}, {2, u">2>2"}}, u"A", std::nullopt},  // no name: nothing
        {4, {}, u"A", std::nullopt},
        {0, {{1, u" Mi|casa >1>1"}}, u"Mi casa,A", std::nullopt},  // cleaned as a typed name
    };
    for (const Case& c : cases) {
        Document opened;
        opened.options.set(Option::ShowDistance, true);
        AddRows(opened, {{u"A", u"9", u"9", MarkWaypointVisited}});
        const std::optional<int> used = InsertStoredBasePoint(opened, c.chosen, [&](int number) -> std::optional<std::u16string> {
            const auto it = c.stored.find(number);
            if (it == c.stored.end()) return std::nullopt;
            return it->second;
        });
        EXPECT_EQ(Names(opened.table), c.names) << c.chosen;
        EXPECT_EQ(used, c.used) << c.chosen;
        EXPECT_EQ(opened.baseRowInserted(), c.names != u"A");
        if (opened.baseRowInserted()) {
            EXPECT_EQ(opened.table.mark(0), MarkDestinationVisited);
        }
    }
}

TEST_F(BaseFixture, AddingTakesAtMostTheRoomLeftAndUpdatesPlacesOfTheSameName) {
    for (int i = 0; i < 120; ++i) {
        // Every tenth row has no coordinates.
        const std::u16string coordinate = i % 10 == 9 ? u"" : u"1";
        test::AddRow(document, {u"P" + NumberText(i), coordinate, u"2", MarkDestination, true});
    }
    BasePlaceList list;
    EXPECT_EQ(AddSelectedRows(list, document), 0);
    EXPECT_EQ(list.places.size(), 90u);  // the 100 first selected, less those without coordinates
    EXPECT_EQ(list.places.back().name, u"P98");

    BasePlaceList named{{{u"X", u"0", u"0"}, {u"P1", u"0", u"0"}}, 0, false};
    document.table.selectAll(false);
    document.table.setSelected(1, true);
    EXPECT_EQ(AddSelectedRows(named, document), 1);
    EXPECT_EQ(named.places.size(), 2u);
    EXPECT_EQ(named.places[1], (BasePlace{u"P1", u"1", u"2"}));
    EXPECT_TRUE(named.changed);
}

TEST(BasePlaceListEdits, TheChosenIndexFollowsItsPlace) {
    const auto places = [] {
        return BasePlaceList{{{u"A"}, {u"B"}, {u"C"}, {u"D"}}, 2, false};
    };
    BasePlaceList moved = places();
    EXPECT_EQ(MovePlace(moved, 2, -1), 1);
    EXPECT_EQ(moved.chosen, 1);
    EXPECT_EQ(MovePlace(moved, 0, 1), 1);
    EXPECT_EQ(moved.chosen, 0);
    EXPECT_EQ(MovePlace(moved, 3, 1), 3);  // the last one stays

    BasePlaceList before = places();
    EXPECT_EQ(DeletePlaces(before, {0, 1}), 0);
    EXPECT_EQ(before.chosen, 0);
    EXPECT_EQ(before.places.front().name, u"C");

    BasePlaceList chosenGone = places();
    EXPECT_EQ(DeletePlaces(chosenGone, {2, 3}), 1);  // the last left is selected
    EXPECT_EQ(chosenGone.chosen, 0);

    BasePlaceList cleared = places();
    ClearPlaces(cleared);
    EXPECT_TRUE(cleared.places.empty());
    EXPECT_EQ(cleared.chosen, 0);
    EXPECT_TRUE(cleared.changed);
}

TEST_F(BaseFixture, ExportingAppendsEveryPlaceAsOneStep) {
    AddRows(document, {{u"A", u"1", u"1", MarkWaypoint, true}});
    ExportPlaces(document, {{u"Casa", u"5", u"5"}, {u"Sin"}});
    EXPECT_EQ(Contents(document.table), u"A|1|1|0,Casa|5|5|2,Sin|||2");
    EXPECT_EQ(document.table.selectedCount(), 0);
    EXPECT_EQ(document.modified(), 1);
    Undo(document);
    EXPECT_EQ(Names(document.table), u"A");
}

}  // namespace
}  // namespace wayloom

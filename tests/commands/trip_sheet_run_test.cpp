// SPDX-License-Identifier: GPL-3.0-or-later
// The trip sheet's figures without a window: the legs asked of a scripted routing host through the
// session's cache, as the sheet's window asks for them after every change of the itinerary.
#include "commands/trip_sheet_run.h"

#include <gtest/gtest.h>

#include "commands/command_registry.h"
#include "commands/online_runs.h"
#include "support/scripted_router.h"
#include "support/rows.h"
#include "support/scripted_ui.h"
#include "table/edit_step.h"
#include "table/move_row.h"
#include "table/undo_replay.h"

namespace wayloom {
namespace {

// Every route request answered with 1000 m and 60 s a leg; the coordinate lists asked are kept.
class ShownSheet final : public TripSheetPort {
public:
    int shown = 0;
    void show() override { ++shown; }
};

struct TripSheetRunTest : testing::Test {
    CommandSession session;
    CommandEnv env{session};
    test::ScriptedUi ui;
    test::ScriptedRouter router{1000, 60};
    ShownSheet sheet;
    TripSheetRunTest() {
        session.document.attachPorts({.ui = &ui});
        session.online.services.routeOsrm = "http://osrm.test/";
        env.online = &router;
        env.tripSheet = &sheet;
        test::AddRows(session.document, {{u"A", u"-3.00000", u"40.00000"},
                                         {u"B", u"-3.00000", u"40.10000", MarkWaypoint},
                                         {u"C", u"-3.00000", u"40.20000"},
                                         {u"D", u"-3.00000", u"40.30000"},
                                         {u"E", u"-3.00000", u"40.40000"}});
    }
    RouteLegs ask() { return AskTripLegs(env, TripStops(session.document)); }
};

TEST_F(TripSheetRunTest, TheCommandOpensTheSheetThroughItsPort) {
    CommandRegistry registry;
    EXPECT_EQ(registry.run(CommandId::TripSheet, env), RunResult::Ran);
    EXPECT_EQ(sheet.shown, 1);
}

TEST_F(TripSheetRunTest, AnEditAsksOnlyTheLegsWhoseEndsChanged) {
    RouteLegs legs = ask();
    ASSERT_EQ(router.asked.size(), 1u);  // the whole itinerary in one request
    EXPECT_EQ(legs.legs.size(), 4u);
    EXPECT_EQ(ui.progressBegun, 1);
    EXPECT_EQ(ui.progressEnded, 1);

    // C moved: B-C and C-D are new, A-B and D-E are known.
    {
        EditStep step(session.document);
        SetCellText(session.document, 2, ColumnLat, u"40.25000");
    }
    legs = ask();
    ASSERT_EQ(router.asked.size(), 2u);
    EXPECT_EQ(router.asked[1], "-3.00000,40.10000;-3.00000,40.25000;-3.00000,40.30000");
    for (const auto& leg : legs.legs) EXPECT_TRUE(leg);

    // Undone: every leg is known again, nothing is asked and no progress is shown.
    UndoCommand(session.document);
    legs = ask();
    EXPECT_EQ(router.asked.size(), 2u);
    EXPECT_EQ(ui.progressBegun, 2);

    // E moved up above D: C-E, E-D and D's old successor gone; only the two new pairs are asked.
    test::SelectOnly(session.document.table, 4);
    MoveRow(session.document, true);
    legs = ask();
    ASSERT_EQ(router.asked.size(), 3u);
    EXPECT_EQ(router.asked[2], "-3.00000,40.20000;-3.00000,40.40000;-3.00000,40.30000");
}

TEST_F(TripSheetRunTest, WithoutAnAnswerTheLegsStayUnknownAndAreAskedAgainLater) {
    router.answering = false;
    RouteLegs legs = ask();
    EXPECT_EQ(legs.failure, TextId::RouteNoConnectionOsrm);
    for (const auto& leg : legs.legs) EXPECT_FALSE(leg);
    router.answering = true;
    legs = ask();
    EXPECT_EQ(router.asked.size(), 2u);
    EXPECT_FALSE(legs.failure);
}

TEST_F(TripSheetRunTest, TheStopsAreTheEntriesInTableOrder) {
    SetCellText(session.document, 1, ColumnLng, u"");
    const std::vector<TripStop> stops = TripStops(session.document);
    ASSERT_EQ(stops.size(), 5u);
    EXPECT_EQ(stops[0].name, u"A");
    EXPECT_TRUE(stops[0].destination);
    EXPECT_FALSE(stops[1].destination);
    EXPECT_FALSE(stops[1].point);
    EXPECT_DOUBLE_EQ(stops[4].point->lat, 40.4);
    EXPECT_DOUBLE_EQ(stops[4].point->lng, -3.0);
}

}  // namespace
}  // namespace wayloom

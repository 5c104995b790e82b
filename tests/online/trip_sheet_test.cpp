// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/trip_sheet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/text_codec.h"

namespace wayloom {
namespace {

TripStop Stop(const char16_t* name, double lat, bool destination, std::optional<int> stopMinutes = std::nullopt) {
    return {name, RoutePoint{lat, -3.0}, destination, stopMinutes};
}

ClockTime At(const char* text) { return *ParseClockTime(text); }

std::vector<std::string> Cells(const TripSheet& sheet, std::size_t leg) {
    std::vector<std::string> cells;
    for (const std::u16string& cell : TripLegCells(sheet, leg)) cells.push_back(ToUtf8(cell));
    return cells;
}

TEST(TripSheetTest, DepartureTimesAreReadOnlyInTheirOneForm) {
    EXPECT_EQ(ParseClockTime("2028-02-29 23:59"), (ClockTime{2028, 2, 29, 23, 59}));
    for (const char* refused : {"2026-02-29 10:00", "2026-06-15 24:00", "2026-06-15 10:60", "2026-06-15 9:00",
                                "2026-06-15T10:00", "2026-6-15 10:00", "", "2026-06-15 10:00 "})
        EXPECT_FALSE(ParseClockTime(refused)) << refused;
    const ClockTime time{2026, 12, 31, 23, 45};
    EXPECT_EQ(ClockAt(SecondsOf(time)), time);
    EXPECT_EQ(ClockAt(SecondsOf(time) + 20 * 60), (ClockTime{2027, 1, 1, 0, 5}));
}

TEST(TripSheetTest, StopsFollowTheMarkUnlessTheRowHasItsOwn) {
    const std::vector<TripStop> stops = {Stop(u"A", 40.0, true), Stop(u"B", 40.1, false), Stop(u"C", 40.2, true, 30),
                                         Stop(u"D", 40.3, true), Stop(u"E", 40.4, true)};
    const std::vector<std::optional<LegFigures>> road(4, LegFigures{50000, 3600});
    const TripSheet sheet = ComputeTripSheet(stops, road, {.departure = At("2026-06-15 08:00")});
    ASSERT_EQ(sheet.legs.size(), 4u);
    // from, to, distance, time, total distance, total time, arrival, stop, departure, source
    EXPECT_EQ(Cells(sheet, 0), (std::vector<std::string>{"A", "B", "50.0", "1:00", "50.0", "1:00", "09:00", "0", "09:00", "carretera"}));
    EXPECT_EQ(Cells(sheet, 1), (std::vector<std::string>{"B", "C", "50.0", "1:00", "100.0", "2:00", "10:00", "30", "10:30", "carretera"}));
    EXPECT_EQ(Cells(sheet, 2), (std::vector<std::string>{"C", "D", "50.0", "1:00", "150.0", "3:00", "11:30", "15", "11:45", "carretera"}));
    // The last entry is where the trip ends: no stop, no departure.
    EXPECT_EQ(Cells(sheet, 3), (std::vector<std::string>{"D", "E", "50.0", "1:00", "200.0", "4:00", "12:45", "", "", "carretera"}));
    EXPECT_EQ(sheet.drivingSeconds, 4 * 3600);
    EXPECT_EQ(sheet.stopSeconds, 45 * 60);
    EXPECT_EQ(SheetDateClockText(sheet.arrival), u"2026-06-15 12:45");
    EXPECT_FALSE(sheet.anyEstimate);
}

TEST(TripSheetTest, TimesGoOnAcrossMidnightWithTheDateOfTheNextDay) {
    const std::vector<TripStop> stops = {Stop(u"A", 40.0, true), Stop(u"B", 40.1, true), Stop(u"C", 40.2, true)};
    const std::vector<std::optional<LegFigures>> road = {LegFigures{1000, 20 * 60 + 10}, LegFigures{1000, 26 * 3600}};
    const TripSheet sheet =
        ComputeTripSheet(stops, road, {.departure = At("2026-12-31 23:30"), .destinationStop = 20});
    EXPECT_EQ(Cells(sheet, 0)[6], "23:50");
    EXPECT_EQ(Cells(sheet, 0)[8], "2027-01-01 00:10");
    EXPECT_EQ(Cells(sheet, 1)[5], "26:20");  // hours past a day stay hours
    EXPECT_EQ(Cells(sheet, 1)[6], "2027-01-02 02:10");
}

TEST(TripSheetTest, DistancesAreInTheChosenUnit) {
    const std::vector<TripStop> stops = {Stop(u"A", 40.0, true), Stop(u"B", 40.1, true)};
    const std::vector<std::optional<LegFigures>> road = {LegFigures{16093.44, 600}};
    struct Case {
        bool metric;
        const char* distance;
        const char* header;
    };
    for (const Case c : {Case{true, "16.1", "Distancia (km)"}, Case{false, "10.0", "Distancia (mi)"}}) {
        const TripSheet sheet = ComputeTripSheet(stops, road, {.departure = At("2026-06-15 08:00"), .metric = c.metric});
        EXPECT_EQ(Cells(sheet, 0)[2], c.distance);
        EXPECT_EQ(ToUtf8(TripSheetHeaders(c.metric)[2]), c.header);
    }
}

TEST(TripSheetTest, LegsWithoutRoadFiguresAreEstimatedAtTheAverageSpeed) {
    std::vector<TripStop> stops = {Stop(u"A", 40.0, true), Stop(u"B", 41.0, true), Stop(u"C", 41.0, true), Stop(u"D", 42.0, true)};
    stops[2].point.reset();
    for (const double speed : {60.0, 90.0}) {
        const TripSheet sheet = ComputeTripSheet(stops, {std::nullopt, LegFigures{5, 5}, std::nullopt},
                                                 {.departure = At("2026-06-15 08:00"), .speedKmh = speed});
        const TripLeg& estimated = sheet.legs[0];
        EXPECT_EQ(estimated.source, LegSource::Estimate);
        EXPECT_NEAR(estimated.metres, 111320, 200);  // a degree of latitude along the sphere
        EXPECT_EQ(estimated.seconds, std::llround(estimated.metres / (speed / 3.6)));
        // An end without coordinates counts 0, whatever the router said.
        for (const std::size_t k : {1u, 2u}) {
            EXPECT_EQ(sheet.legs[k].source, LegSource::NoPoint);
            EXPECT_EQ(sheet.legs[k].metres, 0);
            EXPECT_EQ(sheet.legs[k].seconds, 0);
        }
        EXPECT_EQ(Cells(sheet, 1)[9], "sin coordenadas");
        EXPECT_TRUE(sheet.anyEstimate);
        EXPECT_TRUE(sheet.anyWithoutPoint);
    }
    // Nothing to go by: one entry, or none.
    EXPECT_TRUE(ComputeTripSheet({Stop(u"A", 40.0, true)}, {}, {}).legs.empty());
    EXPECT_TRUE(ComputeTripSheet({}, {}, {}).legs.empty());
}

TEST(TripSheetTest, CsvHoldsTheColumnsAsShownAndTheTotals) {
    const std::vector<TripStop> stops = {Stop(u"Casa, portal 2", 40.0, true), Stop(u"=HYPERLINK(\"x\")", 40.1, true),
                                         Stop(u"Plaza Mayor", 40.2, true)};
    const std::vector<std::optional<LegFigures>> road = {LegFigures{12345, 1500}, std::nullopt};
    const TripSheet sheet = ComputeTripSheet(stops, road, {.departure = At("2026-06-15 14:05")});
    const std::string csv = TripSheetCsv(sheet);
    const std::string expected =
        "Desde,Hasta,Distancia (km),Tiempo,Distancia acumulada (km),Tiempo acumulado,Llegada,Parada (min),Salida,Cifras\r\n"
        "\"Casa, portal 2\",\"'=HYPERLINK(\"\"x\"\")\",12.3,0:25,12.3,0:25,14:30,15,14:45,carretera\r\n";
    EXPECT_EQ(csv.substr(0, expected.size()), expected);
    EXPECT_NE(csv.find("\",Plaza Mayor,11.1,0:11,23.5,0:36,14:56,,,estimadas\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nTotal,,23.5,0:36,,,2026-06-15 14:56,15,,\r\n"), std::string::npos) << csv;
}

}  // namespace
}  // namespace wayloom

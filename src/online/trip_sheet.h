// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trip sheet: one row per leg of the itinerary (entry k to entry k + 1, in table order) with its
// road distance and driving time, the running totals, the arrival at the leg's end and the departure
// after the stop there, from a departure time and the stops by mark. Legs the router gave no figures
// for are estimated: the great-circle distance at an average speed. Its CSV text is what the sheet's
// export and the converter's --sheet write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/route_legs.h"

namespace wayloom {

// A time on the local clock (no zone): the departure the user gives and the times worked out from it.
struct ClockTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    bool operator==(const ClockTime&) const = default;
};

// "YYYY-MM-DD HH:MM" (24-hour clock); nullopt for anything else or a date that does not exist.
std::optional<ClockTime> ParseClockTime(std::string_view text);
// Seconds since 1970-01-01 00:00 on the same clock, and back.
std::int64_t SecondsOf(const ClockTime& time);
ClockTime ClockAt(std::int64_t seconds);

inline constexpr int DefaultDestinationStop = 15;  // minutes
inline constexpr int DefaultWaypointStop = 0;
inline constexpr double DefaultAverageSpeed = 60;  // km/h, for the estimated legs

struct TripStop {
    std::u16string name;
    std::optional<RoutePoint> point;  // none: the entry lacks a coordinate
    bool destination = false;         // the mark's destination bit (else a waypoint)
    std::optional<int> stopMinutes;   // the stop the user gave this entry in the sheet
};

struct TripSheetSettings {
    ClockTime departure;
    int destinationStop = DefaultDestinationStop;  // minutes at a destination
    int waypointStop = DefaultWaypointStop;        // minutes at a waypoint
    double speedKmh = DefaultAverageSpeed;         // the estimates' average speed
    bool metric = true;                            // km, else miles
};

enum class LegSource {
    Road,      // the router's figures
    Estimate,  // straight line at the average speed
    NoPoint,   // an end without coordinates: counted as 0
};

struct TripLeg {
    int from = 0;  // entry (row) indexes
    int to = 0;
    LegSource source = LegSource::Road;
    double metres = 0;
    std::int64_t seconds = 0;  // driving
    double totalMetres = 0;    // from the first entry to this leg's end
    std::int64_t totalSeconds = 0;  // driving, from the first entry
    std::int64_t arrival = 0;  // SecondsOf the clock, at the leg's end
    int stopMinutes = 0;       // the stop at the leg's end
    std::int64_t departure = 0;  // arrival plus the stop
};

struct TripSheet {
    std::vector<std::u16string> names;  // the entries' names, by row
    std::vector<TripLeg> legs;
    std::int64_t start = 0;  // SecondsOf the departure
    double metres = 0;
    std::int64_t drivingSeconds = 0;
    std::int64_t stopSeconds = 0;  // the stops before the last entry
    std::int64_t arrival = 0;      // at the last entry
    bool metric = true;
    bool anyEstimate = false;
    bool anyWithoutPoint = false;
};

// `road[k]` is leg k's figures from the router, nullopt where it gave none.
TripSheet ComputeTripSheet(const std::vector<TripStop>& stops, const std::vector<std::optional<LegFigures>>& road,
                           const TripSheetSettings& settings);

// The texts the sheet shows and writes: a distance in the sheet's unit with one decimal and a decimal
// point ("12.3"), a duration in hours and minutes ("2:05"), the 24-hour clock ("14:05") and the date
// with it ("2026-06-15 14:05"), each rounded to the minute.
std::u16string SheetDistanceText(double metres, bool metric);
std::u16string SheetDurationText(std::int64_t seconds);
std::u16string SheetClockText(std::int64_t seconds);
std::u16string SheetDateClockText(std::int64_t seconds);
std::u16string_view SheetUnit(bool metric);  // "km" or "mi"
// The sheet's columns, their headers carrying the unit.
std::vector<std::u16string> TripSheetHeaders(bool metric);
// A leg's cells, in the order of the headers (the departure is empty at the last entry).
std::vector<std::u16string> TripLegCells(const TripSheet& sheet, std::size_t leg);

// UTF-8 CSV: the headers, one line per leg, the totals line; fields quoted where needed.
std::string TripSheetCsv(const TripSheet& sheet);

// The notes under the sheet, one line each: no legs, what the estimates are and why the service gave
// none (Escape, no answer, no road), legs without coordinates. The window shows them and the
// converter prints them on standard error.
std::vector<std::u16string> TripSheetNotes(const TripSheet& sheet, const RouteLegs& legs);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/trip_sheet.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/string_table.h"
#include "base/text_codec.h"
#include "model/distance.h"

namespace wayloom {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr std::int64_t DaySeconds = 86400;

// Division rounded toward negative infinity, where C++'s `/` truncates toward zero: FloorDiv(-1,
// 86400) is -1, not 0, so a time before 1970 falls on the previous day, and RoundedMinutes(-31) is
// -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Rounded to the nearest minute, as every time of the sheet is shown.
std::int64_t RoundedMinutes(std::int64_t seconds) { return FloorDiv(seconds + 30, 60); }

std::u16string Ascii(const char* text) { return FromUtf8(text); }

// A message box's text on one line: its line breaks and blanks runs become one blank each.
std::u16string OneLine(std::u16string_view text) {
    std::u16string line;
    for (const char16_t c : text) {
        // Only these four characters count as blanks. A run of them after a non-blank adds one
        // space, and a leading run adds none because the line is still empty.
        const bool blank = c == u' ' || c == u'\n' || c == u'\t' || c == u'\r';
        if (!blank) line += c;
        else if (!line.empty() && line.back() != u' ') line += u' ';
    }
    // A trailing run leaves one space behind, which is removed here: "No road.\n" becomes "No
    // road.".
    if (!line.empty() && line.back() == u' ') line.pop_back();
    return line;
}

// Reads exactly `count` decimal digits starting at `at` into `value`. It returns false when the
// text ends early or a character is not 0–9. Callers read at most four digits, so the int cannot
// overflow.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::u16string_view SourceText(LegSource source) {
    switch (source) {
    case LegSource::Road: return Text(TextId::TripSheetSourceRoad);
    case LegSource::Estimate: return Text(TextId::TripSheetSourceEstimate);
    case LegSource::NoPoint: return Text(TextId::TripSheetSourceNoPoint);
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

// A field as CSV holds it; a name that a spreadsheet would take for a formula keeps a leading "'".
std::string CsvField(std::u16string_view text, bool name) {
    std::string field = ToUtf8(text);
    // Only fields flagged as names get the guard, so "-5" as an entry name becomes "'-5"; the
    // other cells are written as they are.
    if (name && !field.empty() && std::string_view("=+-@").find(field.front()) != std::string_view::npos)
        field.insert(field.begin(), '\'');
    // A field with no comma, quote or line break is written bare. Otherwise it is wrapped in
    // quotes with each inner quote doubled: a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (const char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

}  // namespace

std::optional<ClockTime> ParseClockTime(std::string_view text) {
    ClockTime time;
    // The form is fixed at 16 characters with separators at 4, 7, 10 and 13, so "2026-6-15 9:05"
    // fails before any digit is read.
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return std::nullopt;
    if (!Digits(text, 0, 4, time.year) || !Digits(text, 5, 2, time.month) || !Digits(text, 8, 2, time.day) ||
        !Digits(text, 11, 2, time.hour) || !Digits(text, 14, 2, time.minute))
        return std::nullopt;
    // year_month_day::ok rejects month 0 or 13 and days past the month's end, leap years included:
    // 2025-02-29 fails, 2024-02-29 passes.
    const year_month_day date{year(time.year), month(static_cast<unsigned>(time.month)), day(static_cast<unsigned>(time.day))};
    if (!date.ok() || time.hour > 23 || time.minute > 59) return std::nullopt;
    return time;
}

std::int64_t SecondsOf(const ClockTime& time) {
    const sys_days date{year_month_day{year(time.year), month(static_cast<unsigned>(time.month)),
                                       day(static_cast<unsigned>(time.day))}};
    // Days since 1970-01-01 times 86400, plus the time of day, with no zone offset: 1970-01-02
    // 00:30 gives 86400 + 1800 = 88200.
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * DaySeconds + time.hour * 3600 + time.minute * 60;
}

ClockTime ClockAt(std::int64_t seconds) {
    // Floor division keeps inDay in 0..86399 before 1970 too: -60 gives day -1 and inDay 86340,
    // that is 1969-12-31 23:59.
    const std::int64_t days = FloorDiv(seconds, DaySeconds);
    const std::int64_t inDay = seconds - days * DaySeconds;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(inDay / 3600),
            static_cast<int>(inDay % 3600 / 60)};
}

TripSheet ComputeTripSheet(const std::vector<TripStop>& stops, const std::vector<std::optional<LegFigures>>& road,
                           const TripSheetSettings& settings) {
    TripSheet sheet;
    sheet.metric = settings.metric;
    sheet.start = SecondsOf(settings.departure);
    // The speed is floored at 1 km/h so that a zero or negative setting cannot divide by zero; 60
    // km/h is 16.67 m/s.
    const double metresPerSecond = std::max(settings.speedKmh, 1.0) / 3.6;
    std::int64_t clock = sheet.start;
    for (const TripStop& stop : stops) sheet.names.push_back(stop.name);
    // There is one leg per adjacent pair of stops. With fewer than two stops there are no legs,
    // and the arrival equals the start.
    for (std::size_t k = 0; k + 1 < stops.size(); ++k) {
        const TripStop& from = stops[k];
        const TripStop& to = stops[k + 1];
        TripLeg leg;
        leg.from = static_cast<int>(k);
        leg.to = static_cast<int>(k + 1);
        // A road vector shorter than the stops counts its missing legs as having no figures.
        const std::optional<LegFigures> figures = k < road.size() ? road[k] : std::nullopt;
        // A leg with an end lacking a point keeps 0 metres and 0 seconds, whatever the router
        // gave.
        if (!from.point || !to.point) {
            leg.source = LegSource::NoPoint;
            sheet.anyWithoutPoint = true;
        } else if (figures) {
            leg.metres = figures->metres;
            leg.seconds = std::llround(figures->seconds);
        } else {
            leg.source = LegSource::Estimate;
            leg.metres = GreatCircleMetres(MakePointTrig(from.point->lng, from.point->lat),
                                           MakePointTrig(to.point->lng, to.point->lat));
            // For example, 10 km at 60 km/h gives 10000 / 16.667 = 600 s.
            leg.seconds = std::llround(leg.metres / metresPerSecond);
            sheet.anyEstimate = true;
        }
        sheet.metres += leg.metres;
        sheet.drivingSeconds += leg.seconds;
        leg.totalMetres = sheet.metres;
        leg.totalSeconds = sheet.drivingSeconds;
        clock += leg.seconds;
        leg.arrival = clock;
        // The entry's own stop overrides the default for its kind, and negative values are clamped
        // to 0.
        leg.stopMinutes = std::max(0, to.stopMinutes.value_or(to.destination ? settings.destinationStop : settings.waypointStop));
        leg.departure = clock + leg.stopMinutes * 60;
        // Only the stops before the last entry delay the clock and add to stopSeconds. The last
        // leg still records its stop and departure, which TripLegCells leaves blank. As a result,
        // sheet.arrival is the arrival at the last entry.
        if (k + 2 < stops.size()) {
            clock = leg.departure;
            sheet.stopSeconds += leg.stopMinutes * 60;
        }
        sheet.legs.push_back(leg);
    }
    sheet.arrival = clock;
    return sheet;
}

std::u16string_view SheetUnit(bool metric) { return metric ? u"km" : u"mi"; }

// A decimal point whatever the locale (the window's Qt follows the user's, where it may be a comma).
std::u16string SheetDistanceText(double metres, bool metric) {
    char text[32];
    // to_chars ignores the locale, and fixed format with precision 1 turns 12345 metres in km into
    // "12.3".
    const auto end = std::to_chars(text, text + sizeof text, metres / (metric ? 1000.0 : MetresPerMile),
                                   std::chars_format::fixed, 1).ptr;
    return FromUtf8(std::string_view(text, static_cast<std::size_t>(end - text)));
}

std::u16string SheetDurationText(std::int64_t seconds) {
    // The total is rounded before the split into hours and minutes, so 7499 s (124.98 min) shows
    // as 2:05.
    const std::int64_t minutes = RoundedMinutes(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
    return Ascii(text);
}

std::u16string SheetClockText(std::int64_t seconds) {
    // Rounding first lets 14:04:30 show as 14:05 and moves 23:59:30 to the next day's 00:00.
    const ClockTime time = ClockAt(RoundedMinutes(seconds) * 60);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return Ascii(text);
}

std::u16string SheetDateClockText(std::int64_t seconds) {
    const ClockTime time = ClockAt(RoundedMinutes(seconds) * 60);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day, time.hour, time.minute);
    return Ascii(text);
}

std::vector<std::u16string> TripSheetHeaders(bool metric) {
    const std::u16string unit = u" (" + std::u16string(SheetUnit(metric)) + u")";
    return {std::u16string(Text(TextId::TripSheetColumnFrom)),
            std::u16string(Text(TextId::TripSheetColumnTo)),
            std::u16string(Text(TextId::TripSheetColumnDistance)) + unit,
            std::u16string(Text(TextId::TripSheetColumnTime)),
            std::u16string(Text(TextId::TripSheetColumnTotalDistance)) + unit,
            std::u16string(Text(TextId::TripSheetColumnTotalTime)),
            std::u16string(Text(TextId::TripSheetColumnArrival)),
            std::u16string(Text(TextId::TripSheetColumnStop)),
            std::u16string(Text(TextId::TripSheetColumnDeparture)),
            std::u16string(Text(TextId::TripSheetColumnSource))};
}

std::vector<std::u16string> TripLegCells(const TripSheet& sheet, std::size_t index) {
    const TripLeg& leg = sheet.legs[index];
    // This is the departure's own date; each time is compared with it after the same rounding as
    // its displayed text.
    const ClockTime startDay = ClockAt(sheet.start);
    // The clock alone on the departure's day, with the date on any later one.
    const auto when = [&](std::int64_t seconds) {
        const ClockTime time = ClockAt(RoundedMinutes(seconds) * 60);
        const bool sameDay = time.year == startDay.year && time.month == startDay.month && time.day == startDay.day;
        return sameDay ? SheetClockText(seconds) : SheetDateClockText(seconds);
    };
    // The last leg ends at the last entry, so its stop and departure cells stay empty.
    const bool last = index + 1 == sheet.legs.size();
    return {sheet.names[static_cast<std::size_t>(leg.from)],
            sheet.names[static_cast<std::size_t>(leg.to)],
            SheetDistanceText(leg.metres, sheet.metric),
            SheetDurationText(leg.seconds),
            SheetDistanceText(leg.totalMetres, sheet.metric),
            SheetDurationText(leg.totalSeconds),
            when(leg.arrival),
            last ? std::u16string() : NumberText(leg.stopMinutes),
            last ? std::u16string() : when(leg.departure),
            std::u16string(SourceText(leg.source))};
}

std::string TripSheetCsv(const TripSheet& sheet) {
    std::string csv;
    // `names` counts the leading cells that get the formula guard: two (From and To) on leg lines,
    // none on the header and totals lines. Each line ends in CRLF.
    const auto line = [&csv](const std::vector<std::u16string>& cells, std::size_t names) {
        for (std::size_t i = 0; i < cells.size(); ++i) csv += (i ? "," : "") + CsvField(cells[i], i < names);
        csv += "\r\n";
    };
    line(TripSheetHeaders(sheet.metric), 0);
    for (std::size_t k = 0; k < sheet.legs.size(); ++k) line(TripLegCells(sheet, k), 2);
    // The totals line holds the distance and driving time, the final arrival always with its date,
    // and the summed stop minutes under Stop.
    line({std::u16string(Text(TextId::TripSheetTotal)), {}, SheetDistanceText(sheet.metres, sheet.metric),
          SheetDurationText(sheet.drivingSeconds), {}, {}, SheetDateClockText(sheet.arrival),
          NumberText(RoundedMinutes(sheet.stopSeconds)), {}, {}},
         0);
    return csv;
}

std::vector<std::u16string> TripSheetNotes(const TripSheet& sheet, const RouteLegs& legs) {
    std::vector<std::u16string> notes;
    if (sheet.legs.empty()) notes.emplace_back(Text(TextId::TripSheetEmpty));
    if (sheet.anyEstimate) notes.emplace_back(Text(TextId::TripSheetEstimateNote));
    // A cancel outranks any failure. A failure note is added only when some leg was estimated, and
    // a no-road failure gets its own text in place of the service note.
    if (legs.cancelled) notes.emplace_back(Text(TextId::TripSheetCancelledNote));
    else if (legs.failure && *legs.failure == TextId::RouteNoRoad && sheet.anyEstimate)
        notes.emplace_back(Text(TextId::TripSheetNoRoadNote));
    else if (legs.failure && sheet.anyEstimate)
        notes.push_back(OneLine(FormatText(TextId::TripSheetNoServiceNote, {Text(*legs.failure)})));
    if (sheet.anyWithoutPoint) notes.emplace_back(Text(TextId::TripSheetNoPointNote));
    return notes;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Coordinates as a user may write them, with the text the table stores for each display setting.
#include <string_view>

#include "model/coordinate_text.h"

namespace wayloom::test {

// Input, kind, then the stored text for each display setting.
struct WorkedExample {
    // The text as the user types it, which may include letters, signs, minute and second marks, or
    // blanks.
    std::u16string_view input;
    // Which axis the input belongs to, which decides whether the hemisphere letters are E/W or
    // N/S.
    CoordinateKind kind;
    // Decimal forms have five places. DMS forms are computed from the rounded decimal, which is
    // why "40°25'" (40.41667) shows 00.01" rather than 00.00", and "12'30" (0.20833° = 12.4998')
    // shows 29.99".
    std::u16string_view decimal, lettered, dms, dmsLettered;
};

// A hemisphere letter sets the sign whatever the minus sign says: "W -3.7038" stays -3.70380, and
// "-3.7038 E" becomes 3.70380. Space-separated parts are degrees, minutes and seconds: 40 + 25/60
// + 0.5/3600 = 40.4168055, stored as 40.41681. "-0.000001" rounds to 0.00000 and loses its sign,
// while "-0 30" keeps its sign as -0.50000. "-180.000004" is accepted because it rounds to
// -180.00000.
constexpr WorkedExample WorkedExamples[] = {
    {u"2.17446", CoordinateKind::Lng, u"2.17446", u"E 2.17446", u"2° 10' 28.06\"", u"E 2° 10' 28.06\""},
    {u"-3.7038", CoordinateKind::Lng, u"-3.70380", u"W 3.70380", u"-3° 42' 13.68\"", u"W 3° 42' 13.68\""},
    {u"3.7038 w", CoordinateKind::Lng, u"-3.70380", u"W 3.70380", u"-3° 42' 13.68\"", u"W 3° 42' 13.68\""},
    {u"- 3.7038", CoordinateKind::Lng, u"-3.70380", u"W 3.70380", u"-3° 42' 13.68\"", u"W 3° 42' 13.68\""},
    {u"W -3.7038", CoordinateKind::Lng, u"-3.70380", u"W 3.70380", u"-3° 42' 13.68\"", u"W 3° 42' 13.68\""},
    {u"-3.7038 E", CoordinateKind::Lng, u"3.70380", u"E 3.70380", u"3° 42' 13.68\"", u"E 3° 42' 13.68\""},
    {u"3°42'13.68\"W", CoordinateKind::Lng, u"-3.70380", u"W 3.70380", u"-3° 42' 13.68\"", u"W 3° 42' 13.68\""},
    {u"3 42 13.68", CoordinateKind::Lng, u"3.70380", u"E 3.70380", u"3° 42' 13.68\"", u"E 3° 42' 13.68\""},
    {u"-3° 42′ 13.68″", CoordinateKind::Lng, u"-3.70380", u"W 3.70380", u"-3° 42' 13.68\"", u"W 3° 42' 13.68\""},
    {u"N40.4168", CoordinateKind::Lat, u"40.41680", u"N 40.41680", u"40° 25' 00.48\"", u"N 40° 25' 00.48\""},
    {u"40 25 0.5", CoordinateKind::Lat, u"40.41681", u"N 40.41681", u"40° 25' 00.52\"", u"N 40° 25' 00.52\""},
    {u"40°25'", CoordinateKind::Lat, u"40.41667", u"N 40.41667", u"40° 25' 00.01\"", u"N 40° 25' 00.01\""},
    {u"33.8688 s", CoordinateKind::Lat, u"-33.86880", u"S 33.86880", u"-33° 52' 07.68\"", u"S 33° 52' 07.68\""},
    {u"-0 30", CoordinateKind::Lat, u"-0.50000", u"S 0.50000", u"-0° 30' 00.00\"", u"S 0° 30' 00.00\""},
    {u"12'30", CoordinateKind::Lng, u"0.20833", u"E 0.20833", u"0° 12' 29.99\"", u"E 0° 12' 29.99\""},
    {u".5", CoordinateKind::Lat, u"0.50000", u"N 0.50000", u"0° 30' 00.00\"", u"N 0° 30' 00.00\""},
    {u"-0.000001", CoordinateKind::Lng, u"0.00000", u"E 0.00000", u"0° 00' 00.00\"", u"E 0° 00' 00.00\""},
    {u"180", CoordinateKind::Lng, u"180.00000", u"E 180.00000", u"180° 00' 00.00\"", u"E 180° 00' 00.00\""},
    {u"-180.000004", CoordinateKind::Lng, u"-180.00000", u"W 180.00000", u"-180° 00' 00.00\"", u"W 180° 00' 00.00\""},
    // Other marks of the alphabet, lower-case letters and surrounding blanks and controls.
    {u"\u3000 3˚42\u00B413.68\u0094 w\u200E ", CoordinateKind::Lng, u"-3.70380", u"W 3.70380", u"-3° 42' 13.68\"",
     u"W 3° 42' 13.68\""},
    {u"s 33゜52\u3001 7.68＂", CoordinateKind::Lat, u"-33.86880", u"S 33.86880", u"-33° 52' 07.68\"", u"S 33° 52' 07.68\""},
    {u"-12'30", CoordinateKind::Lng, u"-0.20833", u"W 0.20833", u"-0° 12' 29.99\"", u"W 0° 12' 29.99\""},
    {u"+ 90", CoordinateKind::Lat, u"90.00000", u"N 90.00000", u"90° 00' 00.00\"", u"N 90° 00' 00.00\""},
};

}  // namespace wayloom::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace wayloom {
namespace {

TEST(Distance, MadridToBarcelonaUsesTheProgramsSphere) {
    const std::int32_t metres = DistanceMetres(MakePointTrig(-3.70380, 40.41680), 2.17446, 41.38790);
    EXPECT_EQ(metres, 506152);
    EXPECT_EQ(FormatDistance(metres, true), u"506.2  km");
    EXPECT_EQ(FormatDistance(metres, false), u"314.5  mi");
}

TEST(Distance, IdenticalPointsAreZeroAndTheSmallestStepIsOneMetre) {
    EXPECT_EQ(DistanceMetres(MakePointTrig(-3.7038, 40.4168), -3.7038, 40.4168), 0);
    EXPECT_EQ(DistanceMetres(MakePointTrig(-3.70380, 40.41680), -3.70380, 40.41681), 1);
}

TEST(Distance, AntipodesAreHalfTheGreatCircleTruncated) {
    // The cosine comes out as exactly -1 (rounding must not step past it); arccos gives pi, and
    // pi x 6378137.527506568 = 20037510.0000000018 in long double, truncated to 20037510.
    EXPECT_EQ(DistanceMetres(MakePointTrig(0, 0), 180, 0), 20037510);
}

// The formula evaluated wholly in extended precision, as the distances were first computed.
long double ExtendedMetres(const PointTrig& from, const PointTrig& to) {
    const long double deltaLng = to.lngRadians - from.lngRadians;
    long double cosine = from.latSine * to.latSine + from.latCosine * to.latCosine * std::cos(deltaLng);
    cosine = std::fmax(-1.0L, std::fmin(1.0L, cosine));
    return std::acos(cosine) * static_cast<long double>(SphereRadius);
}

// The quick double evaluation must never change a result: pairs a few metres to a few thousand
// kilometres apart, nearly identical and nearly antipodal, among them many whose distance lies
// within a millimetre of a whole metre.
TEST(Distance, AgreesWithTheExtendedEvaluationEverywhere) {
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> lng(-180, 180), lat(-90, 90), step(-0.01, 0.01), tiny(-1e-7, 1e-7);
    auto grid = [](double degrees) { return std::round(degrees * 1e5) / 1e5; };
    int closeToWholeMetre = 0;
    for (int i = 0; i < 200000; ++i) {
        const double lng1 = grid(lng(random)), lat1 = grid(lat(random));
        double lng2 = 0, lat2 = 0;
        switch (i % 4) {
        case 0: lng2 = grid(lng(random)), lat2 = grid(lat(random)); break;
        case 1: lng2 = grid(lng1 + step(random)), lat2 = grid(lat1 + step(random)); break;
        case 2: lng2 = lng1 + tiny(random), lat2 = lat1 + tiny(random); break;
        case 3: lng2 = grid(lng1 > 0 ? lng1 - 180 + step(random) : lng1 + 180 + step(random)), lat2 = grid(-lat1 + step(random)); break;
        }
        const PointTrig from = MakePointTrig(lng1, lat1), to = MakePointTrig(lng2, lat2);
        const long double extended = ExtendedMetres(from, to);
        const long double fraction = extended - std::floor(extended);
        if (fraction < 1e-3L || fraction > 1 - 1e-3L) ++closeToWholeMetre;
        const std::int32_t expected = lng1 == lng2 && lat1 == lat2 ? 0 : static_cast<std::int32_t>(extended);
        ASSERT_EQ(DistanceMetres(from, to), expected) << lng1 << ' ' << lat1 << ' ' << lng2 << ' ' << lat2;
    }
    EXPECT_GT(closeToWholeMetre, 300);
}

// The unrounded distance that the whole metres above cut: the same sphere, and the fraction kept
// even for legs of a few metres.
TEST(Distance, GreatCircleMetresKeepTheFraction) {
    const PointTrig madrid = MakePointTrig(-3.70380, 40.41680);
    const double metres = GreatCircleMetres(madrid, MakePointTrig(2.17446, 41.38790));
    EXPECT_GE(metres, 506152);
    EXPECT_LT(metres, 506153);
    EXPECT_NEAR(GreatCircleMetres(MakePointTrig(0, 0), MakePointTrig(180, 0)), M_PI * SphereRadius, 1e-6);
    EXPECT_EQ(GreatCircleMetres(madrid, madrid), 0);
    // A millionth of a degree along the equator: 11.1319... cm.
    EXPECT_NEAR(GreatCircleMetres(MakePointTrig(0, 0), MakePointTrig(1e-6, 0)), 1e-6 * DegreesToRadians * SphereRadius,
                1e-9);
}

struct FormatCase {
    std::int32_t metres;
    bool metric;
    const char16_t* text;
};

class FormatDistanceTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDistanceTest, UnitSwitchesAtTheirThresholds) {
    EXPECT_EQ(FormatDistance(GetParam().metres, GetParam().metric), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Units, FormatDistanceTest,
                         ::testing::Values(FormatCase{0, true, u"0    m"}, FormatCase{999, true, u"999    m"},
                                           FormatCase{1000, true, u"1.0  km"}, FormatCase{1049, true, u"1.0  km"},
                                           FormatCase{850, true, u"850    m"}, FormatCase{1500, true, u"1.5  km"},
                                           FormatCase{160, false, u"524    pi"}, FormatCase{161, false, u"0.1  mi"},
                                           FormatCase{1609344, false, u"1000.0  mi"}));

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/name_collation.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text_codec.h"

namespace wayloom {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(NameCollation, NaturalOrderComesFirst) {
    const struct {
        std::u16string a;
        std::u16string b;
        int natural;
    } cases[] = {
        {u"ITN 2", u"ITN 10", -1}, {u"itn 2", u"ITN 10", -1}, {u"Ávila", u"Burgos", -1},
        {u"a", u"ab", -1},         {u"x 007", u"x 7", 0},     {u"ITN", u"itn", 0},
        {u"B 1", u"a 2", 1},       {u"Punto 99", u"Punto 100", -1},
        // Digit runs sort where the digits do: after "-" and before ":" and any letter.
        {u"a-", u"a1", -1},        {u"a1", u"a:", -1},        {u"a9", u"ab", -1},
        {u"a 9", u"a \u00e9", -1}, {u"\u00e9", u"\u0436", -1}, {u"\u0436", u"\uffff", -1},
        {u"a", u"a\u0001", -1},     {u"x1y", u"x01z", -1},
        // Runs of any length: 256 digits after 255 nines.
        {std::u16string(255, u'9'), u"1" + std::u16string(255, u'0'), -1},
    };
    const NameCollator collator(CollationStrength::Full, "es");
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(CompareNamesNaturally(c.a, c.b)), c.natural) << ToUtf8(c.a);
        EXPECT_EQ(Sign(CompareNamesNaturally(c.b, c.a)), -c.natural) << ToUtf8(c.a);
        if (c.natural) {
            EXPECT_EQ(Sign(CompareNames(c.a, c.b, collator)), c.natural) << ToUtf8(c.a);
        }
    }
    // Names equal in natural order are still ordered, the same way both ways round.
    EXPECT_EQ(Sign(CompareNames(u"itn", u"ITN", collator)), -1);
    EXPECT_EQ(Sign(CompareNames(u"ITN", u"itn", collator)), 1);
    EXPECT_EQ(CompareNames(u"ITN", u"ITN", collator), 0);
}

TEST(NameCollation, TheLocaleComesFromTheEnvironmentAndDefaultsToSpanish) {
    const struct {
        const char* lcAll;
        const char* lcCollate;
        const char* lang;
        const char* locale;
    } cases[] = {
        {nullptr, nullptr, nullptr, "es"},
        {"", "", "", "es"},
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {nullptr, "sv_SE.UTF-8", "de_DE.UTF-8", "sv_SE"},
        {"fr_FR@euro", "sv_SE", "de_DE", "fr_FR"},
        {"C.UTF-8", nullptr, nullptr, ""},
        {nullptr, nullptr, "POSIX", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CollationLocale(c.lcAll, c.lcCollate, c.lang), c.locale) << c.locale;
}

TEST(NameCollation, TheLocaleDecidesAndAWeakerStrengthIgnoresCaseAndPunctuation) {
    // Spanish has ñ as a letter of its own after n; the root rules take it for an accented n.
    EXPECT_GT(NameCollator(CollationStrength::Full, "es").compare(u"ñu", u"nz"), 0);
    EXPECT_LT(NameCollator(CollationStrength::Full, "").compare(u"ñu", u"nz"), 0);

    const NameCollator loose(CollationStrength::IgnoreCaseAndPunctuation, "es");
    EXPECT_EQ(loose.compare(u"Cafe-Bar", u"cafe bar"), 0);
    EXPECT_NE(loose.compare(u"Café", u"Cafe"), 0);
    EXPECT_NE(NameCollator(CollationStrength::Full, "es").compare(u"Cafe-Bar", u"cafe bar"), 0);
}

}  // namespace
}  // namespace wayloom

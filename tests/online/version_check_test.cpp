// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/version_check.h"

#include <gtest/gtest.h>

namespace wayloom {
namespace {

TEST(VersionCheck, DottedNumbersCompareAsNumbers) {
    struct Case {
        std::u16string_view a, b;
        std::optional<int> order;
    };
    const Case cases[] = {
        {u"v2.1.5.1", u"v2.1.10.0", -1},  // not as texts, where "1" sorts before "5"
        {u"v2.1.5.1", u"v2.1.5.1", 0},
        {u"v2.1", u"v2.1.0.0", 0},
        {u"v3", u"v2.9.9", 1},
        {u"v0.1.0", u"v0.10", -1},
        {u"2.1", u"v2.1", std::nullopt},
        {u"v2..1", u"v2.1", std::nullopt},
        {u"v2.1b", u"v2.1", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<int> order = CompareVersions(c.a, c.b);
        ASSERT_EQ(order.has_value(), c.order.has_value());
        if (order) {
            EXPECT_EQ(*order < 0 ? -1 : *order > 0 ? 1 : 0, *c.order);
        }
    }
}

TEST(VersionCheck, OnlyANewerVersionFileIsAnnounced) {
    const std::u16string program = u"v2.1.5.1 Español";
    struct Case {
        std::string body;
        bool announced;
    };
    const Case cases[] = {
        {"v2.1.10.0 nueva", true},
        {"v2.1.5.1 igual", false},
        {"v2.1.4.9 vieja", false},
        {"v2.1.6.0", false},  // no space
        {"2.1.6.0 sin v", false},
        {"<html>404</html>", false},
        {"", false},
        {"v9.0 " + std::string(251, 'x'), false},  // 256 bytes
    };
    for (const Case& c : cases) EXPECT_EQ(NewerVersionNotice(c.body, program).has_value(), c.announced) << c.body;
    EXPECT_EQ(NewerVersionNotice("v9.0 " + std::string(250, 'x'), program).has_value(), true);  // 255 bytes
    EXPECT_EQ(*NewerVersionNotice("v2.2 Versi\xf3n nueva", program), u"v2.2 Versión nueva");  // ANSI code page
}

TEST(VersionCheck, TheWeeklyPauseAndItsTimeStamp) {
    using namespace std::chrono;
    EXPECT_EQ(VersionTimeStamp(system_clock::time_point(seconds(978307200 + 61))), 61u);
    const std::uint32_t now = 1'000'000;
    EXPECT_FALSE(VersionCheckDue(now, now - VersionCheckPause));
    EXPECT_TRUE(VersionCheckDue(now, now - VersionCheckPause - 1));
    EXPECT_TRUE(VersionCheckDue(now, 0));
    EXPECT_TRUE(VersionCheckDue(now, now + 10));  // a clock set back
}

}  // namespace
}  // namespace wayloom

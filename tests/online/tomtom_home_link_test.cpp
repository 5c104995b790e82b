// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/tomtom_home_link.h"

#include <gtest/gtest.h>

#include "files/table_test_support.h"

namespace wayloom {
namespace {

TEST(FavoritesLink, EncodesTheNameAfterTurningPercentAndAmpersandIntoBlanks) {
    Document document;
    document.options.set(Option::CompassDirection, true);
    test::AddRow(document, u"Café & Bar", u"E 4.89355", u"N 52.37187");
    test::AddRow(document, u"50% Plaza España 1", u"W 3.70380", u"S 0.50000");
    EXPECT_EQ(TomTomHomeLink(document, 0), u"tomtomhome:geo:lat=52.37187&long=4.89355&name=Caf%C3%A9%20%20%20Bar");
    EXPECT_EQ(TomTomHomeLink(document, 1),
              u"tomtomhome:geo:lat=-0.50000&long=-3.70380&name=50%20%20Plaza%20Espa%C3%B1a%201");
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/toolbar_buttons.h"

#include <gtest/gtest.h>

#include "base/text_codec.h"

namespace wayloom {
namespace {

TEST(ToolbarButtonsTest, ParsedAsFarAsTheyGo) {
    const struct {
        std::u16string_view text;
        ToolbarButtons expected;
    } cases[] = {
        {u"0 51 51 0 3", {0, 51, 51, 3}},          // New, two separators, Save
        {u"  5   7 ", {5, 7}},
        {u"55 -1 4 99999999999999999999 6", {4, 6}},  // out of range numbers skipped
        {u"52 53 51 52", {52, 53, 51}},              // the program's own buttons after the separator's number
        {u"1 2 x 3", {1, 2}},                      // stops at the first non-number
        {u"", {}},
        {u"50 51 50", {50, 51}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseToolbarButtons(c.text), c.expected) << ToUtf8(c.text);
}

TEST(ToolbarButtonsTest, TextForm) {
    const ToolbarButtons buttons = {0, ToolbarSeparator, 3, 50};
    EXPECT_EQ(FormatToolbarButtons(buttons), u"0 51 3 50");
    EXPECT_EQ(ParseToolbarButtons(FormatToolbarButtons(buttons)), buttons);
    EXPECT_FALSE(HasAnyButton({51, 51}));
    EXPECT_TRUE(HasAnyButton({51, 0}));
}

}  // namespace
}  // namespace wayloom

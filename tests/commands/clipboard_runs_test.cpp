// SPDX-License-Identifier: GPL-3.0-or-later
// The clipboard commands run through the registry against a clipboard that can also refuse to be used.
#include "commands/clipboard_runs.h"

#include <gtest/gtest.h>

#include "commands/command_registry.h"
#include "commands/command_states.h"
#include "support/scripted_ui.h"
#include "support/rows.h"

namespace wayloom {
namespace {

class FakeClipboard : public ClipboardPort {
public:
    bool usable = true;
    std::optional<Entries> held;
    std::optional<std::u16string> heldText;

    bool hasEntries() const override { return held.has_value(); }
    bool hasText() const override { return heldText.has_value(); }
    std::optional<Entries> entries() const override { return usable ? held : std::nullopt; }
    std::optional<std::u16string> text() const override { return usable ? heldText : std::nullopt; }
    bool putEntries(const std::string& ownBytes, const std::u16string& text) override {
        if (!usable) return false;
        held = Entries{ownBytes, false};
        heldText = text;
        return true;
    }
    bool putText(const std::u16string& text) override {
        if (!usable) return false;
        held.reset();
        heldText = text;
        return true;
    }
};

class ClipboardRunsTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.document.attachPorts({.ui = &ui});
        env.clipboard = &clipboard;
        test::AddRows(session.document, {{u"Madrid", u"-3.70380", u"40.41680", MarkDestination, true},
                                {u"Barcelona", u"2.17340", u"41.38510"}});
    }
    bool Enabled(CommandId command) {
        UpdateCommandStates(session, env.context(), &registry);
        return MenuItemState(command, session, env.context(), &registry).enabled;
    }

    CommandSession session;
    test::ScriptedUi ui;
    FakeClipboard clipboard;
    CommandRegistry registry;
    CommandEnv env{session};
};

TEST_F(ClipboardRunsTest, CopyAndPasteAndTheStatesFollowTheClipboard) {
    EXPECT_FALSE(Enabled(CommandId::Paste));
    EXPECT_EQ(registry.run(CommandId::Copy, env), RunResult::Ran);
    EXPECT_EQ(clipboard.heldText, u"\uFEFFMadrid\t40.41680\t-3.70380\t2\r\n");
    EXPECT_TRUE(Enabled(CommandId::Paste));
    EXPECT_FALSE(Enabled(CommandId::PasteCoordinates));  // entries are there

    session.document.table.selectAll(false);
    EXPECT_EQ(registry.run(CommandId::Paste, env), RunResult::Ran);
    EXPECT_EQ(test::Names(session.document.table), u"Madrid,Barcelona,Madrid");

    test::SelectOnly(session.document.table, 1);
    EXPECT_EQ(registry.run(CommandId::CopyCoordinates, env), RunResult::Ran);
    EXPECT_EQ(clipboard.heldText, u"N 41.38510, E 2.17340");
    EXPECT_TRUE(Enabled(CommandId::PasteCoordinates));
    test::SelectOnly(session.document.table, 0);
    EXPECT_EQ(registry.run(CommandId::PasteCoordinates, env), RunResult::Ran);
    EXPECT_EQ(session.document.table.text(0, ColumnLng), u"2.17340");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ClipboardRunsTest, AClipboardThatCannotBeUsedIsReportedAndCopyFails) {
    clipboard.heldText = u"1, 2";
    clipboard.usable = false;
    EXPECT_FALSE(CopyToClipboard(env));
    PasteCoordinatesFromClipboard(env);
    clipboard.held = ClipboardPort::Entries{"", false};
    PasteFromClipboard(env);
    ASSERT_EQ(ui.messages.size(), 3u);
    for (const test::ScriptedUi::Shown& shown : ui.messages) {
        EXPECT_EQ(shown.text, "No se puede utilizar la función de portapapeles en este momento");
        EXPECT_EQ(shown.icon, MessageIcon::Information);
    }
    EXPECT_EQ(session.document.table.text(0, ColumnLng), u"-3.70380");
    EXPECT_EQ(session.document.table.rowCount(), 2);
}

}  // namespace
}  // namespace wayloom

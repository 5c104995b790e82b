// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/text_codec.h"
#include "commands/accelerator_tables.h"
#include "commands/command_definitions.h"
#include "commands/menu_layout.h"

namespace wayloom {
namespace {

// Walks every image number except the separator's and checks a two-way mapping: each image has one
// command, no command has two images, and imageOf gives the image back.
TEST(CommandTableTest, EveryToolbarImageBelongsToExactlyOneCommand) {
    const CommandTable table;
    std::set<int> commands;
    for (int image = 0; image < ToolbarImageCount; ++image) {
        if (image == ToolbarSeparator) continue;
        const CommandEntry* entry = table.entryForImage(image);
        ASSERT_NE(entry, nullptr) << image;
        EXPECT_TRUE(commands.insert(entry->command).second) << entry->command;
        EXPECT_EQ(table.imageOf(entry->command), image);
        EXPECT_TRUE(table.isEnabled(entry->command));  // every button starts enabled
    }
    // Separator entries of the table carry command 0.
    for (const CommandEntry& entry : table.entries()) {
        if (entry.isSeparator()) EXPECT_EQ(entry.command, 0);
    }
    EXPECT_EQ(table.entryForImage(ToolbarSeparator), nullptr);
    EXPECT_EQ(table.imageOf(ToInt(CommandId::Exit)), -1);  // no button
    // The profile's image numbers keep their meaning: 0 is New and 3 is Save.
    EXPECT_EQ(table.entryForImage(0)->command, ToInt(CommandId::New));
    EXPECT_EQ(table.entryForImage(3)->command, ToInt(CommandId::Save));
    EXPECT_EQ(table.entryForImage(50)->command, ToInt(CommandId::About));
    // The program's own commands take the numbers after the separator's.
    EXPECT_EQ(table.entryForImage(52)->command, ToInt(CommandId::SplitIntoLegs));
    EXPECT_EQ(table.entryForImage(53)->command, ToInt(CommandId::SaveToDevice));
    EXPECT_EQ(table.entryForImage(54)->command, ToInt(CommandId::TripSheet));
    // ToolbarImageCount is one past the last image, so the lookup there finds no entry.
    EXPECT_EQ(table.entryForImage(ToolbarImageCount), nullptr);
}

// `changed` is called once per real state change, with the command's id, in the order the changes
// happen.
TEST(CommandTableTest, StatesAreKeptPerCommandAndReported) {
    CommandTable table;
    std::vector<int> changes;
    table.changed = [&](int command) { changes.push_back(command); };
    table.enable(CommandId::Save, false);
    table.enable(CommandId::Save, false);  // no change, no report
    table.press(CommandId::Options, true);
    table.check(CommandId::CheckItns, true);
    EXPECT_FALSE(table.isEnabled(CommandId::Save));
    EXPECT_TRUE(table.isPressed(CommandId::Options));
    EXPECT_TRUE(table.isEnabled(CommandId::Options));
    EXPECT_TRUE(table.isChecked(CommandId::CheckItns));
    EXPECT_EQ(changes, (std::vector<int>{ToInt(CommandId::Save), ToInt(CommandId::Options), ToInt(CommandId::CheckItns)}));
    // A command without button has no state to keep.
    table.enable(CommandId::Exit, false);
    EXPECT_TRUE(table.isEnabled(CommandId::Exit));
    EXPECT_FALSE(table.isPressed(CommandId::Exit));
    EXPECT_EQ(changes.size(), 3u);
}

// The default toolbar is every entry's image in table order, separators included. Formatting and
// then parsing it must give the same list back.
TEST(CommandTableTest, DefaultToolbarHoldsEveryEntryInTableOrder) {
    const CommandTable table;
    ToolbarButtons expected;
    for (const CommandEntry& entry : table.entries()) expected.push_back(entry.image);
    EXPECT_EQ(DefaultToolbarButtons(), expected);
    EXPECT_EQ(ParseToolbarButtons(FormatToolbarButtons(expected)), expected);
}

// Every command of every menu needs a text with a menu label and a help line.
TEST(CommandTextsTest, EveryMenuCommandHasTexts) {
    std::set<int> seen;
    for (const MenuId menu : {MenuId::File, MenuId::Itn, MenuId::Plan, MenuId::Tools, MenuId::Help,
                              MenuId::ToolbarPopup, MenuId::HeaderPopup, MenuId::ListViewPopup}) {
        for (const CommandId command : MenuItems(menu)) {
            if (command == MenuSeparator) continue;
            const CommandDefinition* text = FindCommandText(command);
            ASSERT_NE(text, nullptr) << ToInt(command);
            EXPECT_FALSE(text->menu.empty()) << ToInt(command);
            EXPECT_FALSE(text->help.empty()) << ToInt(command);
            // Only the menu-bar menus, which come up to Help in MenuId's order, must not repeat a
            // command; popups may reuse menu-bar commands.
            if (menu <= MenuId::Help) {
                EXPECT_TRUE(seen.insert(ToInt(command)).second) << ToInt(command);
            }
        }
    }
    // New..About, ImportRouteOrTrack, SplitIntoLegs, SaveToDevice and TripSheet, each once in the menu bar.
    EXPECT_EQ(seen.size(), 67u);
    EXPECT_EQ(FindCommandText(CommandId::DmsFormat)->menu, u"Coordenadas Formato g°m's\"");
    // Recent items have no fixed definition.
    EXPECT_EQ(FindCommandText(CommandId::OpenRecent0), nullptr);
}

// The key a tooltip names, or empty: "Abrir (Ctrl+O)" names Ctrl+O.
std::string KeyNamed(const std::u16string& tooltip) {
    // Uses the last " (" so that an earlier parenthesis in the label is kept. Testing npos first
    // keeps an empty tooltip away from back().
    const std::size_t open = tooltip.rfind(u" (");
    if (open == std::u16string::npos || tooltip.back() != u')') return {};
    // For "Abrir (Ctrl+O)", size 14 and open 5 give substr(7, 6), which is "Ctrl+O".
    return ToUtf8(std::u16string_view(tooltip).substr(open + 2, tooltip.size() - open - 3));
}

// For each button, the key its tooltip names must be the key shown beside the menu item, and when
// that key belongs to a key table, the main table must run this very command with it.
TEST(CommandTextsTest, EveryTooltipNamesTheKeysThatRunItsCommand) {
    const CommandTable table;
    const auto mainKeys = AcceleratorTable(AcceleratorTableId::Main);
    for (int image = 0; image < ToolbarImageCount; ++image) {
        if (image == ToolbarSeparator) continue;
        const int command = table.entryForImage(image)->command;
        const CommandDefinition& definition = *FindCommandText(command);
        const std::u16string tooltip = Tooltip(definition);
        EXPECT_FALSE(tooltip.empty()) << command;  // every button has one
        const std::string named = KeyNamed(tooltip);
        EXPECT_EQ(named, ToUtf8(definition.keys)) << command;  // the key beside the menu item
        if (named.empty() || definition.keyTables == KeyTables::None) continue;
        // Enter, Add's key, is the work table's own; every other named key is in the key table.
        const bool runs = std::any_of(mainKeys.begin(), mainKeys.end(), [&](const Accelerator& accelerator) {
            return accelerator.keys == named && ToInt(accelerator.command) == command;
        });
        EXPECT_TRUE(runs) << command << " " << named;
    }
    // A tooltip is the label followed by the key in parentheses; without a key it is the label
    // alone, and a command without a button has an empty tooltip.
    EXPECT_EQ(Tooltip(*FindCommandText(CommandId::Save)), u"Guardar (Ctrl+S)");
    EXPECT_EQ(Tooltip(*FindCommandText(CommandId::CorrectCoordinates)), u"Corregir Coordenadas (Alt+M)");
    EXPECT_EQ(Tooltip(*FindCommandText(CommandId::TableFont)), u"Panel Font");  // no key
    EXPECT_EQ(Tooltip(*FindCommandText(CommandId::Exit)), u"");  // no button, no tooltip
}

// Recent items go in at RecentMenuPosition, right after the separator that follows SaveToDevice
// and before ConvertFormats.
TEST(CommandTextsTest, FileMenuLeavesRoomForRecentItems) {
    const auto file = MenuItems(MenuId::File);
    EXPECT_EQ(file[RecentMenuPosition - 1], MenuSeparator);
    EXPECT_EQ(file[RecentMenuPosition - 2], CommandId::SaveToDevice);
    EXPECT_EQ(file[RecentMenuPosition], CommandId::ConvertFormats);
}

TEST(CommandTextsTest, PlainMenuText) {
    // The & marker and a trailing key in parentheses are dropped; a trailing "..." is kept.
    EXPECT_EQ(PlainMenuText(u"&Ver Barra Menú"), u"Ver Barra Menú");
    EXPECT_EQ(PlainMenuText(u"Abrir (Ctrl+O)"), u"Abrir");
    EXPECT_EQ(PlainMenuText(u"Abrir..."), u"Abrir...");
}

TEST(AcceleratorTablesTest, EveryKeyRunsOneCommandAndTheMapPaneLacksTheClipboardKeys) {
    const auto main = AcceleratorTable(AcceleratorTableId::Main);
    const auto map = AcceleratorTable(AcceleratorTableId::MapPane);
    std::set<std::string_view> keys;
    // No key may appear twice in the main table.
    for (const Accelerator& accelerator : main) EXPECT_TRUE(keys.insert(accelerator.keys).second) << accelerator.keys;
    // Every key a command names is in the tables it belongs to, and in no other.
    for (const CommandDefinition& definition : BuiltInCommandDefinitions()) {
        std::vector<std::string> named;
        if (!definition.keys.empty()) named.push_back(ToUtf8(definition.keys));
        // Splits moreKeys at single spaces, so "A B" gives "A" then "B". When no blank is left,
        // substr takes the rest and the loop ends on an empty view.
        for (std::string_view more = definition.moreKeys; !more.empty();) {
            const std::size_t blank = more.find(' ');
            named.emplace_back(more.substr(0, blank));
            more = blank == std::string_view::npos ? std::string_view{} : more.substr(blank + 1);
        }
        for (const std::string& key : named) {
            const auto in = [&](std::span<const Accelerator> table) {
                return std::any_of(table.begin(), table.end(), [&](const Accelerator& accelerator) {
                    return accelerator.keys == key && accelerator.command == definition.id;
                });
            };
            // A key belongs to the main table exactly when the command has key tables, and to the
            // map pane's table only for MainAndMapPane.
            EXPECT_EQ(in(main), definition.keyTables != KeyTables::None) << key;
            EXPECT_EQ(in(map), definition.keyTables == KeyTables::MainAndMapPane) << key;
        }
    }
    // None of the clipboard keys or the Menu key may run anything in the map pane.
    for (const Accelerator& accelerator : map)
        for (const std::string_view kept : {"Ctrl+C", "Ctrl+V", "Ctrl+X", "Del", "Shift+Del", "Ctrl+Ins", "Shift+Ins", "Menu"})
            EXPECT_NE(accelerator.keys, kept);
}

}  // namespace
}  // namespace wayloom

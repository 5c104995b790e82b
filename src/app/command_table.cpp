// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_table.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "app/command_ids.h"
#include "base/string_table.h"
#include "base/text_codec.h"

namespace wayloom {

namespace {

using C = CommandId;
constexpr CommandId Separator = CommandId::None;

// The entries in table order; buttons take image indexes 0, 1, 2 ... in this order.
const std::initializer_list<CommandId> TableOrder = {
    C::New, C::Open, C::OpenFavorites, C::Save, C::SaveAs, C::Import, C::Export, C::ConvertFormats, Separator,
    C::Undo, C::Redo, C::Add, C::Insert, C::CombineColumns, C::Edit, C::Delete, C::DeleteColumns, Separator,
    C::Cut, C::Copy, C::Paste, C::LookUpAddresses, Separator,
    C::Find, C::FindNext, C::Replace, C::ReplaceNext, Separator,
    C::CorrectCoordinates, C::CheckItns, C::AddFavorite, C::AddPois, Separator,
    C::MarkDestinations, C::MarkWaypoints, C::MarkToVisit, C::MarkVisited, Separator,
    C::AutoRoute, C::MoveUp, C::MoveDown, C::Reverse, C::ChooseBase, C::MyBase, C::SortAscending, C::SortDescending, Separator,
    C::GoogleMaps, C::GoogleEarth, Separator,
    C::QuickGpsFix, C::TableFont, C::BackgroundPicture, C::Options, Separator,
    C::HelpTomTom, C::HelpForum, C::HelpProduct, C::HelpMail, C::About,
};

}  // namespace

CommandTable::CommandTable() {
    static_assert(CommandTableSize == 60);
    std::size_t i = 0;
    int image = 0;
    for (const CommandId command : TableOrder) {
        CommandEntry& entry = entries_[i++];
        entry.command = ToInt(command);
        entry.image = command == Separator ? ToolbarSeparator : image++;
        entry.state = StateEnabled;
    }
}

const CommandEntry* CommandTable::entryForImage(int image) const {
    if (image < 0 || image >= ToolbarImageCount) return nullptr;
    for (const CommandEntry& entry : entries_)
        if (entry.image == image) return &entry;
    return nullptr;
}

const CommandEntry* CommandTable::find(int command) const {
    if (command == ToInt(Separator)) return nullptr;
    for (const CommandEntry& entry : entries_)
        if (entry.command == command) return &entry;
    return nullptr;
}

CommandEntry* CommandTable::find(int command) {
    return const_cast<CommandEntry*>(std::as_const(*this).find(command));
}

int CommandTable::imageOf(int command) const {
    const CommandEntry* entry = find(command);
    return entry ? entry->image : -1;
}

void CommandTable::setBit(int command, std::uint8_t mask, bool on) {
    CommandEntry* entry = find(command);
    if (!entry) return;
    const std::uint8_t state = on ? entry->state | mask : entry->state & ~mask;
    if (state == entry->state) return;
    entry->state = state;
    if (changed) changed(command);
}

bool CommandTable::bit(int command, std::uint8_t mask, bool absent) const {
    const CommandEntry* entry = find(command);
    return entry ? (entry->state & mask) != 0 : absent;
}

ToolbarButtons DefaultToolbarButtons() {
    const CommandTable table;
    ToolbarButtons buttons;
    for (const CommandEntry& entry : table.entries()) buttons.push_back(entry.image);
    return buttons;
}

ToolbarButtons ParseToolbarButtons(std::u16string_view text) {
    const std::string ascii = ToUtf8(text);
    const char* p = ascii.data();
    const char* const end = p + ascii.size();
    ToolbarButtons buttons;
    for (;;) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        if (p < end && *p == '+') ++p;
        long number = 0;
        const auto [next, error] = std::from_chars(p, end, number);
        if (next == p) break;
        p = next;
        if (error != std::errc() || number < 0 || number > ToolbarSeparator) continue;
        const int image = static_cast<int>(number);
        if (image != ToolbarSeparator && std::find(buttons.begin(), buttons.end(), image) != buttons.end()) continue;
        buttons.push_back(image);
    }
    return buttons;
}

std::u16string FormatToolbarButtons(const ToolbarButtons& buttons) {
    std::u16string text;
    for (const int image : buttons) {
        if (!text.empty()) text += u' ';
        text += NumberText(image);
    }
    return text;
}

bool HasAnyButton(const ToolbarButtons& buttons) {
    return std::any_of(buttons.begin(), buttons.end(), [](int image) { return image != ToolbarSeparator; });
}

}  // namespace wayloom

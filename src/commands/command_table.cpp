// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_table.h"

#include <algorithm>
#include <utility>

namespace wayloom {

namespace {

using C = CommandId;
// Separators occupy table entries under the number of None; find refuses that number, so no lookup
// ever lands on a separator.
constexpr CommandId Separator = CommandId::None;

// The entries in table order; buttons take image indexes 0, 1, 2 ... in this order, but for the
// program's own commands, whose images follow the separator's number.
const std::initializer_list<CommandId> TableOrder = {
    C::New, C::Open, C::OpenFavorites, C::Save, C::SaveAs, C::Import, C::Export, C::SplitIntoLegs, C::SaveToDevice,
    C::ConvertFormats, Separator,
    C::Undo, C::Redo, C::Add, C::Insert, C::CombineColumns, C::Edit, C::Delete, C::DeleteColumns, Separator,
    C::Cut, C::Copy, C::Paste, C::LookUpAddresses, Separator,
    C::Find, C::FindNext, C::Replace, C::ReplaceNext, Separator,
    C::CorrectCoordinates, C::CheckItns, C::AddFavorite, C::AddPois, Separator,
    C::MarkDestinations, C::MarkWaypoints, C::MarkToVisit, C::MarkVisited, Separator,
    C::AutoRoute, C::TripSheet, C::MoveUp, C::MoveDown, C::Reverse, C::ChooseBase, C::MyBase, C::SortAscending, C::SortDescending, Separator,
    C::GoogleMaps, C::GoogleEarth, Separator,
    C::QuickGpsFix, C::TableFont, C::BackgroundPicture, C::Options, Separator,
    C::HelpTomTom, C::HelpForum, C::HelpProduct, C::HelpMail, C::About,
};

// These buttons keep fixed image numbers and do not advance the running counter.
constexpr std::pair<CommandId, int> OwnImages[] = {{C::SplitIntoLegs, 52}, {C::SaveToDevice, 53}, {C::TripSheet, 54}};

}  // namespace

CommandTable::CommandTable() {
    // TableOrder lists 54 commands and 9 separators, one per entry.
    static_assert(CommandTableSize == 63);
    std::size_t i = 0;
    int image = 0;
    for (const CommandId command : TableOrder) {
        CommandEntry& entry = entries_[i++];
        entry.command = ToInt(command);
        const auto own = std::find_if(std::begin(OwnImages), std::end(OwnImages),
                                      [command](const auto& pair) { return pair.first == command; });
        // The counter advances only for ordinary commands. For example, SplitIntoLegs and
        // SaveToDevice take 52 and 53, so ConvertFormats, after them, still gets 7. About, the
        // last entry, gets 50.
        entry.image = command == Separator ? ToolbarSeparator : own != std::end(OwnImages) ? own->second : image++;
        // Each entry starts with only the enabled bit set.
        entry.state = StateEnabled;
    }
}

// Numbers that are not toolbar images are rejected first; otherwise the first entry carrying that
// image is returned.
const CommandEntry* CommandTable::entryForImage(int image) const {
    if (!IsToolbarImage(image)) return nullptr;
    for (const CommandEntry& entry : entries_)
        if (entry.image == image) return &entry;
    return nullptr;
}

const CommandEntry* CommandTable::find(int command) const {
    // Command 0 is refused so a separator entry never answers for it.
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

// A command without an entry is ignored. `changed` fires only when the state really differs, so
// the enable calls repeated at every tick notify nothing when nothing moved.
void CommandTable::setBit(int command, std::uint8_t mask, bool on) {
    CommandEntry* entry = find(command);
    if (!entry) return;
    const std::uint8_t state = on ? entry->state | mask : entry->state & ~mask;
    if (state == entry->state) return;
    entry->state = state;
    if (changed) changed(command);
}

// `absent` is the answer for a command that has no entry.
bool CommandTable::bit(int command, std::uint8_t mask, bool absent) const {
    const CommandEntry* entry = find(command);
    return entry ? (entry->state & mask) != 0 : absent;
}

// The default button layout is the images of a fresh table in table order, with separators as
// ToolbarSeparator.
ToolbarButtons DefaultToolbarButtons() {
    const CommandTable table;
    ToolbarButtons buttons;
    for (const CommandEntry& entry : table.entries()) buttons.push_back(entry.image);
    return buttons;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/accelerator_tables.h"

#include <vector>

#include "base/text_codec.h"
#include "commands/command_definitions.h"

namespace wayloom {

namespace {

// Table 500 begins with table 2000: the keys of the map pane first, then those that stay with the
// map page while it has the keyboard (clipboard, deletion and the Applications key).
std::vector<Accelerator> BuildMainTable(std::size_t& mapPaneCount) {
    std::vector<Accelerator> table;
    for (const KeyTables tables : {KeyTables::MainAndMapPane, KeyTables::Main}) {
        for (const CommandDefinition& definition : BuiltInCommandDefinitions()) {
            if (definition.keyTables != tables) continue;
            if (!definition.keys.empty()) table.push_back({ToUtf8(definition.keys), definition.id});
            std::string_view more = definition.moreKeys;
            while (!more.empty()) {
                const std::size_t blank = more.find(' ');
                table.push_back({std::string(more.substr(0, blank)), definition.id});
                more = blank == std::string_view::npos ? std::string_view{} : more.substr(blank + 1);
            }
        }
        if (tables == KeyTables::MainAndMapPane) mapPaneCount = table.size();
    }
    return table;
}

}  // namespace

std::span<const Accelerator> AcceleratorTable(AcceleratorTableId id) {
    static std::size_t mapPaneCount = 0;
    static const std::vector<Accelerator> main = BuildMainTable(mapPaneCount);
    const std::span<const Accelerator> all(main);
    return id == AcceleratorTableId::Main ? all : all.first(mapPaneCount);
}

}  // namespace wayloom

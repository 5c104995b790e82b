// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page's messages to the host ("<", TAB, a command digit and TAB-led fields) and what they do
// to the table: add, insert, change, select, delete or edit an entry, each map edit one undo step.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/document.h"

namespace wayloom {

inline constexpr std::u16string_view PageReadyMessage = u"Wayloom";
inline constexpr std::u16string_view PageTerminateMessage = u"Terminate Google Maps";

struct PageMessage {
    int command = 0;  // 0 add, 1 insert, 2 change (or flush), 3 select, 4 delete, 5 edit
    std::vector<std::u16string> fields;
};

// nullopt for anything that is not "<", TAB, a digit 0..5 and TAB-led fields. Coordinate fields
// "-0.00000" come back as "0.00000".
std::optional<PageMessage> ParsePageMessage(std::u16string_view text);

// The first row whose name is `name` and whose coordinates, in the page's five-decimal form, are
// `lng` and `lat` (exact comparison); -1 when none is.
int FindMessageRow(const Document& document, std::u16string_view name, std::u16string_view lng,
                   std::u16string_view lat);

struct MapHostState {
    bool pageReady = false;
    bool flushRunning = false;
    bool syncRequested = false;  // the selected row goes to the page at the next tick
};

// What the window still has to do after a message.
struct PageMessageOutcome {
    bool closePane = false;   // the page could not start its map
    bool cancelEdit = false;  // the cell editor was open: it is cancelled, the message lost
    bool startFlush = false;  // every pending marker change is to be applied now
    int editRow = -1;         // open the cell editor on this row ...
    int editColumn = 0;       // ... at this column (0 name, 1 Lng, 2 Lat)
};

PageMessageOutcome HandlePageMessage(Document& document, MapHostState& host, std::u16string_view text,
                                     bool editorOpen);

// Applies the change messages the page left for its pending markers, all in the undo step the
// flush request opened, then sends the list once.
void ApplyFlush(Document& document, MapHostState& host, const std::vector<std::u16string>& changes);

}  // namespace wayloom

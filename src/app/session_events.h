// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the commands did to the session, told to the window that shows it: it follows with what
// belongs to the desktop (the recent menu and the profile, the automatic save's timer, the map page,
// a new document after a failed Open, its bars). Headless sessions leave the do-nothing defaults.
#include <string>

#include "base/options.h"
#include "formats/file_kind.h"

namespace wayloom {

class SessionEvents {
public:
    virtual ~SessionEvents() = default;
    // New left the untitled, empty itinerary.
    virtual void documentRenewed() {}
    // An Open, Save (As), Import or Export ended; `ok` false when the file routine failed (its
    // message shown) or a question on its way was declined.
    virtual void fileOperationEnded(FileOperation /*operation*/, const std::u16string& /*path*/, bool /*ok*/) {}
    // A path joined the recent list.
    virtual void recentListChanged() {}
    // The options changed (a view command, the options dialog); `before` as they were. The window
    // follows what it shows: its bars, the table's shading, the automatic save's timer, the map.
    virtual void optionsChanged(const Options& /*before*/) {}
};

// The listener of a session nobody shows.
inline SessionEvents& NoSessionEvents() {
    static SessionEvents none;
    return none;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's state: the document, the recent files, how deep the program is in modal work, and the
// find and check choices. The command states live one layer up, in CommandSession.
#include "app/recent_files.h"
#include "app/session_events.h"
#include "search/check_run.h"
#include "search/find_replace.h"
#include "table/document.h"

namespace wayloom {

struct Session {
    Session() { document.attachPorts({.checkResults = &checkRun}); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Document document;        // the open itinerary
    RecentFiles recentFiles;  // newest first
    int modalDepth = 0;
    FindSettings findSettings;    // the find and replace dialogs' choices, for the whole run
    CheckSettings checkSettings;  // the check dialog's choices, for the whole run
    CheckRun checkRun;            // the results window's state while it is open
    SessionEvents* events = &NoSessionEvents();  // the window that shows the session, if any
};

}  // namespace wayloom

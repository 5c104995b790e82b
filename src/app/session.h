// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's state around the document: the command states the toolbar and menus mirror, the
// recent files, and how deep the program is in modal work.
#include "app/command_table.h"
#include "app/recent_files.h"
#include "table/document.h"

namespace wayloom {

struct Session : Document {
    CommandTable commands;  // every button command's enabled, checked and pressed state
    RecentFiles recentFiles;  // newest first
    int modalDepth = 0;
};

}  // namespace wayloom

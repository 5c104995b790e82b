// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The session as the commands see it: the program's Session and the command table whose enabled,
// checked and pressed states the toolbar and the menus mirror. The table holds the command
// vocabulary, which sits above the session's layer, so it joins the session here.
#include "app/session.h"
#include "base/private_files.h"
#include "commands/command_table.h"
#include "commands/online_state.h"
#include "commands/file_ports.h"
#include "device/device_watch.h"

namespace wayloom {

struct CommandSession : Session {
    CommandTable commands;  // every button command's enabled, checked and pressed state
    // The folder browsers' last choices, kept for the run.
    FolderBrowserChoice conversionChoice;
    FolderBrowserChoice favoritesChoice;
    FolderBrowserChoice legsChoice;
    std::u16string startupPath;  // the file named at start, opened by OpenStartupPath
    std::u16string lastFileFolder;  // the folder of the file last chosen in a file dialog
    RunFile earthFile;           // the entries handed to Google Earth
    OnlineState online;          // what the online commands keep for the run
    // Where the removable volumes are looked for (SaveToDevice); tests and batch scripts give their own.
    MountTable mountTable;
    DeviceWatch deviceWatch;  // whether a device is mounted, without reading the table at every update
};

}  // namespace wayloom

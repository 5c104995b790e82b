#pragma once
// What a running command may use: the session, and the ports to the parts of the desktop it talks
// to. Every port has a do-nothing default, so the batch mode, the converter and the tests run the
// same commands without a window.
#include "app/file_commands.h"
#include "app/session.h"
#include "commands/command_spec.h"

namespace wayloom {

// The cell editor over the table.
class CellEditorPort {
public:
    virtual ~CellEditorPort() = default;
    virtual bool isOpen() const { return false; }
    virtual int row() const { return -1; }
    // Commits an open edit first, as menus, toolbar, header clicks, closing and saving do; false
    // when the edit was refused and the editor stays open.
    virtual bool commit() { return true; }
};

class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual bool hasEntries() const { return false; }  // the program's own or the sibling's entries
    virtual bool hasText() const { return false; }
};

class FindPort {
public:
    virtual ~FindPort() = default;
    virtual bool hasSearchText() const { return false; }
};

// The other programs of the desktop the commands hand entries to.
class DesktopPort {
public:
    virtual ~DesktopPort() = default;
    virtual bool homeServicePresent() const { return false; }  // TomTom HOME takes Favorites
    virtual bool siblingRunning() const { return false; }      // the sibling editor runs
    virtual bool earthAvailable() const { return false; }      // Google Earth is installed
};

class CommandEnv {
public:
    explicit CommandEnv(Session& session);

    Session& session;
    FileDialogPort* fileDialogs = nullptr;  // null: every file dialog is cancelled
    CellEditorPort* cellEditor;
    ClipboardPort* clipboard;
    FindPort* find;
    DesktopPort* desktop;

    UiPort& ui() const { return *session.ui; }
    CommandContext context() const;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a running command may use: the session, and the ports to the parts of the desktop it talks
// to. Every port has a do-nothing default, so the batch mode, the converter and the tests run the
// same commands without a window.
#include <optional>
#include <string>

#include "app/file_commands.h"
#include "commands/command_session.h"
#include "table/column_edits.h"
#include "commands/command_definition.h"
#include "commands/file_ports.h"
#include "files/file_operation.h"

namespace wayloom {

class OnlinePort;
class SettingsProfile;

// The cell editor over the table.
class CellEditorPort {
public:
    virtual ~CellEditorPort() = default;
    virtual bool isOpen() const { return false; }
    virtual int row() const { return -1; }
    // Commits an open edit first, as menus, toolbar, header clicks, closing and saving do; false
    // when the edit was refused and the editor stays open.
    virtual bool commit() { return true; }
    // Opens the editor over `row`, in the document's current column (Nombre unless that is Lng or Lat).
    virtual void open(int /*row*/) {}
};

// The system clipboard. Entry bytes are the records of table/clipboard_records.h.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual bool hasEntries() const { return false; }  // the program's own or the sibling's entries
    virtual bool hasText() const { return false; }

    struct Entries {
        std::string bytes;
        bool sibling = false;  // the sibling editor's format (the own one is preferred when both are there)
    };
    virtual std::optional<Entries> entries() const { return std::nullopt; }
    virtual std::optional<std::u16string> text() const { return std::nullopt; }
    // Replace the clipboard's contents; false when the clipboard cannot be used now.
    virtual bool putEntries(const std::string& /*ownBytes*/, const std::u16string& /*text*/) { return false; }
    virtual bool putText(const std::u16string& /*text*/) { return false; }
};

// The editing commands' own dialogs; nullopt when cancelled.
class EditDialogsPort {
public:
    virtual ~EditDialogsPort() = default;
    virtual std::optional<MergeChoice> askMerge() { return std::nullopt; }          // 6002
    virtual std::optional<ClearChoice> askClearColumns() { return std::nullopt; }   // 6003
};

// The find, replace and check dialogs, and the check-results window around the session's CheckRun.
class FindPort {
public:
    virtual ~FindPort() = default;
    // Dialog 6004 (find) or 6005 (replace) over `settings`; "Aceptar" stores into them: true.
    virtual bool askFind(FindSettings& /*settings*/, bool /*replace*/) { return false; }
    // Dialog 6006 over `settings`; "Aceptar" stores the choices and the threshold: true.
    virtual bool askCheck(CheckSettings& /*settings*/) { return false; }
    // A check begins: the results window is made, hidden, to follow the session's CheckRun.
    virtual void openCheckResults() {}
    // CheckItns while the results window is open brings it to the front.
    virtual void activateCheckResults() {}
};

// What the sibling editor made of entries handed to it: taken; busy or silent; answering what no
// sibling answers; not a program of this user; or the user gave up waiting (Escape).
enum class SiblingReply { Taken, Busy, Incompatible, Untrusted, Cancelled };

// The options dialog over the current options; nullopt after Cancel.
class OptionsDialogPort {
public:
    virtual ~OptionsDialogPort() = default;
    virtual std::optional<Options> askOptions(const Options& /*current*/) { return std::nullopt; }
};

// The other programs of the desktop the commands hand entries and links to.
class DesktopPort {
public:
    virtual ~DesktopPort() = default;
    virtual bool homeServicePresent() const { return false; }  // TomTom HOME takes Favorites
    virtual bool earthAvailable() const { return false; }      // Google Earth is installed
    // Hands a link to the program the desktop opens its scheme with; false when none took it.
    virtual bool openLink(std::u16string_view /*link*/) { return false; }
};

// The sibling editor, reached through the exchange with other programs.
class SiblingPort {
public:
    virtual ~SiblingPort() = default;
    virtual bool siblingRunning() const { return false; }  // the sibling editor runs
    // Asks the sibling editor whether it can receive (waiting at most 500 ms) and hands it the
    // block of "Añadir POIs" records (the window going on meanwhile; Escape cancels); Busy when
    // none runs or it does not answer in time.
    virtual SiblingReply sendToSibling(const std::string& /*block*/) { return SiblingReply::Busy; }
};

// The trip sheet's window beside the main window (one at a time), which follows the itinerary.
class TripSheetPort {
public:
    virtual ~TripSheetPort() = default;
    // Opens the sheet, or brings it to the front when it is open.
    virtual void show() {}
};

class CommandEnv {
public:
    explicit CommandEnv(CommandSession& session);

    CommandSession& session;
    FileDialogPort* fileDialogs = nullptr;  // null: every file dialog is cancelled
    FolderBrowserPort* folderBrowser;
    PathImportPort* pathImport;
    CellEditorPort* cellEditor;
    EditDialogsPort* editDialogs;
    ClipboardPort* clipboard;
    FindPort* find;
    DesktopPort* desktop;
    SiblingPort* sibling;
    OnlinePort* online;
    OptionsDialogPort* optionsDialog;
    DevicePort* devices;
    TripSheetPort* tripSheet;
    const SettingsProfile* profile = nullptr;  // read: services, base places (null: the defaults)
    SettingsProfile* written = nullptr;        // where the options and base places are kept (null: nowhere)

    UiPort& ui() const { return *session.document.ui(); }
    CommandContext context() const;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame of a command that changes entries: the undo step begins when the scope opens, with the
// command's status text and, for long ones, the busy cursor; when it closes the title and the status
// bar are refreshed and, if rows changed, the document counts as modified (unless only the automatic
// base entry changed) and the map page shows the new rows.
#include <string_view>

#include "table/document.h"

namespace wayloom {

struct EditFrame {
    std::u16string_view status;  // shown while the command runs; empty: none
    bool busy = false;           // the busy cursor
    bool refreshMap = true;      // some changes (visited marks) do not show on the map
};

// The status text and busy cursor while a command runs; the replay of a command in undo and redo
// shows the same.
class CommandFrame {
public:
    CommandFrame(Document& document, EditFrame frame) : document_(document), busy_(frame.busy) {
        if (!frame.status.empty()) document_.ui()->showStatus(frame.status);
        if (busy_) document_.ui()->beginProgress();
    }
    ~CommandFrame() { end(); }
    CommandFrame(const CommandFrame&) = delete;
    CommandFrame& operator=(const CommandFrame&) = delete;
    void end() {
        if (busy_) document_.ui()->endProgress();
        busy_ = false;
    }

private:
    Document& document_;
    bool busy_;
};

class EditStep {
public:
    explicit EditStep(Document& document, EditFrame frame = {})
        : document_(document), refreshMap_(frame.refreshMap), frame_(StepBegun(document), frame) {}
    ~EditStep() {
        frame_.end();
        document_.requestTitle();
        document_.requestStatusReset();
        if (!changed_) return;
        if (modifies_) document_.followJournal();
        if (refreshMap_) document_.mapPage()->refresh();
    }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

    // A row's content changed (row as it stands before the change).
    void changed(int row) {
        changed_ = true;
        if (!(row == 0 && document_.baseRowInserted())) modifies_ = true;
    }
    // Entries changed as a whole (their order).
    void changedEntries() { changed_ = modifies_ = true; }

private:
    // The step begins before the frame shows the command's status.
    static Document& StepBegun(Document& document) {
        document.journal.BeginStep();
        return document;
    }

    Document& document_;
    bool refreshMap_;
    CommandFrame frame_;
    bool changed_ = false;
    bool modifies_ = false;
};

}  // namespace wayloom

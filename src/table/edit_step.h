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

class EditStep {
public:
    explicit EditStep(Document& document, EditFrame frame = {}) : document_(document), frame_(frame) {
        document_.journal.BeginStep();
        if (!frame_.status.empty()) document_.ui()->showStatus(frame_.status);
        if (frame_.busy) document_.ui()->beginProgress();
    }
    ~EditStep() {
        if (frame_.busy) document_.ui()->endProgress();
        document_.requestTitle();
        document_.requestStatusReset();
        if (!changed_) return;
        if (modifies_) document_.followJournal();
        if (frame_.refreshMap) document_.mapPage()->refresh();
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
    Document& document_;
    EditFrame frame_;
    bool changed_ = false;
    bool modifies_ = false;
};

}  // namespace wayloom

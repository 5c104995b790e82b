#pragma once
// The frame of a command that changes entries: the undo step begins when the scope opens; when it
// closes the title and the status bar are refreshed and, if rows changed, the document counts as
// modified (unless only the automatic base entry changed) and the map page shows the new rows.
#include "table/document.h"

namespace wayloom {

class EditStep {
public:
    explicit EditStep(Document& document) : document_(document) { document_.journal.BeginStep(); }
    ~EditStep() {
        document_.titleDirty = 1;
        document_.statusReset = 1;
        if (!changed_) return;
        if (modifies_) document_.modified = 1;
        document_.mapPage->refresh();
    }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

    // A row's content changed (row as it stands before the change).
    void changed(int row) {
        changed_ = true;
        if (!(row == 0 && document_.baseRowInserted)) modifies_ = true;
    }

private:
    Document& document_;
    bool changed_ = false;
    bool modifies_ = false;
};

}  // namespace wayloom

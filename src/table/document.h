// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The itinerary being edited: the table, its undo journal, the base row and the derived state that
// follows edits, the file it came from, the options that decide how it is shown, and the ports of
// the windows that show it. The table commands and the file formats work on this alone.
#include <string>

#include "base/options.h"
#include "base/ui_port.h"
#include "model/coordinate_text.h"
#include "model/distance.h"
#include "formats/file_kind.h"
#include "model/undo_journal.h"
#include "table/document_ports.h"
#include "table/work_table.h"

namespace wayloom {

struct Document {
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // One set of options serves the document's display (coordinate form, distances, column order,
    // duplicate names) and the window's settings, so the two can never disagree.
    Options options;
    int adjacentDistance = 1;  // 1 distances between adjacent rows, 0 from the base point

    WorkTable table;
    UndoJournal journal;

    int baseRow = -1;
    bool baseRowInserted = false;
    PointTrig base;  // the base point, cached when the base row is set
    int currentColumn = -1;
    bool sortAscending = true;
    bool autoSaving = false;       // file operations run silently

    std::u16string filePath;
    std::u16string fileTitle;
    FileKind fileKind = FileKind::Itn;
    // The file holds data the entries do not keep (routes, tracks, further columns, ...): a save over
    // it asks first and the automatic save never replaces it. Set by Open, cleared by a save.
    bool fileHoldsUnkeptData = false;
    // The path came from a recovery copy, not from a choice of the user's in this run: a save over it
    // names it and asks first, and the automatic save never writes it. Cleared by Open and Save.
    bool fileUnconfirmed = false;
    FileOperation fileOperation = FileOperation::Open;

    TableViewPort* view;
    CheckResultsPort* checkResults;
    MapPagePort* mapPage;
    UiPort* ui;  // messages, dialogs, status text and progress
    DocumentEvents* events;

    CoordinateDisplay display() const {
        return DisplayOf(options);
    }
    bool showDistance() const { return options[Option::ShowDistance]; }
    bool metric() const { return options[Option::MetricUnit]; }

    // The itinerary differs from its file. Changed only here, so the window hears of every change.
    bool modified() const { return modified_; }
    void setModified(bool modified);
    // The file's title or its modified mark changed: the window composes its title again.
    void requestTitle() { events->titleChanged(); }
    // The status bar's note goes at its next refresh; clearing the request keeps a note just shown.
    bool statusResetPending() const { return statusReset_; }
    void requestStatusReset();
    void clearStatusReset() { statusReset_ = false; }

private:
    // Hands the table's row and selection notifications on to `events`.
    class TableEvents final : public TableObserver {
    public:
        explicit TableEvents(Document& document) : document_(document) {}
        void rowsInserted(int, int) override { document_.events->rowsChanged(); }
        void rowsRemoved(int, int) override { document_.events->rowsChanged(); }
        void rowChanged(int) override { document_.events->rowsChanged(); }
        void layoutChanged() override { document_.events->rowsChanged(); }
        void selectionChanged(int) override { document_.events->selectionChanged(); }

    private:
        Document& document_;
    };
    TableEvents tableEvents_{*this};
    bool modified_ = false;
    bool statusReset_ = false;
};

}  // namespace wayloom

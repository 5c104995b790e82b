// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The itinerary being edited: the table, its undo journal, the base row and the derived state that
// follows edits, the file it came from, the options that decide how it is shown, and the ports of
// the windows that show it. The table commands and the file formats work on this alone. What has
// rules (the base row, the file's identity, the modified state, the ports) is changed only through
// the functions below, which keep the rules and tell the window.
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

// The windows' ports; a member left null keeps the document's own (at first one that does nothing).
struct DocumentPorts {
    TableViewPort* view = nullptr;
    CheckResultsPort* checkResults = nullptr;
    MapPagePort* mapPage = nullptr;
    UiPort* ui = nullptr;  // messages, dialogs, status text and progress
    DocumentEvents* events = nullptr;
};

// The file the itinerary came from or goes to.
struct FileIdentity {
    std::u16string path;
    std::u16string title;
    FileKind kind = FileKind::Itn;
    // The file holds data the entries do not keep (routes, tracks, further columns, ...): a save over
    // it asks first and the automatic save never replaces it. Set by Open, cleared by a save.
    bool holdsUnkeptData = false;
    // The path came from a recovery copy, not from a choice of the user's in this run: a save over it
    // names it and asks first, and the automatic save never writes it. Cleared by Open and Save.
    bool unconfirmed = false;
};

struct Document {
    Document();
    explicit Document(const DocumentPorts& ports);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // One set of options serves the document's display (coordinate form, distances, column order,
    // duplicate names) and the window's settings, so the two can never disagree.
    Options options;
    int adjacentDistance = 1;  // 1 distances between adjacent rows, 0 from the base point

    WorkTable table;
    UndoJournal journal;

    PointTrig base;  // the base point, cached when the base row is set
    int currentColumn = -1;
    bool sortAscending = true;
    bool autoSaving = false;  // file operations run silently
    FileOperation fileOperation = FileOperation::Open;

    // The composition root gives the windows' ports before anything runs.
    void attachPorts(const DocumentPorts& ports);
    // A window going away: each of its ports that is attached gives way to one that does nothing.
    void detachPorts(const DocumentPorts& ports);
    DocumentPorts ports() const { return ports_; }
    TableViewPort* view() const { return ports_.view; }
    CheckResultsPort* checkResults() const { return ports_.checkResults; }
    MapPagePort* mapPage() const { return ports_.mapPage; }
    UiPort* ui() const { return ports_.ui; }
    DocumentEvents* events() const { return ports_.events; }

    CoordinateDisplay display() const { return DisplayOf(options); }
    bool showDistance() const { return options[Option::ShowDistance]; }
    bool metric() const { return options[Option::MetricUnit]; }

    // The row distances are measured from, or -1.
    int baseRow() const { return baseRow_; }
    // Row 0 is the automatic base entry, put there for the distances and not part of the itinerary.
    bool baseRowInserted() const { return baseRowInserted_; }
    void placeBaseRow(int row) { baseRow_ = row; }
    void setBaseRowInserted(bool inserted) { baseRowInserted_ = inserted; }
    // The base row moves with its entry when a row is inserted at `row` or removed from it; removing
    // the base row itself leaves none.
    void baseRowAfterInsert(int row) {
        if (baseRow_ >= row) ++baseRow_;
    }
    void baseRowAfterRemoval(int row);
    // Neither a base row nor the automatic base entry.
    void clearBase() {
        baseRow_ = -1;
        baseRowInserted_ = false;
    }

    const FileIdentity& file() const { return file_; }
    const std::u16string& filePath() const { return file_.path; }
    const std::u16string& fileTitle() const { return file_.title; }
    FileKind fileKind() const { return file_.kind; }
    bool fileHoldsUnkeptData() const { return file_.holdsUnkeptData; }
    bool fileUnconfirmed() const { return file_.unconfirmed; }
    // The user chose this file now (Open, Save): it is confirmed. The window composes its title again.
    void takeFile(std::u16string path, std::u16string title, FileKind kind);
    void setFileHoldsUnkeptData(bool holds) { file_.holdsUnkeptData = holds; }
    // A recovery copy's rows stand for the file it names, which the user has not confirmed in this run;
    // they differ from that file.
    void takeRecoveredFile(FileIdentity identity);
    // A new, empty itinerary without a file.
    void becomeUntitled();

    // The itinerary differs from its file. It follows the journal's save point; the exceptions are
    // below, and each is what tells the window of a change.
    bool modified() const { return modified_; }
    // After an edit, an undo or a redo: modified when the steps between the save point and the current
    // one change entries (those touching only the automatic base entry, the base point or the
    // distance column do not; see UndoJournal::DiffersFromSavePoint).
    void followJournal();
    // The rows are those of the file: opened, saved, or a new itinerary.
    void markSaved();
    // Exceptions that no step of the journal stands for, so that no undo makes the rows match the file
    // again: an opened file that lost entries while loading, and a recovery copy's rows.
    void markUnlikeFile();
    // Exception: a failed Open gives way to a new document, whatever the journal holds.
    void clearModifiedAfterFailedOpen() { setModified(false); }

    // The file's title or its modified mark changed: the window composes its title again.
    void requestTitle() { ports_.events->titleChanged(); }
    // The status bar's note goes at its next refresh; clearing the request keeps a note just shown.
    bool statusResetPending() const { return statusReset_; }
    void requestStatusReset();
    void clearStatusReset() { statusReset_ = false; }

private:
    // Hands the table's row and selection notifications on to the events port.
    class TableEvents final : public TableObserver {
    public:
        explicit TableEvents(Document& document) : document_(document) {}
        void rowsInserted(int, int) override { document_.events()->rowsChanged(); }
        void rowsRemoved(int, int) override { document_.events()->rowsChanged(); }
        void rowChanged(int) override { document_.events()->rowsChanged(); }
        void layoutChanged() override { document_.events()->rowsChanged(); }
        void selectionChanged(int) override { document_.events()->selectionChanged(); }

    private:
        Document& document_;
    };

    void setModified(bool modified);

    DocumentPorts ports_;
    TableEvents tableEvents_{*this};
    int baseRow_ = -1;
    bool baseRowInserted_ = false;
    FileIdentity file_;
    bool modified_ = false;
    bool statusReset_ = false;
};

}  // namespace wayloom

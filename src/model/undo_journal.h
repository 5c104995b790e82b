// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 64-step undo and redo history of the work table. Records are made by the table wrappers;
// replaying them lives in table/undo_replay.h. Each replay swaps what a record holds with what the
// table holds, so one record serves both directions. The journal also knows the step at which the
// itinerary was last saved, so that undo and redo can tell whether the rows match the file.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/cell_text.h"

namespace wayloom {

enum class RecordKind : std::uint8_t {
    TextChange = 2,
    MarkChange = 3,
    Insert = 4,
    Delete = 5,
    MoveUp = 6,
    MoveDown = 7,
    Sort = 8,
    BaseChange = 9,
    DistanceToggle = 10,
    Reverse = 11,
};

// Base flag of text-change and delete records.
inline constexpr int BaseFlagNone = 0;
inline constexpr int BaseFlagBaseRow = 1;
inline constexpr int BaseFlagAutomaticBase = 2;

struct SortPair {
    int after;  // the row's position after the sort (a RowId until the sort has run)
    int mark;   // the row's mark before the sort
};

struct UndoRecord {
    RecordKind kind = RecordKind::TextChange;
    bool ascending = true;  // kind 8
    // The change touches the itinerary: anything but the automatic base entry, the base point and
    // the distance column.
    bool modifies = false;
    std::uint8_t column = 0;  // kind 2
    int row = 0;              // kind 8: the row count; kind 11: the first row
    int baseRowAfter = -1;    // kinds 9 and 10
    int detail = 0;           // base flag (2, 4, 5); new mark (3); sort column (8); last row (11)
    int mark = 0;             // old mark (3); the row's mark (4, 5)
    int baseRowBefore = -1;   // kind 4; kind 11: the base row when recorded
    // Kind 2: one text, the one to write back at the next replay. Kinds 4 and 5: name, Lng, Lat
    // (for an insert: empty until the first undo captures them). Kind 11: name, Lng, Lat of each
    // exchanged row in the order of ReversedRow, to write back at the next replay.
    std::unique_ptr<CellText[]> texts;
    std::unique_ptr<std::vector<SortPair>> pairs;  // kind 8
    std::unique_ptr<std::uint8_t[]> marks;         // kind 11: each exchanged row's mark, as `texts`
};

// Kind 11 covers the rows `row` to `detail` reversed end for end; an odd count leaves the middle row
// out. Its rows in the order the reverse exchanged them: first, last, first + 1, last - 1, ...
inline int ReversedRowCount(int first, int last) { return (last - first + 1) / 2 * 2; }
inline int ReversedRow(int first, int last, int k) { return k % 2 ? last - k / 2 : first + k / 2; }

// What AddRecord needs to know of the document (and may change: a delete adjusts the base row).
struct RecordContext {
    int& baseRow;
    bool baseRowInserted;
};

class UndoJournal {
public:
    enum class Mode { NewStep, Recording, Deferring, Suspended };
    static constexpr int StepCount = 64;

    // Nothing is recorded while one of these lives: loading a file, replaying a step, a hidden
    // table. When the outermost one ends the journal waits for a new step.
    class Suspended {
    public:
        explicit Suspended(UndoJournal& journal) : journal_(journal), outer_(journal.mode_ != Mode::Suspended) {
            journal_.mode_ = Mode::Suspended;
        }
        ~Suspended() {
            if (outer_) journal_.mode_ = Mode::NewStep;
        }
        Suspended(const Suspended&) = delete;
        Suspended& operator=(const Suspended&) = delete;

    private:
        UndoJournal& journal_;
        bool outer_;
    };

    Mode mode() const { return mode_; }
    bool suspended() const { return mode_ == Mode::Suspended; }
    // The next record opens a new step (unless recording is suspended).
    void BeginStep() {
        if (!suspended()) mode_ = Mode::NewStep;
    }
    // The next record is held back until the step's first real record (a new entry's insert).
    void DeferInsert() {
        if (!suspended()) mode_ = Mode::Deferring;
    }
    void DropPending() { pending_.reset(); }
    bool HasPending() const { return pending_.has_value(); }
    // The row of the waiting insert, or -1.
    int PendingRow() const { return pending_ ? pending_->row : -1; }

    // Returns the new record for the caller to fill, or nullptr while replaying, or when a pending
    // insert became the new step's first record instead.
    UndoRecord* AddRecord(int row, RecordKind kind, RecordContext context);

    bool CanUndo() const { return current_ != -1; }
    bool CanRedo() const { return current_ + 1 < StepCount && !steps_[current_ + 1].records.empty(); }
    // Forgets every step; the next record opens a new one. The empty journal is the saved state.
    void Reset();

    // The rows as they stand now are those of the file (saved, opened, or a new itinerary).
    void MarkSaved() { savePoint_ = current_; }
    // The rows as they stand now differ from the file and no undo or redo can bring them back to
    // it (an opened file that lost entries while loading).
    void ForgetSavePoint() { savePoint_ = NoSavePoint; }
    // Whether the steps between the save point and the current one change the itinerary; always
    // true once the save point was discarded (undone and overwritten, or pushed out of the 64 steps).
    bool DiffersFromSavePoint() const;

    int current() const { return current_; }
    void setCurrent(int step) { current_ = step; }
    // Records of a step, oldest first.
    std::vector<UndoRecord>& step(int index) { return steps_[index].records; }
    // The current step's newest record, or nullptr.
    const UndoRecord* newestRecord() const;

private:
    struct Step {
        std::vector<UndoRecord> records;
        bool modifies = false;  // one of its records does
    };
    static constexpr int NoSavePoint = -2;

    void Append(UndoRecord&& record);

    std::array<Step, StepCount> steps_;
    std::optional<UndoRecord> pending_;
    int current_ = -1;
    int savePoint_ = -1;  // the value of current_ at which the rows match the file, or NoSavePoint
    Mode mode_ = Mode::NewStep;
};

}  // namespace wayloom

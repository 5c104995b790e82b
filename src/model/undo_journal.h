// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 64-step undo and redo history of the work table. Each kind of record is made and replayed in
// its own file under table/undo/, and a step is replayed by table/undo_replay.h. Each replay swaps
// what a record holds with what the table holds, so one record serves both directions. The journal
// also knows the step at which the itinerary was last saved, so that undo and redo can tell whether
// the rows match the file.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "model/cell_text.h"

namespace wayloom {

// Whether a removed or rewritten row was the base row, and whether that was the automatic base entry.
enum class BaseFlag : std::uint8_t { None, BaseRow, AutomaticBase };

// A row's texts: name, Lng, Lat.
using RowTexts = std::array<CellText, 3>;

// One record per kind of change, each holding what replaying it needs.

struct TextChangeRecord {
    int row = 0;
    std::uint8_t column = 0;
    BaseFlag baseFlag = BaseFlag::None;
    CellText text;  // the text to write back at the next replay
};

struct MarkChangeRecord {
    int row = 0;
    int before = 0;  // the marks before and after the change
    int after = 0;
};

struct InsertRecord {
    int row = 0;
    int mark = 0;
    int baseRowBefore = -1;  // the base row before the insert, given back by its undo
    BaseFlag baseFlag = BaseFlag::None;
    std::unique_ptr<RowTexts> texts;  // empty until the first undo captures them
};

struct DeleteRecord {
    int row = 0;
    int mark = 0;
    BaseFlag baseFlag = BaseFlag::None;
    std::unique_ptr<RowTexts> texts;  // behind a pointer: every record is as large as the largest kind
};

// A row exchanged with its neighbour; `row` is where it is after the move.
struct MoveRecord {
    int row = 0;
    bool up = false;
};

struct SortPair {
    int after;  // the row's position after the sort (a RowId until the sort has run)
    int mark;   // the row's mark before the sort
};

struct SortRecord {
    std::uint8_t column = 0;
    bool ascending = true;
    std::vector<SortPair> pairs;  // one per row, in the order before the sort
};

struct BaseChangeRecord {
    int before = -1;  // the base rows before and after the change
    int after = -1;
};

struct DistanceToggleRecord {
    int baseRowBefore = -1;
    int baseRowAfter = -1;
};

// The rows `first` to `last` reversed end for end; an odd count leaves the middle row out.
struct ReverseRecord {
    int first = 0;
    int last = 0;
    int baseRow = -1;  // the base row when recorded
    // Each exchanged row's texts and mark in the order of ReversedRow, to write back at the next
    // replay. Two arrays: a mark beside each row's texts would pad it to their alignment.
    std::unique_ptr<RowTexts[]> texts;
    std::unique_ptr<std::uint8_t[]> marks;
};

using UndoRecord = std::variant<TextChangeRecord, MarkChangeRecord, InsertRecord, DeleteRecord, MoveRecord, SortRecord,
                                BaseChangeRecord, DistanceToggleRecord, ReverseRecord>;

// The row a record was made at: a reverse's first row; the base row before a base change or the
// distance toggle; a sort's row count.
int RecordRow(const UndoRecord& record);

// The exchanged rows of a reverse in the order it exchanged them: first, last, first + 1, last - 1, ...
inline int ReversedRowCount(int first, int last) { return (last - first + 1) / 2 * 2; }
inline int ReversedRow(int first, int last, int k) { return k % 2 ? last - k / 2 : first + k / 2; }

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
    int PendingRow() const { return pending_ ? RecordRow(pending_->record) : -1; }

    // Takes a record and returns it for the caller to finish, or nullptr while replaying, or when a
    // pending insert became the new step's first record instead. `modifies`: the change touches the
    // itinerary (anything but the automatic base entry, the base point and the distance column).
    template <typename Record>
    Record* AddRecord(Record record, bool modifies) {
        UndoRecord* added = Add(UndoRecord(std::move(record)), modifies);
        return added ? &std::get<Record>(*added) : nullptr;
    }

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
    std::deque<UndoRecord>& step(int index) { return steps_[index].records; }
    // The current step's newest record, or nullptr.
    const UndoRecord* newestRecord() const;

private:
    struct Step {
        // A deque: a step of a million records grows without copying them, and without leaving the
        // freed halves of a doubled buffer resident.
        std::deque<UndoRecord> records;
        // One of its records touches the itinerary: anything but the automatic base entry, the base
        // point and the distance column.
        bool modifies = false;
    };
    struct Pending {
        UndoRecord record;
        bool modifies;
    };
    static constexpr int NoSavePoint = -2;

    UndoRecord* Add(UndoRecord&& record, bool modifies);
    void Append(UndoRecord&& record, bool modifies);

    std::array<Step, StepCount> steps_;
    std::optional<Pending> pending_;
    int current_ = -1;
    int savePoint_ = -1;  // the value of current_ at which the rows match the file, or NoSavePoint
    Mode mode_ = Mode::NewStep;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/undo_journal.h"

#include <algorithm>

namespace wayloom {

namespace {

int BaseFlag(int row, const RecordContext& context) {
    if (row != context.baseRow) return BaseFlagNone;
    return context.baseRowInserted ? BaseFlagAutomaticBase : BaseFlagBaseRow;
}

// The automatic base entry is not part of the itinerary, and neither are the base point and the
// distance column.
bool Modifies(RecordKind kind, int row, const RecordContext& context) {
    switch (kind) {
    case RecordKind::BaseChange:
    case RecordKind::DistanceToggle:
        return false;
    case RecordKind::MoveUp:
    case RecordKind::MoveDown:
    case RecordKind::Sort:
        return true;
    default:
        return !(row == 0 && context.baseRowInserted);
    }
}

}  // namespace

UndoRecord* UndoJournal::AddRecord(int row, RecordKind kind, RecordContext context) {
    if (mode_ == Mode::Suspended) return nullptr;
    if (mode_ == Mode::NewStep) {
        ++current_;
        // A new step discards the redo history, and with it a save point that lay there.
        for (int i = current_; i < StepCount && !steps_[i].records.empty(); ++i) steps_[i] = Step();
        if (savePoint_ >= current_) savePoint_ = NoSavePoint;
        if (current_ == StepCount) {
            steps_[0] = Step();
            std::rotate(steps_.begin(), steps_.begin() + 1, steps_.end());
            current_ = StepCount - 1;
            // The state before the oldest step is gone for good.
            if (savePoint_ != NoSavePoint) savePoint_ = savePoint_ == -1 ? NoSavePoint : savePoint_ - 1;
        }
        mode_ = Mode::Recording;
        if (pending_) {
            Append(std::move(*pending_));
            pending_.reset();
            return nullptr;
        }
    }
    UndoRecord record;
    record.kind = kind;
    record.row = row;
    record.modifies = Modifies(kind, row, context);
    switch (kind) {
    case RecordKind::TextChange:
        record.detail = BaseFlag(row, context);
        break;
    case RecordKind::Insert:
        record.detail = (row == 0 && context.baseRowInserted) ? BaseFlagAutomaticBase : 0;
        break;
    case RecordKind::Delete:
        record.detail = BaseFlag(row, context);
        if (row == context.baseRow)
            context.baseRow = -1;
        else if (row < context.baseRow)
            --context.baseRow;
        break;
    default:
        break;
    }
    if (mode_ == Mode::Deferring) {
        pending_ = std::move(record);
        return &*pending_;
    }
    Append(std::move(record));
    return &steps_[current_].records.back();
}

void UndoJournal::Append(UndoRecord&& record) {
    Step& step = steps_[current_];
    step.modifies = step.modifies || record.modifies;
    step.records.push_back(std::move(record));
}

bool UndoJournal::DiffersFromSavePoint() const {
    if (savePoint_ == NoSavePoint) return true;
    for (int i = std::min(savePoint_, current_) + 1; i <= std::max(savePoint_, current_); ++i)
        if (steps_[i].modifies) return true;
    return false;
}

const UndoRecord* UndoJournal::newestRecord() const {
    if (current_ < 0 || steps_[current_].records.empty()) return nullptr;
    return &steps_[current_].records.back();
}

void UndoJournal::Reset() {
    for (Step& step : steps_) step = Step();
    pending_.reset();
    current_ = -1;
    savePoint_ = -1;
    if (!suspended()) mode_ = Mode::NewStep;
}

}  // namespace wayloom

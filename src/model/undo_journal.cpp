// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/undo_journal.h"

#include <algorithm>

namespace wayloom {

namespace {

template <typename... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

int RecordRow(const UndoRecord& record) {
    return std::visit(Overloaded{[](const ReverseRecord& reverse) { return reverse.first; },
                                 [](const BaseChangeRecord& change) { return change.before; },
                                 [](const DistanceToggleRecord& toggle) { return toggle.baseRowBefore; },
                                 [](const SortRecord& sort) { return static_cast<int>(sort.pairs.size()); },
                                 [](const auto& change) { return change.row; }},
                      record);
}

UndoRecord* UndoJournal::Add(UndoRecord&& record, bool modifies) {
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
            Append(std::move(pending_->record), pending_->modifies);
            pending_.reset();
            return nullptr;
        }
    }
    if (mode_ == Mode::Deferring) {
        pending_.emplace(Pending{std::move(record), modifies});
        return &pending_->record;
    }
    Append(std::move(record), modifies);
    return &steps_[current_].records.back();
}

void UndoJournal::Append(UndoRecord&& record, bool modifies) {
    Step& step = steps_[current_];
    step.modifies = step.modifies || modifies;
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

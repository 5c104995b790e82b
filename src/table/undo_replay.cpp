// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/undo_replay.h"

#include "base/string_table.h"
#include "table/undo/undo_kinds.h"

namespace wayloom {

namespace {

// Drawing waits for the end of a step that inserts or deletes rows.
bool StartsWithRowChange(const UndoRecord& record) {
    return std::holds_alternative<InsertRecord>(record) || std::holds_alternative<DeleteRecord>(record);
}

}  // namespace

void Undo(Document& document) {
    UndoJournal& journal = document.journal;
    const int current = journal.current();
    if (current < 0) return;
    std::deque<UndoRecord>& records = journal.step(current);
    if (StartsWithRowChange(records.back())) document.view()->setRedraw(false);

    Replay replay{document, records};
    {
        const UndoJournal::Suspended replaying(journal);
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            std::visit([&](auto& record) { Undo(replay, record); }, *it);
        journal.setCurrent(current - 1);
    }
    document.followJournal();
    std::visit([&](const auto& first) { CloseUndo(replay, first); }, records.front());
}

void Redo(Document& document) {
    UndoJournal& journal = document.journal;
    if (!journal.CanRedo()) return;
    const int current = journal.current() + 1;
    journal.setCurrent(current);
    std::deque<UndoRecord>& records = journal.step(current);
    if (StartsWithRowChange(records.front())) document.view()->setRedraw(false);

    Replay replay{document, records};
    {
        const UndoJournal::Suspended replaying(journal);
        for (UndoRecord& record : records) std::visit([&](auto& change) { Redo(replay, change); }, record);
    }
    document.followJournal();
    const int firstRow = RecordRow(records.front());
    std::visit([&](const auto& newest) { CloseRedo(replay, newest, firstRow); }, records.back());
}

namespace {

void ReplayCommand(Document& document, TextId status, void (*replay)(Document&)) {
    document.ui()->showStatus(Text(status));
    document.table.selectAll(false);
    document.table.setFocused(document.table.focusedRow(), false);
    replay(document);
    document.view()->setRedraw(true);
    document.mapPage()->refresh();
    document.requestTitle();
    document.requestStatusReset();
}

}  // namespace

void UndoCommand(Document& document) { ReplayCommand(document, TextId::StatusUndo, Undo); }
void RedoCommand(Document& document) { ReplayCommand(document, TextId::StatusRedo, Redo); }

}  // namespace wayloom

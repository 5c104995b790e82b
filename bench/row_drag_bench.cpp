// SPDX-License-Identifier: GPL-3.0-or-later
// Moving 10,000 scattered selected rows of a 100,000-row table by drag, its undo and its redo.
#include <chrono>
#include <cstdio>
#include <string>

#include "table/document.h"
#include "table/row_drag.h"
#include "table/undo_replay.h"

using namespace wayloom;

namespace {

template <typename F>
double Seconds(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    constexpr int Rows = 100000;
    Document document;
    document.options.set(Option::ShowDistance, true);
    RowItem item;
    for (int row = 0; row < Rows; ++row) {
        item.row = row;
        item.name = u"Entrada " + std::u16string(1, static_cast<char16_t>(u'A' + row % 26));
        item.lng = u"-3.70380";
        item.lat = u"40.41680";
        item.selected = row % 10 == 3;
        document.table.insert(item);
    }
    std::printf("rows %d, selected %d\n", document.table.rowCount(), document.table.selectedCount());
    const double drop = Seconds([&] { DropRows(document, Rows / 2, false); });
    std::printf("move by drag: %.3f s\n", drop);
    const double undo = Seconds([&] { UndoCommand(document); });
    std::printf("undo:         %.3f s\n", undo);
    const double redo = Seconds([&] { RedoCommand(document); });
    std::printf("redo:         %.3f s\n", redo);
    return document.table.rowCount() == Rows ? 0 : 1;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/duplicate_names.h"

namespace wayloom {

bool DuplicateNames::drop(const WorkTable& table, UiPort& ui, std::u16string_view name) {
    if (answer == DuplicateAnswer::KeepAll) return false;
    if (!collected_) {
        names_.reserve(static_cast<std::size_t>(table.rowCount()));
        for (int row = 0; row < table.rowCount(); ++row) names_.insert(table.text(row, ColumnName));
        collected_ = true;
    }
    return drop(ui, name);
}

bool DuplicateNames::drop(UiPort& ui, std::u16string_view name) {
    if (answer == DuplicateAnswer::KeepAll) return false;
    if (!names_.contains(std::u16string(name))) return false;
    if (answer != DuplicateAnswer::DropAll) {
        answer = ui.askDuplicateName(name);
        if (answer != DuplicateAnswer::Drop && answer != DuplicateAnswer::DropAll) return false;
    }
    ++dropped;
    return true;
}

void DuplicateNames::added(std::u16string_view name) {
    if (collected_) names_.emplace(name);
}

}  // namespace wayloom

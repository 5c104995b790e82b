// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/duplicate_names.h"

namespace wayloom {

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

}  // namespace wayloom

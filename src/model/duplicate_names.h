// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The duplicate-name question (dialog 6000) for entries that arrive with the option "Check Name" on,
// read from a file or pasted: an entry whose name a row already has is kept or dropped as the
// dialog answers, "Eliminar Todo" and "Guardar Todo" are remembered, and drops are counted.
#include <string>
#include <string_view>
#include <unordered_set>

#include "base/ui_port.h"

namespace wayloom {

class DuplicateNames {
public:
    // True when the entry is to be dropped: a name already held (holdName) is exactly this name and
    // the dialog (or its remembered answer) says drop.
    bool drop(UiPort& ui, std::u16string_view name);
    // Whether the names already held have been gathered (they are, once, before the first check).
    bool collected() const { return collected_; }
    // A name held before the check began; after the last one, the names count as collected.
    void holdName(std::u16string_view name) { names_.emplace(name); }
    void markCollected() { collected_ = true; }
    // A row named `name` joined the table. Inline: readers tell every entry, and nearly always
    // without the check.
    void added(std::u16string_view name) {
        if (collected_) names_.emplace(name);
    }

    DuplicateAnswer answer = DuplicateAnswer::Keep;  // KeepAll: never ask
    int dropped = 0;

private:
    // The names held, collected once before the first check so that checking is not quadratic.
    std::unordered_set<std::u16string> names_;
    bool collected_ = false;
};

}  // namespace wayloom

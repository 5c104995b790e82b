// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The format tests' plain list of entries (formats/held_entries.h).
#include "base/options.h"
#include "formats/held_entries.h"

namespace wayloom::test {

using EntryList = HeldEntries;
using wayloom::ListedEntry;

// The display form the options choose, as a document derives it.
inline CoordinateDisplay DisplayOf(const Options& options) {
    return {options[Option::DmsFormat], options[Option::CompassDirection]};
}

}  // namespace wayloom::test

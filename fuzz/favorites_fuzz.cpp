// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the Favorites reader on exactly the input's bytes, with and without home and recent
// destinations.
#include <cstddef>
#include <cstdint>

#include "formats/format_dispatch.h"
#include "stream_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wayloom;
    for (const bool includeHomeAndRecent : {false, true}) {
        HeldEntries list;
        UiPort ui;
        ProgressReporter progress;
        ReadContext context(list, ui, progress);
        context.kind = FileKind::Favorites;
        ReadFavorites(context, {reinterpret_cast<const char*>(data), size}, includeHomeAndRecent);
        fuzz::CheckStreamedRead(FileKind::Favorites, {reinterpret_cast<const char*>(data), size}, Options{}, false,
                                includeHomeAndRecent);
    }
    return 0;
}

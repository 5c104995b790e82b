// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the Garmin GPI reader on exactly the input's bytes (the format has no read guard).
#include <cstddef>
#include <cstdint>

#include "formats/format_dispatch.h"
#include "stream_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wayloom;
    HeldEntries list;
    UiPort ui;
    ProgressReporter progress;
    ReadContext context(list, ui, progress);
    context.kind = FileKind::Gpi;
    ReadGpi(context, {reinterpret_cast<const char*>(data), size});
    fuzz::CheckStreamedRead(FileKind::Gpi, {reinterpret_cast<const char*>(data), size}, Options{});
    return 0;
}

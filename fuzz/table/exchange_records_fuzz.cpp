// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the receiving of a block another program handed over, on exactly the input's bytes, in
// the three record forms, into a table with a visited row (so the visited bit is inherited) and
// with "Check Name" on (so the duplicate-name question is asked).
#include <cstddef>
#include <cstdint>

#include "table/row_drag_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wayloom;
    for (const ExchangeFormat format : {ExchangeFormat::Send, ExchangeFormat::Drag, ExchangeFormat::Points}) {
        Document document;
        document.options.set(Option::CheckName, true);
        RowItem item;
        item.name = u"A";
        item.mark = MarkDestinationVisited;
        document.table.insert(item);
        ReceiveEntries(document, {reinterpret_cast<const char*>(data), size}, format, 0);
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the paste of clipboard entries on exactly the input's bytes, in both entry formats, into a
// table with a row (so the duplicate-name question is asked) and with "Check Name" on.
#include <cstddef>
#include <cstdint>

#include "table/clipboard_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace wayloom;
    for (const EntryFormat format : {EntryFormat::Own, EntryFormat::Sibling}) {
        Document document;
        document.options.set(Option::CheckName, true);
        RowItem item;
        item.name = u"A";
        document.table.insert(item);
        PasteEntries(document, {reinterpret_cast<const char*>(data), size}, format);
    }
    return 0;
}

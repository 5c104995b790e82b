// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The oracle of the ITN and delimited-text fuzz targets: the reader may make anything of its input,
// but the entries it made must come back unchanged through the writer and the reader of the format.
// The first input byte chooses the display options and Open or Import.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_io.h"
#include "formats/file_formats.h"
#include "stream_check.h"

namespace wayloom::fuzz {

struct Setup {
    Setup(std::string_view& input) {
        const unsigned char flags = input.empty() ? 0 : static_cast<unsigned char>(input[0]);
        if (!input.empty()) input.remove_prefix(1);
        options.set(Option::DmsFormat, flags & 1);
        options.set(Option::CompassDirection, flags & 2);
        importing = flags & 4;
    }
    Options options;
    bool importing = false;
};

// Writes the entries the format can carry unchanged; `carried` receives them.
template <typename Comparable>
std::string Write(const HeldEntries& read, FileKind kind, Comparable comparable, HeldEntries& carried) {
    for (const ListedEntry& entry : read.entries)
        if (comparable(entry)) carried.entries.push_back(entry);
    StringSink sink;
    ProgressReporter progress;
    WriteContext context(carried, sink, progress);
    if (WriteByKind(context, kind)) std::abort();
    return sink.bytes();
}

inline bool HasLoneSurrogate(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            ++i;
        else if (c >= 0xD800 && c < 0xE000)
            return true;
    }
    return false;
}

// Reads `input` as `readKind`, writes the entries `comparable` accepts as `writeKind`, reads that
// again (as an Open), and aborts unless exactly those entries come back.
template <typename Comparable>
void RoundTrip(std::string_view input, FileKind readKind, FileKind writeKind, Comparable comparable) {
    const Setup setup(input);
    HeldEntries first(DisplayOf(setup.options));
    ReadList(first, readKind, GuardedBytes(input, readKind).data(), setup.options, setup.importing);
    CheckStreamedRead(readKind, GuardedBytes(input, readKind).data(), setup.options, setup.importing);
    HeldEntries carried(DisplayOf(setup.options));
    const std::string written = Write(first, writeKind, comparable, carried);
    HeldEntries second(DisplayOf(setup.options));
    ReadList(second, readKind, GuardedBytes(written, readKind).data(), setup.options);
    if (carried.entries.size() != second.entries.size()) std::abort();
    for (std::size_t i = 0; i < second.entries.size(); ++i) {
        const ListedEntry& before = carried.entries[i];
        const ListedEntry& after = second.entries[i];
        if (before.name != after.name || before.lng != after.lng || before.lat != after.lat ||
            before.mark != after.mark)
            std::abort();
    }
}

}  // namespace wayloom::fuzz

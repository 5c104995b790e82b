// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the comma reader (as csv, asc and poi) and the tab reader, with their writers in UTF-16,
// the one encoding that carries every name.
#include <cstddef>
#include <cstdint>

#include "text_round_trip.h"

namespace {

using namespace wayloom;

// The written line stays within the 303 characters a reader keeps; a txt name that begins with
// ';' makes a comment line; a quoted name made only of double quotes reads back one longer (the
// quotes around it join the run of doubled ones).
bool Carried(const ListedEntry& entry, FileKind writeKind) {
    const std::u16string& name = entry.name;
    std::size_t length = name.size() + entry.lng.size() + entry.lat.size() + 6;
    for (char16_t c : name) length += c == u'"';
    if (length > 303) return false;
    if (writeKind == FileKind{FileFormat::Txt, TextEncoding::Unicode}) return name.front() != u';';
    return name.find_first_not_of(u'"') != std::u16string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the reader; the rest is the setup byte and the file.
    static constexpr FileKind Kinds[][2] = {{FileKind::Csv, FileKind{FileFormat::Csv, TextEncoding::Unicode}},
                                            {FileKind::Asc, FileKind{FileFormat::Asc, TextEncoding::Unicode}},
                                            {FileKind::Poi, FileKind{FileFormat::Poi, TextEncoding::Unicode}},
                                            {FileKind::Txt, FileKind{FileFormat::Txt, TextEncoding::Unicode}}};
    const auto& kinds = Kinds[data[0] % 4];
    const FileKind writeKind = kinds[1];
    fuzz::RoundTrip({reinterpret_cast<const char*>(data) + 1, size - 1}, kinds[0], writeKind,
                    [writeKind](const ListedEntry& entry) { return Carried(entry, writeKind); });
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entries held in a plain list: the sink a reader fills and the source a writer takes, in place of a
// table (the converter's routes and tracks, the format tests and the fuzz targets).
#include <algorithm>
#include <string>
#include <vector>

#include "formats/entry_stream.h"

namespace wayloom {

struct ListedEntry {
    std::u16string name;
    std::u16string lng;
    std::u16string lat;
    ItnMark mark = MarkDestination;
    bool selected = false;  // appended by an Import, or chosen for an Export

    bool operator==(const ListedEntry&) const = default;
};

class HeldEntries final : public EntrySink, public EntrySource {
public:
    explicit HeldEntries(CoordinateDisplay display = {}) : display_(display) {}

    std::vector<ListedEntry> entries;

    CoordinateDisplay display() const override { return display_; }
    void append(const EntryView& entry, bool importing) override {
        entries.push_back({std::u16string(entry.name), std::u16string(entry.lng), std::u16string(entry.lat),
                           entry.mark, importing});
    }
    // Every entry held: the duplicate check gathers them before the read's first entry is appended.
    void forEachHeld(const std::function<void(const EntryView&)>& visit) const override {
        for (const ListedEntry& entry : entries) visit({entry.name, entry.lng, entry.lat, entry.mark});
    }
    std::uint64_t total() const override { return entries.size(); }
    bool next(EntryView& entry) override {
        if (next_ >= entries.size()) return false;
        const ListedEntry& listed = entries[next_++];
        entry = {listed.name, listed.lng, listed.lat, listed.mark};
        return true;
    }
    std::optional<bool> anyWideName() const override {
        return std::any_of(entries.begin(), entries.end(), [](const ListedEntry& entry) {
            return std::any_of(entry.name.begin(), entry.name.end(), [](char16_t c) { return c > 0xFF; });
        });
    }

private:
    CoordinateDisplay display_;
    std::size_t next_ = 0;
};

}  // namespace wayloom

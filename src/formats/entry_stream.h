// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What readers and writers exchange: entries, one at a time. A reader puts the entries it finds into
// an EntrySink; a writer takes the entries it writes from an EntrySource. The work table is one of
// each (table_entries.h); the converter joins a reader to a writer without any table (entry_pipe.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "model/coordinate_text.h"
#include "model/itn_entry.h"

namespace wayloom {

// One entry: its name and its two coordinate texts in the display form of the sink or source
// (FormatCoordinate; empty when the entry lacks that coordinate), and its mark. The texts belong to
// whoever made the view and stay valid until the next entry.
struct EntryView {
    std::u16string_view name;
    std::u16string_view lng;
    std::u16string_view lat;
    ItnMark mark = MarkDestination;
};

class EntrySink {
public:
    virtual ~EntrySink() = default;
    // The form the coordinate texts are to be given in.
    virtual CoordinateDisplay display() const = 0;
    // Takes one entry. importing: it joins entries already held (Import) rather than a new set.
    virtual void append(const EntryView& entry, bool importing) = 0;
    // Visits the entries held before the read began (the duplicate checks start from their names).
    virtual void forEachHeld(const std::function<void(const EntryView&)>& /*visit*/) const {}
    // About `count` more entries are likely to come.
    virtual void expect(std::uint64_t /*count*/) {}
    // True once nobody wants further entries: the reader may stop early.
    virtual bool stopped() const { return false; }
    // Whether the sink takes the coordinates of markup files (GPX, KML) as the values the file holds,
    // through appendMarkupValues, and makes their display texts itself (MarkupCoordinate): the
    // converter's pipe has them made on the writer's thread, whose work is the lighter.
    virtual bool takesMarkupValues() const { return false; }
    // Takes one entry so: `entry` without its coordinate texts, and the two values.
    virtual void appendMarkupValues(const EntryView& /*entry*/, std::string_view /*lngValue*/,
                                    std::string_view /*latValue*/, bool /*importing*/) {}
};

class EntrySource {
public:
    virtual ~EntrySource() = default;
    // The form the coordinate texts come in.
    virtual CoordinateDisplay display() const = 0;
    // The number of entries to come when known in advance (progress), otherwise 0.
    virtual std::uint64_t total() const { return 0; }
    // The next entry; false after the last.
    virtual bool next(EntryView& entry) = 0;
    // Whether some entry's name has a character beyond ISO 8859-1, when the source can tell before
    // the entries are taken; nullopt when it cannot (a stream).
    virtual std::optional<bool> anyWideName() const { return std::nullopt; }
};

}  // namespace wayloom

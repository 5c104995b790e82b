// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_io.h"

#include <algorithm>

#include "base/text_codec.h"
#include "model/entry_name.h"

namespace wayloom {

using namespace std::string_view_literals;

bool AcceptName(ReadContext& context, std::u16string& name) {
    if (CleanEntryName(name) == 0) return false;
    if (!context.checkName) return true;
    DuplicateNames& duplicates = context.duplicates;
    if (!duplicates.collected() && duplicates.answer != DuplicateAnswer::KeepAll) {
        context.sink().forEachHeld([&](const EntryView& entry) { duplicates.holdName(entry.name); });
        duplicates.markCollected();
    }
    return !duplicates.drop(context.ui, name);
}

void ReadContext::expectRest(std::uint64_t total, std::uint64_t done) {
    expected_ = true;
    // The entries read so far scaled to the whole input, and an eighth more for uneven entries.
    sink_->expect(static_cast<std::uint64_t>(static_cast<double>(appended_) * total / done * 9 / 8 - appended_));
}

bool StringSink::rewriteAsUtf8(std::string_view mark) {
    std::string text(mark);
    for (const char c : bytes_) AppendUtf8(static_cast<unsigned char>(c), text);
    bytes_ = std::move(text);
    return true;
}

void BufferedOutput::grow(std::size_t size) {
    if (lends_) {
        // The bytes put into the sink's room handed back, and room lent anew.
        if (lent_ && !sink_.filled(size_)) failed_ = true;
        lent_ = false;
        bytes_ = nullptr;
        size_ = capacity_ = 0;
        std::size_t room = 0;
        if (char* lent = failed_ ? nullptr : sink_.lend(size, room)) {
            lent_ = true;
            bytes_ = lent;
            capacity_ = room;
            return;
        }
        lends_ = false;
    }
    // Room for a full buffer and the largest entry at once, so that it grows mostly once.
    const std::size_t capacity = std::max(FlushSize + (FlushSize >> 4), 2 * (size_ + size));
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy(bytes_, bytes_ + size_, bytes.get());
    own_ = std::move(bytes);
    bytes_ = own_.get();
    capacity_ = capacity;
}

bool BufferedOutput::flush() {
    if (lent_) {
        if (!sink_.filled(size_)) failed_ = true;
        lent_ = false;
        bytes_ = nullptr;
        size_ = capacity_ = 0;
        return !failed_;
    }
    if (size_ == 0) return !failed_;
    const bool written = sink_.write({bytes_, size_});
    size_ = 0;
    return written && !failed_;
}

std::u16string_view ConvertedPlainCoordinate(std::u16string_view text, const CoordinateDisplay& display,
                                             std::u16string& buffer) {
    buffer = text;
    if (!buffer.empty()) ToPlainDecimal(buffer, display);
    return buffer;
}

}  // namespace wayloom

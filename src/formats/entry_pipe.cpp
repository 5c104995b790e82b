// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/entry_pipe.h"

#include <algorithm>
#include <cstring>

#include "formats/markup_text.h"

namespace wayloom {

namespace {

// `text` copied from `out` on (never overlapping: the batch's storage is the pipe's own); the end.
template <typename Char>
Char* Put(std::basic_string_view<Char> text, Char* out) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(Char));  // an empty view may hold no data
    return out + text.size();
}

}  // namespace

void EntryPipe::nextBatch() {
    if (filling_.allocated()) pushFilling();  // full
    if (!filling_.allocated()) filling_ = takeSpare();
}

void EntryPipe::append(const EntryView& entry, bool) {
    const std::size_t size = entry.name.size() + entry.lng.size() + entry.lat.size();
    makeRoom(size, 0);
    // Names hold at most 255 characters and coordinate texts fewer still, so the sizes fit.
    filling_.items[filling_.count++] = {static_cast<std::uint32_t>(filling_.textSize), 0,
                                        static_cast<std::uint16_t>(entry.name.size()),
                                        static_cast<std::uint16_t>(entry.lng.size()),
                                        static_cast<std::uint16_t>(entry.lat.size()), false, entry.mark};
    char16_t* texts = filling_.texts.get() + filling_.textSize;
    texts = Put(entry.name, texts);
    texts = Put(entry.lng, texts);
    Put(entry.lat, texts);
    filling_.textSize += size;
    if (filling_.count == BatchEntries) pushFilling();
}

void EntryPipe::appendMarkupValues(const EntryView& entry, std::string_view lngValue, std::string_view latValue,
                                   bool importing) {
    if (lngValue.size() + latValue.size() > MaxValues) {
        // Values of any length are no coordinates a batch need hold: made display texts here.
        CoordinateTextRoom lng, lat;
        append({entry.name, MarkupCoordinate(lngValue, CoordinateKind::Lng, display_, lng),
                MarkupCoordinate(latValue, CoordinateKind::Lat, display_, lat), entry.mark},
               importing);
        return;
    }
    makeRoom(entry.name.size(), lngValue.size() + latValue.size());
    filling_.items[filling_.count++] = {static_cast<std::uint32_t>(filling_.textSize),
                                        static_cast<std::uint32_t>(filling_.valueSize),
                                        static_cast<std::uint16_t>(entry.name.size()),
                                        static_cast<std::uint16_t>(lngValue.size()),
                                        static_cast<std::uint16_t>(latValue.size()), true, entry.mark};
    Put(entry.name, filling_.texts.get() + filling_.textSize);
    filling_.textSize += entry.name.size();
    Put(latValue, Put(lngValue, filling_.values.get() + filling_.valueSize));
    filling_.valueSize += lngValue.size() + latValue.size();
    if (filling_.count == BatchEntries) pushFilling();
}

EntryPipe::Batch EntryPipe::takeSpare() {
    {
        const std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            Batch batch = std::move(spare_.back());
            spare_.pop_back();
            return batch;
        }
    }
    Batch batch;
    batch.texts = std::make_unique_for_overwrite<char16_t[]>(BatchText);
    batch.values = std::make_unique_for_overwrite<char[]>(BatchValues);
    batch.items = std::make_unique_for_overwrite<Item[]>(BatchEntries);
    return batch;
}

void EntryPipe::pushFilling() {
    std::unique_lock lock(mutex_);
    if (full_.size() >= MaxBatches && !abandoned_) {
        readerWaits_ = true;
        readerMayGo_.wait(lock, [this] { return full_.size() <= MaxBatches / 2 || abandoned_; });
        readerWaits_ = false;
    }
    if (abandoned_) {
        filling_.clear();
        return;
    }
    full_.push_back(std::move(filling_));
    filling_ = Batch();
    if (writerWaits_ && full_.size() >= WakeWriterAt) writerMayGo_.notify_one();
}

bool EntryPipe::stopped() const { return abandoned_; }

void EntryPipe::close() {
    if (filling_.count > 0) pushFilling();
    const std::lock_guard lock(mutex_);
    closed_ = true;
    writerMayGo_.notify_one();
}

void EntryPipe::closeNow() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    writerMayGo_.notify_one();
}

bool EntryPipe::next(EntryView& entry) {
    if (readAt_ >= reading_.count) {
        std::unique_lock lock(mutex_);
        if (reading_.allocated()) {
            reading_.clear();
            spare_.push_back(std::move(reading_));
            reading_ = Batch();
        }
        readAt_ = 0;
        if (full_.size() < WakeWriterAt && !closed_) {
            writerWaits_ = true;
            writerMayGo_.wait(lock, [this] { return full_.size() >= WakeWriterAt || closed_; });
            writerWaits_ = false;
        }
        if (full_.empty()) return false;
        reading_ = std::move(full_.front());
        full_.pop_front();
        if (readerWaits_ && full_.size() <= MaxBatches / 2) readerMayGo_.notify_one();
    }
    const Item& item = reading_.items[readAt_++];
    const char16_t* texts = reading_.texts.get() + item.start;
    entry.name = {texts, item.nameSize};
    entry.mark = item.mark;
    if (item.markupValues) {
        const char* values = reading_.values.get() + item.values;
        entry.lng = MarkupCoordinate({values, item.lngSize}, CoordinateKind::Lng, display_, lngText_);
        entry.lat = MarkupCoordinate({values + item.lngSize, item.latSize}, CoordinateKind::Lat, display_, latText_);
        return true;
    }
    entry.lng = {texts + item.nameSize, item.lngSize};
    entry.lat = {texts + item.nameSize + item.lngSize, item.latSize};
    return true;
}

void EntryPipe::abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    readerMayGo_.notify_one();
}

}  // namespace wayloom

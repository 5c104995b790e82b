// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/entry_pipe.h"

namespace wayloom {

void EntryPipe::append(const EntryView& entry, bool) {
    // Names hold at most 255 characters and coordinate texts fewer still, so the sizes fit.
    filling_.items.push_back({static_cast<std::uint32_t>(filling_.texts.size()),
                              static_cast<std::uint16_t>(entry.name.size()),
                              static_cast<std::uint16_t>(entry.lng.size()),
                              static_cast<std::uint16_t>(entry.lat.size()), entry.mark});
    filling_.texts += entry.name;
    filling_.texts += entry.lng;
    filling_.texts += entry.lat;
    if (filling_.items.size() >= BatchEntries) pushFilling();
}

void EntryPipe::pushFilling() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return full_.size() < MaxBatches || abandoned_; });
    if (abandoned_) {
        filling_.clear();
        return;
    }
    full_.push_back(std::move(filling_));
    if (spare_.empty()) {
        filling_ = Batch();
    } else {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
    }
    changed_.notify_all();
}

bool EntryPipe::stopped() const { return abandoned_; }

void EntryPipe::close() {
    if (!filling_.items.empty()) pushFilling();
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

void EntryPipe::closeNow() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

bool EntryPipe::next(EntryView& entry) {
    if (readAt_ >= reading_.items.size()) {
        std::unique_lock lock(mutex_);
        reading_.clear();
        spare_.push_back(std::move(reading_));
        readAt_ = 0;
        changed_.wait(lock, [this] { return !full_.empty() || closed_; });
        if (full_.empty()) {
            reading_ = Batch();
            return false;
        }
        reading_ = std::move(full_.front());
        full_.pop_front();
        changed_.notify_all();
    }
    const Item& item = reading_.items[readAt_++];
    const std::u16string_view texts = reading_.texts;
    entry.name = texts.substr(item.start, item.nameSize);
    entry.lng = texts.substr(item.start + item.nameSize, item.lngSize);
    entry.lat = texts.substr(item.start + item.nameSize + item.lngSize, item.latSize);
    entry.mark = item.mark;
    return true;
}

void EntryPipe::abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
}

}  // namespace wayloom

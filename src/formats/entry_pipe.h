// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bounded buffer between a reader on one thread and a writer on another: the reader appends
// entries at its sink end, the writer takes them in the same order at its source end. Entries travel
// in batches, and no more than a few batches are held at once: a full buffer makes the reader wait,
// an empty one the writer. A side that waits is woken only once the other has done a stretch of work
// (half the buffer emptied, or two batches filled), so that the two threads do not take turns at
// every batch.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "formats/entry_stream.h"
#include "model/coordinate_cell_text.h"

namespace wayloom {

class EntryPipe final : public EntrySink, public EntrySource {
public:
    explicit EntryPipe(CoordinateDisplay display) : display_(display) {}
    EntryPipe(const EntryPipe&) = delete;
    EntryPipe& operator=(const EntryPipe&) = delete;

    // Both ends: the texts keep the form they were given in.
    CoordinateDisplay display() const override { return display_; }

    // The reader's end. Markup coordinates are taken as the file's values and made display texts on
    // the writer's side.
    void append(const EntryView& entry, bool importing) override;
    bool takesMarkupValues() const override { return true; }
    void appendMarkupValues(const EntryView& entry, std::string_view lngValue, std::string_view latValue,
                            bool importing) override;
    bool stopped() const override;
    // No more entries: the writer gets those still held, then the end.
    void close();
    // No more entries, and the batch being filled is dropped: the end of a read that failed, which
    // allocates nothing (a read that ran out of memory ends so).
    void closeNow();

    // The writer's end.
    bool next(EntryView& entry) override;
    // The writer wants no more: the reader stops at its next check and never waits again.
    void abandon();

private:
    struct Item {
        std::uint32_t start;   // the name's first character in the batch's texts (the coordinates' follow)
        std::uint32_t values;  // markup values: their first byte in the batch's values
        std::uint16_t nameSize, lngSize, latSize;  // the sizes of the markup values, when given
        bool markupValues;
        ItnMark mark;
    };
    static constexpr std::size_t BatchEntries = 2048;
    // Room for the texts of a batch: names hold at most 255 characters and coordinate texts fewer
    // still, so any entry fits into an empty batch.
    static constexpr std::size_t BatchText = 1 << 16;
    // Room for markup values; longer values than MaxValues are made display texts at once.
    static constexpr std::size_t BatchValues = 1 << 15;
    static constexpr std::size_t MaxValues = 256;
    static constexpr std::size_t MaxBatches = 8;  // held between the two ends, besides one at each
    static constexpr std::size_t WakeWriterAt = 2;

    // Storage of fixed size, allocated once and passed from end to end.
    struct Batch {
        std::unique_ptr<char16_t[]> texts;
        std::unique_ptr<char[]> values;
        std::unique_ptr<Item[]> items;
        std::size_t textSize = 0;
        std::size_t valueSize = 0;
        std::size_t count = 0;
        void clear() { textSize = valueSize = count = 0; }
        bool allocated() const { return texts != nullptr; }
    };

    // Room in the batch being filled for `text` characters and `values` bytes. Inline: every entry asks.
    void makeRoom(std::size_t text, std::size_t values) {
        if (!filling_.allocated() || filling_.textSize + text > BatchText || filling_.valueSize + values > BatchValues)
            nextBatch();
    }
    void nextBatch();
    void pushFilling();
    Batch takeSpare();  // a batch to fill; throws std::bad_alloc

    const CoordinateDisplay display_;
    mutable std::mutex mutex_;
    std::condition_variable readerMayGo_;  // room made, or the writer gave up
    std::condition_variable writerMayGo_;  // batches to take, or the end
    bool readerWaits_ = false;
    bool writerWaits_ = false;
    std::deque<Batch> full_;
    std::vector<Batch> spare_;  // emptied batches, for their storage
    bool closed_ = false;
    std::atomic<bool> abandoned_ = false;  // read at every entry the reader checks, without the lock
    Batch filling_;  // the reader's
    Batch reading_;  // the writer's
    std::size_t readAt_ = 0;
    CoordinateTextRoom lngText_, latText_;  // the display texts of markup values, on the writer's side
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/stream_conversion.h"

#include <new>
#include <thread>

#include "formats/entry_pipe.h"
#include "formats/file_access.h"
#include "formats/file_formats.h"

namespace wayloom {

namespace {

// The pipe as the writer's source, each entry told to `written` on its way.
class WatchedSource final : public EntrySource {
public:
    WatchedSource(EntrySource& source, const std::function<void(const EntryView&)>& written)
        : source_(source), written_(written) {}
    CoordinateDisplay display() const override { return source_.display(); }
    std::uint64_t total() const override { return source_.total(); }
    bool next(EntryView& entry) override {
        if (!source_.next(entry)) return false;
        written_(entry);
        return true;
    }
    std::optional<bool> anyWideName() const override { return source_.anyWideName(); }

private:
    EntrySource& source_;
    const std::function<void(const EntryView&)>& written_;
};

StreamOutcome Convert(const StreamConversion& conversion, const Options& options, UiPort& ui, ByteSink& out) {
    StreamOutcome outcome;
    MappedFile input;
    if (std::optional<TextId> failure = input.open(conversion.input, conversion.inputKind)) {
        outcome.readFailure = FileMessage{*failure, conversion.input};
        return outcome;
    }
    EntryPipe pipe(DisplayOf(options));
    // Memory running out on either side ends the conversion with the memory message, made once the
    // memory of the two sides is given back; the catching allocates nothing.
    bool writerOutOfMemory = false;
    // The writer runs beside the reader; its failure stops the reader at its next entry.
    std::thread writer([&] {
        try {
            ProgressReporter silent;
            WatchedSource watched(pipe, conversion.written);
            EntrySource& source = conversion.written ? static_cast<EntrySource&>(watched) : pipe;
            WriteContext writing(source, out, silent);
            writing.fileName = conversion.outputName;
            outcome.writeFailure = WriteByKind(writing, conversion.outputKind);
            if (outcome.writeFailure) pipe.abandon();
            // Taking what is left lets a reader that was still appending finish.
            EntryView rest;
            while (pipe.next(rest)) {
            }
        } catch (const std::bad_alloc&) {
            writerOutOfMemory = true;
            pipe.abandon();  // the reader stops at its next entry and never waits again
        }
    });
    ProgressReporter silent;
    ReadContext reading(static_cast<EntrySink&>(pipe), ui, silent);
    reading.kind = conversion.inputKind;
    reading.checkName = options[Option::CheckName];
    reading.input = &input;
    bool readerOutOfMemory = false;
    try {
        reading.fileName = conversion.input;
        reading.includeHomeAndRecent = conversion.includeHomeAndRecent;
        outcome.readFailure = ReadByKind(reading, input.data());
        // Bytes another program cut off during the read were read as zeros: the result cannot stand.
        if (input.cutShort()) outcome.readFailure = FileMessage{TextId::FileCannotRead, conversion.input};
        pipe.close();
    } catch (const std::bad_alloc&) {
        readerOutOfMemory = true;
        pipe.closeNow();  // the writer ends; what it wrote is thrown away with the failed read
    }
    writer.join();
    if (readerOutOfMemory) outcome.readFailure = FileMessage{TextId::FileNoMemory, conversion.input};
    if (writerOutOfMemory) outcome.writeFailure = FileMessage{TextId::FileNoMemory, conversion.outputName};
    outcome.dropped = reading.duplicates.dropped;
    outcome.onlyRoutesOrTracks = reading.onlyRoutesOrTracks;
    outcome.unkeptData = reading.unkeptData || !RowOf(conversion.inputKind.format).write;
    return outcome;
}

}  // namespace

StreamOutcome ConvertStreaming(const StreamConversion& conversion, const Options& options, UiPort& ui,
                               ByteSink& out) {
    try {
        return Convert(conversion, options, ui, out);
    } catch (const std::bad_alloc&) {
    }
    // Before the two sides ran (the input's name, the buffer between them).
    StreamOutcome outcome;
    outcome.readFailure = FileMessage{TextId::FileNoMemory, conversion.input};
    return outcome;
}

}  // namespace wayloom

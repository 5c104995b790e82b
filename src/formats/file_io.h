// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The context every reader and writer works in; RunFileOperation, folder conversion and the
// converter build it.
//
// A reader is `FileResult ReadX(ReadContext& context, std::string_view data)`. `data` is the whole
// file (data.size() is the file's length) and the kind's read guard (ReadGuard) follows it in memory,
// so data.data()[data.size()] is the guard's first byte. For each entry the reader:
//   1. calls AcceptName(context, name): cleans the name in place and runs the duplicate-name check;
//      false drops the entry (its coordinates ignored);
//   2. calls AppendEntry(context, name, mark, lng, lat), which hands the entry to the context's sink
//      (entry_stream.h); lng and lat are display texts or empty: FormatCoordinate with
//      context.display(), or, where its rules take a plain number as SetCoordinateCell does,
//      CoordinateCellText (model/coordinate_cell_text.h);
//   3. reports progress with context.Advance(total, done), and returns early (successfully) once
//      context.stopped().
// It returns std::nullopt, or context.Failure(TextId::FileContentWrong) and the like. Files may hold
// a million entries: readers keep their texts in buffers reused from entry to entry.
//
// A writer is `FileResult WriteX(WriteContext& context)`. It writes the entries of
// context.source(), taking coordinates with PlainCoordinate, into context.out (usually through a
// BufferedOutput); a false return of out.write is a failed write, answered with
// context.Failure(TextId::DiskWriteDenied). It reports context.progress.Report(entries to write,
// entries done).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/progress_reporter.h"
#include "base/string_table.h"
#include "base/ui_port.h"
#include "formats/entry_stream.h"
#include "model/duplicate_names.h"
#include "formats/file_kind.h"

namespace wayloom {

// "Nothing or the message to show": a text whose %s (or %d) is the argument, usually a file name.
struct FileMessage {
    TextId text = TextId::FileContentWrong;
    std::u16string argument;
    MessageIcon icon = MessageIcon::Warning;

    std::u16string str() const { return FormatText(text, {argument}); }
    bool operator==(const FileMessage&) const = default;
};
using FileResult = std::optional<FileMessage>;

// The bytes of a file being read, told how far the reader got (a mapped file gives back the pages
// behind it).
class ReadInput {
public:
    virtual ~ReadInput() = default;
    virtual void consumed(std::uint64_t done) = 0;
};

struct ReadContext {
    // The entries go into `sink` (a table's rows: files/table_entries.h).
    ReadContext(EntrySink& sink, UiPort& u, ProgressReporter& p) : ui(u), progress(p), sink_(&sink) {}
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    UiPort& ui;  // the duplicate-name dialog
    ProgressReporter& progress;
    std::u16string fileName;  // the %s of the reader's messages
    // The kind being read. The delimited-text readers set its encoding to the one they find.
    FileKind kind = FileKind::Itn;
    bool includeHomeAndRecent = false;  // Favorites: also home and recent destinations
    bool importing = false;  // Import: new rows are selected and focused, no entry stays visited
    bool checkName = false;  // drop entries whose name is already held, as the dialog answers
    // The duplicate-name dialog's remembered answer and the entries it dropped during this read.
    DuplicateNames duplicates;
    // Set by the GPX and KML readers when the file gave no entry but holds route or track points,
    // which they pass over: the read still succeeds, and the file routine says why it is empty.
    bool onlyRoutesOrTracks = false;
    // Set by the GPX, KML and delimited-text readers when the file holds something the entries do not
    // keep (routes, tracks, other geometries, data of an entry beyond its name and position, further
    // columns, lines passed over): writing the entries back over the file would lose it.
    bool unkeptData = false;
    ReadInput* input = nullptr;  // told of the reader's progress through the bytes, when set

    EntrySink& sink() const { return *sink_; }
    CoordinateDisplay display() const { return sink_->display(); }
    FileMessage Failure(TextId text) const { return {text, fileName}; }
    // Reports progress (done of total input units). Once a sixteenth of the input is read, it also
    // tells the sink how many entries the whole input will likely give, so that a table can make
    // room for them at once.
    void Advance(std::uint64_t total, std::uint64_t done) {
        // Inline: readers report every entry.
        progress.Report(total, done);
        if (input) input->consumed(done);
        if (!expected_ && done != 0 && done >= total / 16) expectRest(total, done);
    }
    bool stopped() const { return sink_->stopped(); }
    // No entry appended and none dropped as a duplicate so far.
    bool yieldedNothing() const { return appended_ == 0 && duplicates.dropped == 0; }

private:
    friend void AppendEntry(ReadContext& context, std::u16string_view name, ItnMark mark, std::u16string_view lng,
                            std::u16string_view lat);
    friend void AppendEntryMarkupValues(ReadContext& context, std::u16string_view name, ItnMark mark,
                                        std::string_view lngValue, std::string_view latValue);
    void expectRest(std::uint64_t total, std::uint64_t done);

    EntrySink* sink_;
    std::uint64_t appended_ = 0;
    bool expected_ = false;
};

// CleanEntryName, then, with checkName, the duplicate-name question. False: drop the entry.
bool AcceptName(ReadContext& context, std::u16string& name);
// Hands an entry to the context's sink. Inline, as the next one: readers call them for every entry.
inline void AppendEntry(ReadContext& context, std::u16string_view name, ItnMark mark, std::u16string_view lng = {},
                        std::u16string_view lat = {}) {
    context.duplicates.added(name);
    context.sink_->append({name, lng, lat, mark}, context.importing);
    ++context.appended_;
}
// Hands an entry whose coordinates are still a markup file's values to a sink that takes them so
// (EntrySink::takesMarkupValues); AppendMarkupEntry (markup_text.h) chooses.
inline void AppendEntryMarkupValues(ReadContext& context, std::u16string_view name, ItnMark mark,
                                    std::string_view lngValue, std::string_view latValue) {
    context.duplicates.added(name);
    context.sink_->appendMarkupValues({name, {}, {}, mark}, lngValue, latValue, context.importing);
    ++context.appended_;
}

// Where a writer's bytes go. write returns false when the bytes could not be written.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool write(std::string_view bytes) = 0;
    // Rewrites every byte written so far, taken as ISO 8859-1, in UTF-8 after `mark`; false when the
    // sink cannot (its bytes are gone). A writer that learns only late that it needs UTF-8 uses it.
    virtual bool rewriteAsUtf8(std::string_view /*mark*/) { return false; }
    // A sink that gathers bytes in a buffer of its own lends its free room, at least `size` bytes, so
    // that a writer puts its bytes there rather than have them copied in: nullptr when it cannot (it
    // has no buffer, or a write failed). `room` is set to the bytes lent. The bytes put there become
    // the sink's with filled(), which returns false when a write failed; then the room is lent anew.
    virtual char* lend(std::size_t /*size*/, std::size_t& /*room*/) { return nullptr; }
    virtual bool filled(std::size_t /*size*/) { return true; }
};

// Collects the bytes in memory (tests, the converter's dump).
class StringSink final : public ByteSink {
public:
    bool write(std::string_view bytes) override {
        bytes_.append(bytes);
        return true;
    }
    bool rewriteAsUtf8(std::string_view mark) override;
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Collects a writer's bytes and hands them to the sink in large pieces. A writer asks for room for
// an entry's bytes at most, writes them through the pointer it gets, and hands their end to done().
// The room is the sink's own when it lends it (ByteSink::lend: a file's buffer), else a buffer here.
class BufferedOutput {
public:
    explicit BufferedOutput(ByteSink& sink) : sink_(sink) {}
    // Room for `size` more bytes, valid until the next call. Throws std::bad_alloc.
    char* room(std::size_t size) {
        if (capacity_ - size_ < size) grow(size);
        return bytes_ + size_;
    }
    // The bytes written into room() end at `end`.
    void done(const char* end) { size_ = static_cast<std::size_t>(end - bytes_); }
    void append(std::string_view bytes) { done(std::copy(bytes.begin(), bytes.end(), room(bytes.size()))); }
    // Passes the bytes on once they are many; false when a write failed.
    bool flushIfFull() { return !failed_ && (lent_ || size_ < FlushSize || flush()); }
    bool flush();

private:
    void grow(std::size_t size);

    static constexpr std::size_t FlushSize = 1 << 20;
    ByteSink& sink_;
    std::unique_ptr<char[]> own_;  // when the sink lends no room
    char* bytes_ = nullptr;        // own_, or the room the sink lent
    bool lends_ = true;            // the sink lent room, or has not been asked yet
    bool lent_ = false;            // bytes_ is the sink's room
    bool failed_ = false;          // handing lent bytes back failed
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

struct WriteContext {
    // The entries come from `source` (a table's rows: files/table_entries.h).
    WriteContext(EntrySource& source, ByteSink& o, ProgressReporter& p) : out(o), progress(p), source_(source) {}
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;

    ByteSink& out;
    ProgressReporter& progress;
    std::u16string fileName;  // the %s of the writer's messages

    EntrySource& source() { return source_; }
    FileMessage Failure(TextId text) const { return {text, fileName}; }

private:
    EntrySource& source_;
};

// A coordinate text of the display form `display` as a plain "%.5f" decimal (ToPlainDecimal): `text`
// itself when the display form is the plain decimal, otherwise held in `buffer`, whose storage
// writers reuse from entry to entry; an empty text gives an empty text.
std::u16string_view ConvertedPlainCoordinate(std::u16string_view text, const CoordinateDisplay& display,
                                             std::u16string& buffer);
inline std::u16string_view PlainCoordinate(std::u16string_view text, const CoordinateDisplay& display,
                                           std::u16string& buffer) {
    // Inline: writers ask it twice an entry, and nearly always of plain decimals.
    if (!display.dms && !display.compass) return text;
    return ConvertedPlainCoordinate(text, display, buffer);
}

// The bitwise or of a text's units: below 0x80 when the text is ASCII, at most 0xFF when every unit
// is an ISO 8859-1 character. Writers choose their fast paths by it.
inline char16_t UnitBits(std::u16string_view text) {
    char16_t bits = 0;
    for (const char16_t c : text) bits |= c;
    return bits;
}
// `bytes` from `out` on; their end.
inline char* PutBytes(std::string_view bytes, char* out) { return std::copy(bytes.begin(), bytes.end(), out); }
// Each unit of `text` as one byte (the caller knows them to be at most 0xFF) from `out` on; the end.
inline char* NarrowUnits(std::u16string_view text, char* out) {
    for (const char16_t c : text) *out++ = static_cast<char>(c);
    return out;
}

// The bytes a reader of the kind expects right after the file's bytes (file_formats.cpp).
std::string_view ReadGuard(FileKind kind);

// A file's bytes followed by its read guard.
class GuardedBytes {
public:
    GuardedBytes() = default;
    GuardedBytes(std::string_view bytes, FileKind kind) : GuardedBytes(bytes.size(), kind) {
        std::copy(bytes.begin(), bytes.end(), bytes_.get());
    }
    // Room for `size` bytes, left for the caller to fill through buffer() (a file being read is not
    // cleared first), and the guard after them. Throws std::bad_alloc.
    GuardedBytes(std::size_t size, FileKind kind) : size_(size) {
        const std::string_view guard = ReadGuard(kind);
        bytes_ = std::make_unique_for_overwrite<char[]>(size + guard.size());
        std::copy(guard.begin(), guard.end(), bytes_.get() + size);
    }
    char* buffer() { return bytes_.get(); }
    std::string_view data() const { return {bytes_.get(), size_}; }

private:
    std::size_t size_ = 0;
    std::unique_ptr<char[]> bytes_;
};

}  // namespace wayloom

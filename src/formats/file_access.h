// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files on disk: reading one whole, and writing one so that a failure never destroys the file on
// disk (the bytes go to a temporary file beside the target, which replaces the target only when
// everything was written).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/string_table.h"
#include "formats/file_io.h"

namespace wayloom {

// A file that exists and that nobody may write (no write permission bit): Windows' read-only.
bool IsReadOnlyFile(const std::u16string& path);
// Gives the owner write permission; false when that fails.
bool ClearReadOnly(const std::u16string& path);
bool FileExists(const std::u16string& path);

// What stands at a path, a last link not followed: folder conversion replaces only writable
// regular files of its own choosing, never a link, a read-only file, a FIFO, a device or a folder.
enum class PathNature { Missing, WritableFile, ReadOnlyFile, Link, NotAFile };
PathNature NatureOf(const std::u16string& path);
// A regular file, reached through links when there are any (a link to a FIFO is none).
bool IsRegularFile(const std::u16string& path);

// The whole file followed by the read guard of `kind`. On failure the message to show:
// FileCannotOpen, FileNoMemory or FileCannotRead (also for anything but a regular file: a FIFO, a
// device or a folder is never waited on).
std::optional<TextId> ReadWholeFile(const std::u16string& path, FileKind kind, GuardedBytes& bytes);

// A file mapped into memory and followed by the read guard of a kind, as ReadWholeFile gives it, for
// reading files of any size in little memory: the pages the reader has passed are given back as it
// goes (they come back from the file should it look at them again). Another program cutting the
// file short while it is mapped does not end the process: the missing bytes read as zeros and
// cutShort() says so, so that the read can fail with a message.
class MappedFile final : public ReadInput {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() override;

    // On failure the message to show: FileCannotOpen, FileNoMemory or FileCannotRead (also for
    // anything but a regular file, which is never waited on).
    std::optional<TextId> open(const std::u16string& path, FileKind kind);
    std::string_view data() const { return {base_, size_}; }
    void consumed(std::uint64_t done) override;
    bool cutShort() const;

private:
    // Gives back the whole pages between begin and end, except the file's last page (the guard's).
    void release(std::size_t begin, std::size_t end);

    char* base_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0;    // the whole region: file pages and the guard's
    std::size_t released_ = 0;  // pages before this offset were given back
    int slot_ = -1;             // in the table of the regions the bus-error handler mends
    int fd_ = -1;
};

// Rewrites the bytes of the file open as `fd` (all of them, taken as ISO 8859-1) in UTF-8 after
// `mark`, in place, and leaves the offset at the new end; false when that fails.
bool RewriteFileAsUtf8(int fd, std::string_view mark);

class SaveFile final : public ByteSink {
public:
    SaveFile() = default;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile() override;  // a file not committed is removed, the target left as it was

    // Creates the temporary file beside `target`; false when it cannot be created or the target is
    // not a regular file. A target the user named is followed through its links, so that saving
    // through a link replaces the file it points at. Without followLinks (a name the program chose)
    // a link as target is refused, and one put there meanwhile is replaced itself: its file is never
    // touched.
    bool open(const std::u16string& target, bool followLinks = true);
    // Buffered; false once any write failed.
    bool write(std::string_view bytes) override;
    bool rewriteAsUtf8(std::string_view mark) override;
    // The free room of the buffer, made at least `size` bytes by writing out what it holds (the whole
    // blocks only, while the writes go straight to the disk).
    char* lend(std::size_t size, std::size_t& room) override;
    bool filled(std::size_t size) override;
    // Writes out, closes and replaces the target. On failure the message to show (DiskWriteDenied
    // when the bytes could not be written, FileCannotSave when the target could not be replaced);
    // the target is then unchanged.
    std::optional<TextId> commit();

private:
    bool flush();
    bool writeAll(std::string_view bytes);
    void endDirectWrites();
    void discard();

    struct AlignedDelete {
        void operator()(char* bytes) const;
    };

    int fd_ = -1;
    bool failed_ = false;
    bool direct_ = false;  // the file takes writes straight to the disk, bypassing the page cache
    std::string target_;   // resolved through symbolic links when they are followed
    std::string temporary_;
    std::unique_ptr<char[], AlignedDelete> buffer_;  // aligned as direct writes need it
    std::size_t held_ = 0;                           // bytes in the buffer
};

}  // namespace wayloom

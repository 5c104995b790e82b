// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_access.h"
#include "base/text_codec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace wayloom {

namespace {

// The bytes a SaveFile collects before it writes them: whole blocks of the disk, which go straight
// to it where the file system allows (no copy into the page cache, no waiting for it at the end).
constexpr std::size_t BufferSize = 1 << 20;
constexpr std::size_t DirectAlignment = 4096;  // of the memory, the offsets and the sizes of direct writes
constexpr mode_t AnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// The file a path finally names, so that saving through a symbolic link replaces the file it
// points at rather than the link.
std::string ResolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
    return path;
}

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Mapped files being read. Touching a page of a mapping past the end of a file that another
// program has cut short raises SIGBUS; for the pages of these regions the handler maps zero pages
// from there to the end of the file's part, puts the read guard back and notes the cut. The table
// is fixed so that the handler needs no lock; open slots have a null start.
struct BusGuardedRegion {
    std::atomic<char*> start{nullptr};
    std::atomic<std::size_t> fileBytes{0};  // the file's part of the region: whole pages
    std::atomic<std::size_t> size{0};       // the file's length when mapped; the guard follows it
    std::atomic<const char*> guard{nullptr};
    std::atomic<std::size_t> guardBytes{0};
    std::atomic<bool> cut{false};
};
constexpr int BusGuardedSlots = 16;
BusGuardedRegion busGuarded[BusGuardedSlots];
struct sigaction previousBusHandler;
std::size_t pageBytes = 0;

void OnBusError(int signal, siginfo_t* info, void* context) {
    char* const at = static_cast<char*>(info->si_addr);
    for (BusGuardedRegion& region : busGuarded) {
        char* const start = region.start.load();
        const std::size_t fileBytes = region.fileBytes.load();
        if (!start || at < start || at >= start + fileBytes) continue;
        char* const from = start + static_cast<std::size_t>(at - start) / pageBytes * pageBytes;
        const std::size_t length = static_cast<std::size_t>(start + fileBytes - from);
        if (mmap(from, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED)
            break;
        std::memcpy(start + region.size.load(), region.guard.load(), region.guardBytes.load());
        region.cut = true;
        return;
    }
    // Not one of ours: the handler that was there before, or the default end once this returns.
    sigaction(SIGBUS, &previousBusHandler, nullptr);
    if ((previousBusHandler.sa_flags & SA_SIGINFO) && previousBusHandler.sa_sigaction)
        previousBusHandler.sa_sigaction(signal, info, context);
    else if (previousBusHandler.sa_handler != SIG_DFL && previousBusHandler.sa_handler != SIG_IGN)
        previousBusHandler.sa_handler(signal);
}

// A free slot for a region, the handler installed the first time; -1 when all are taken (the region
// then goes unguarded, as before).
int GuardAgainstBusErrors(char* start, std::size_t fileBytes, std::size_t size, std::string_view guard) {
    static std::once_flag installed;
    std::call_once(installed, [] {
        pageBytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousBusHandler);
    });
    static std::mutex claiming;
    const std::lock_guard<std::mutex> lock(claiming);
    for (int slot = 0; slot < BusGuardedSlots; ++slot) {
        BusGuardedRegion& region = busGuarded[slot];
        if (region.start.load()) continue;
        region.fileBytes = fileBytes;
        region.size = size;
        region.guard = guard.data();
        region.guardBytes = guard.size();
        region.cut = false;
        region.start = start;  // last: the handler looks at a region only once it has a start
        return slot;
    }
    return -1;
}

}  // namespace

bool IsReadOnlyFile(const std::u16string& path) {
    struct stat info;
    return stat(ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & AnyWrite) == 0;
}

bool ClearReadOnly(const std::u16string& path) {
    const std::string name = ToUtf8(path);
    struct stat info;
    return stat(name.c_str(), &info) == 0 && chmod(name.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool FileExists(const std::u16string& path) {
    struct stat info;
    return stat(ToUtf8(path).c_str(), &info) == 0;
}

PathNature NatureOf(const std::u16string& path) {
    struct stat info;
    if (lstat(ToUtf8(path).c_str(), &info) != 0) return errno == ENOENT ? PathNature::Missing : PathNature::NotAFile;
    if (S_ISLNK(info.st_mode)) return PathNature::Link;
    if (!S_ISREG(info.st_mode)) return PathNature::NotAFile;
    return (info.st_mode & AnyWrite) == 0 ? PathNature::ReadOnlyFile : PathNature::WritableFile;
}

bool IsRegularFile(const std::u16string& path) {
    struct stat info;
    return stat(ToUtf8(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

// Opens a file for reading without waiting: opening a FIFO would wait for a writer, so the check
// that the file is a regular one comes after the open, on what was opened.
int OpenForReading(const std::u16string& path) {
    return ::open(ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

}  // namespace

std::optional<TextId> ReadWholeFile(const std::u16string& path, FileKind kind, GuardedBytes& bytes) {
    const int fd = OpenForReading(path);
    if (fd < 0) return TextId::FileCannotOpen;
    struct stat info;
    std::optional<TextId> failure;
    GuardedBytes data;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        failure = TextId::FileCannotRead;
    } else {
        try {
            data = GuardedBytes(static_cast<std::size_t>(info.st_size), kind);
        } catch (const std::bad_alloc&) {
            failure = TextId::FileNoMemory;
        }
    }
    std::size_t done = 0;
    const auto size = static_cast<std::size_t>(info.st_size);
    while (!failure && done < size) {
        const ssize_t got = ::read(fd, data.buffer() + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) failure = TextId::FileCannotRead;  // an error, or the file shrank meanwhile
        else done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (failure) return failure;
    bytes = std::move(data);
    return std::nullopt;
}

MappedFile::~MappedFile() {
    if (slot_ >= 0) busGuarded[slot_].start = nullptr;
    if (base_) munmap(base_, mapped_);
    if (fd_ >= 0) ::close(fd_);
}

// A cut within the last page raises no bus error (the page reads as zeros past the new end), so the
// file's length is looked at too.
bool MappedFile::cutShort() const {
    if (slot_ >= 0 && busGuarded[slot_].cut.load()) return true;
    struct stat info;
    return fd_ >= 0 && fstat(fd_, &info) == 0 && static_cast<std::size_t>(info.st_size) < size_;
}

std::optional<TextId> MappedFile::open(const std::u16string& path, FileKind kind) {
    const int fd = OpenForReading(path);
    if (fd < 0) return TextId::FileCannotOpen;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return TextId::FileCannotRead;
    }
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto roundUp = [page](std::size_t n) { return (n + page - 1) / page * page; };
    const std::string_view guard = ReadGuard(kind);
    const auto size = static_cast<std::size_t>(info.st_size);
    const std::size_t total = std::max(roundUp(size + guard.size()), page);
    // An anonymous region holds the guard past the file's pages; the file is mapped over its start.
    // Both are private, so the guard written into the file's last page never reaches the file.
    void* region = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) {
        ::close(fd);
        return TextId::FileNoMemory;
    }
    if (size > 0 &&
        mmap(region, roundUp(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
        munmap(region, total);
        ::close(fd);
        return TextId::FileCannotRead;
    }
    if (slot_ >= 0) busGuarded[slot_].start = nullptr;
    if (base_) munmap(base_, mapped_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;  // kept, to see at the end whether the file got shorter
    base_ = static_cast<char*>(region);
    size_ = size;
    mapped_ = total;
    released_ = 0;
    slot_ = GuardAgainstBusErrors(base_, roundUp(size), size, guard);
    madvise(base_, roundUp(size), MADV_SEQUENTIAL);
    if (!guard.empty()) std::memcpy(base_ + size, guard.data(), guard.size());
    return std::nullopt;
}

void MappedFile::consumed(std::uint64_t done) {
    // Pages are given back a few at a time, some way behind the reader.
    constexpr std::size_t Behind = 1 << 16;
    constexpr std::size_t Step = 1 << 20;
    if (done < released_ + Behind + Step) return;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t upTo = static_cast<std::size_t>(done - Behind) / page * page;
    release(released_, upTo);
    released_ = upTo;
}

void MappedFile::release(std::size_t begin, std::size_t end) {
    if (size_ == 0) return;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // The file's last page may hold the start of the guard, which exists only in memory.
    const std::size_t lastPage = (size_ - 1) / page * page;
    const std::size_t first = (begin + page - 1) / page * page;
    const std::size_t limit = std::min(end, lastPage) / page * page;
    if (first < limit) madvise(base_ + first, limit - first, MADV_DONTNEED);
}

bool RewriteFileAsUtf8(int fd, std::string_view mark) {
    constexpr std::size_t Chunk = 1 << 16;
    struct stat info;
    if (fstat(fd, &info) != 0) return false;
    const auto size = static_cast<std::size_t>(info.st_size);
    std::string in(Chunk, '\0');
    std::string out;
    // Every byte from 0x80 up becomes two: the new length, then the bytes from the end backwards, so
    // that nothing is overwritten before it was read.
    std::size_t grown = size + mark.size();
    for (std::size_t at = 0; at < size; at += Chunk) {
        const std::size_t n = std::min(Chunk, size - at);
        if (pread(fd, in.data(), n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) return false;
        for (std::size_t i = 0; i < n; ++i) grown += static_cast<unsigned char>(in[i]) >= 0x80;
    }
    if (ftruncate(fd, static_cast<off_t>(grown)) != 0) return false;
    std::size_t end = grown;
    for (std::size_t at = size; at > 0;) {
        const std::size_t n = std::min(Chunk, at);
        at -= n;
        if (pread(fd, in.data(), n, static_cast<off_t>(at)) != static_cast<ssize_t>(n)) return false;
        out.clear();
        for (std::size_t i = 0; i < n; ++i) AppendUtf8(static_cast<unsigned char>(in[i]), out);
        end -= out.size();
        if (pwrite(fd, out.data(), out.size(), static_cast<off_t>(end)) != static_cast<ssize_t>(out.size()))
            return false;
    }
    if (pwrite(fd, mark.data(), mark.size(), 0) != static_cast<ssize_t>(mark.size())) return false;
    return lseek(fd, static_cast<off_t>(grown), SEEK_SET) == static_cast<off_t>(grown);
}

SaveFile::~SaveFile() { discard(); }

void SaveFile::AlignedDelete::operator()(char* bytes) const {
    ::operator delete[](bytes, std::align_val_t(DirectAlignment));
}

bool SaveFile::open(const std::u16string& target, bool followLinks) {
    discard();
    target_ = followLinks ? ResolvedPath(ToUtf8(target)) : ToUtf8(target);
    struct stat info;
    const bool exists = (followLinks ? stat(target_.c_str(), &info) : lstat(target_.c_str(), &info)) == 0;
    if (exists && !S_ISREG(info.st_mode)) return false;
    const std::size_t slash = target_.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = folder + "." + name + ".XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return false;
    temporary_ = std::move(pattern);  // allocates nothing: the file is always removed again
    // The new file keeps the old one's permissions, or gets a new file's.
    fchmod(fd_, exists ? (info.st_mode & 07777) : (0666 & ~CurrentUmask()));
    failed_ = false;
    held_ = 0;
    if (!buffer_) buffer_.reset(static_cast<char*>(::operator new[](BufferSize, std::align_val_t(DirectAlignment))));
    const int flags = fcntl(fd_, F_GETFL);
    direct_ = flags >= 0 && fcntl(fd_, F_SETFL, flags | O_DIRECT) == 0;
    return true;
}

bool SaveFile::write(std::string_view bytes) {
    if (failed_ || fd_ < 0) return false;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), BufferSize - held_);
        std::memcpy(buffer_.get() + held_, bytes.data(), n);
        held_ += n;
        bytes.remove_prefix(n);
        if (held_ == BufferSize && !flush()) return false;
    }
    return true;
}

char* SaveFile::lend(std::size_t size, std::size_t& room) {
    if (failed_ || fd_ < 0) return nullptr;
    if (BufferSize - held_ < size) {
        // The whole blocks go; the bytes after them, fewer than a block, move to the front.
        const std::size_t blocks = direct_ ? held_ / DirectAlignment * DirectAlignment : held_;
        if (!writeAll({buffer_.get(), blocks})) return nullptr;
        std::memmove(buffer_.get(), buffer_.get() + blocks, held_ - blocks);
        held_ -= blocks;
        if (BufferSize - held_ < size) return nullptr;
    }
    room = BufferSize - held_;
    return buffer_.get() + held_;
}

bool SaveFile::filled(std::size_t size) {
    held_ += size;
    return !failed_;
}

bool SaveFile::rewriteAsUtf8(std::string_view mark) {
    if (failed_ || fd_ < 0 || !flush()) return false;
    endDirectWrites();  // the rewrite reads and writes anywhere in the file
    if (RewriteFileAsUtf8(fd_, mark)) return true;
    failed_ = true;
    return false;
}

bool SaveFile::flush() {
    // Whole blocks go straight to the disk; a last, partial one ends the direct writes.
    const std::size_t blocks = direct_ ? held_ / DirectAlignment * DirectAlignment : 0;
    bool written = writeAll({buffer_.get(), blocks});
    if (written && held_ > blocks) {
        endDirectWrites();
        written = writeAll({buffer_.get() + blocks, held_ - blocks});
    }
    held_ = 0;
    return written;
}

void SaveFile::endDirectWrites() {
    if (!direct_) return;
    direct_ = false;
    const int flags = fcntl(fd_, F_GETFL);
    if (flags >= 0) fcntl(fd_, F_SETFL, flags & ~O_DIRECT);
}

bool SaveFile::writeAll(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EINVAL && direct_) {
            // A file system that takes direct writes only in other blocks: the page cache then.
            endDirectWrites();
            continue;
        }
        if (written <= 0) {
            failed_ = true;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::optional<TextId> SaveFile::commit() {
    if (fd_ < 0) return TextId::FileCannotSave;
    const bool written = !failed_ && flush() && fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed) {
        discard();
        return TextId::DiskWriteDenied;
    }
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
        discard();
        return TextId::FileCannotSave;
    }
    temporary_.clear();
    return std::nullopt;
}

void SaveFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace wayloom

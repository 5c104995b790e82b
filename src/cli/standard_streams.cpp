// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/string_table.h"
#include "base/text_codec.h"
#include "formats/file_access.h"

namespace wayloom {

namespace {

// A file without a name in `folder`, open for reading and writing; nullptr when none can be made.
// O_TMPFILE makes it nameless from the start; where the file system lacks it, a name nobody can guess
// is made exclusively and removed at once.
std::FILE* OpenSpool(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string pattern = folder + "/wayloom-convert-XXXXXX";
        fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) unlink(pattern.c_str());
    }
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "w+b");
    if (!file) ::close(fd);
    return file;
}

// "4 GiB", or the bytes for a limit that is no whole number of GiB.
std::u16string LimitText(std::uint64_t limit) {
    constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
    if (limit >= GiB && limit % GiB == 0) return NumberText(static_cast<long long>(limit / GiB)) + u" GiB";
    return NumberText(static_cast<long long>(limit)) + u" bytes";
}

}  // namespace

StandardInputCopy::StandardInputCopy(int input, std::uint64_t limit, const std::string& folder)
    : file_(OpenSpool(folder)) {
    const std::u16string noSpool = FormatText(TextId::StandardInputNoSpool, {FromUtf8(folder)});
    if (!file_) {
        failure_ = noSpool;
        return;
    }
    char buffer[1 << 16];
    std::uint64_t copied = 0;
    for (;;) {
        const ssize_t got = ::read(input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            failure_ = FormatText(TextId::FileCannotRead, {u"-"});
            return;
        }
        if (got == 0) break;
        copied += static_cast<std::uint64_t>(got);
        // The bytes past the limit are not even written: a stream without end never fills the folder.
        if (copied > limit) {
            failure_ = FormatText(TextId::StandardInputTooLarge, {LimitText(limit), u"-"});
            return;
        }
        if (std::fwrite(buffer, 1, static_cast<std::size_t>(got), file_) != static_cast<std::size_t>(got)) {
            failure_ = noSpool;  // the folder is full
            return;
        }
    }
    if (std::fflush(file_) != 0) {
        failure_ = noSpool;
        return;
    }
    path_ = FromUtf8("/proc/self/fd/" + std::to_string(fileno(file_)));
}

StandardInputCopy::~StandardInputCopy() {
    if (file_) std::fclose(file_);
}

StandardOutputSpool::StandardOutputSpool(const std::string& folder) : file_(OpenSpool(folder)), failed_(!file_) {}

StandardOutputSpool::~StandardOutputSpool() {
    if (file_) std::fclose(file_);
}

bool StandardOutputSpool::write(std::string_view bytes) {
    if (!failed_ && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool StandardOutputSpool::rewriteAsUtf8(std::string_view mark) {
    if (failed_ || std::fflush(file_) != 0 || !RewriteFileAsUtf8(fileno(file_), mark) ||
        std::fseek(file_, 0, SEEK_END) != 0)
        failed_ = true;
    return !failed_;
}

bool StandardOutputSpool::copyOut() {
    if (failed_ || std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return false;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
        if (std::fwrite(buffer, 1, got, stdout) != got) return false;
    return !std::ferror(file_) && std::fflush(stdout) == 0;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace wayloom {

namespace {

BoundedRead FailedLook(int error) { return error == ENOENT || error == ENOTDIR ? BoundedRead::Missing : BoundedRead::Unreadable; }

}  // namespace

BoundedFile ReadBoundedFile(const std::string& path, std::size_t maxBytes) {
    BoundedFile file;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        file.error = errno;
        file.result = FailedLook(file.error);
        return file;
    }
    file.mode = info.st_mode;
    if (!S_ISREG(info.st_mode)) {
        file.result = BoundedRead::NotAFile;
        return file;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        file.result = BoundedRead::TooLarge;
        return file;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        file.result = FailedLook(file.error);
        return file;
    }
    file.result = BoundedRead::Read;
    // Replaced between the two looks: the file opened is the one judged.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.mode = info.st_mode;
        file.result = BoundedRead::NotAFile;
    }
    // Read past the announced size: a file may grow while it is read, and some (under /proc) announce none.
    char buffer[65536];
    while (file.result == BoundedRead::Read) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            file.error = errno;
            file.result = BoundedRead::Unreadable;
        }
        if (got <= 0) break;
        if (file.bytes.size() + static_cast<std::size_t>(got) > maxBytes) file.result = BoundedRead::TooLarge;
        else file.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (file.result != BoundedRead::Read) file.bytes.clear();
    return file;
}

}  // namespace wayloom

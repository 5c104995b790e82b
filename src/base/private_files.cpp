// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace wayloom {

namespace {

// A folder that is a real folder of this user and that nobody else may enter or change.
bool IsPrivateFolder(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates the missing folders above `path` (as mkdir -p would), leaving existing ones alone.
void MakeParents(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == 0 || slash == std::string::npos) return;
    const std::string parent = path.substr(0, slash);
    if (::mkdir(parent.c_str(), 0700) != 0 && errno == ENOENT) {
        MakeParents(parent);
        ::mkdir(parent.c_str(), 0700);
    }
}

// Opens `path` with `flags`, never through a link nor waiting on a FIFO, and keeps the descriptor
// only for a regular file of the user's with one name, which it closes to the user alone (a volume
// that keeps no modes may refuse that: the owner check is what counts).
int OpenOwn(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    if ((info.st_mode & 077) != 0) ::fchmod(fd, info.st_mode & 0700);
    return fd;
}

}  // namespace

std::string TemporaryRoot() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp == '/' ? std::string(tmp) : std::string("/tmp");
}

bool MakePrivateFolder(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    if (::mkdir(path.c_str(), 0700) != 0 && errno == ENOENT) {
        MakeParents(path);
        ::mkdir(path.c_str(), 0700);
    }
    // O_NOFOLLOW: a link planted under the name is refused, not followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
    if (ok && (info.st_mode & 077) != 0) ok = ::fchmod(fd, info.st_mode & 0700) == 0;
    ::close(fd);
    return ok;
}

std::string PrivateRuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        struct stat info {};
        if (::lstat(runtime, &info) == 0 && IsPrivateFolder(info)) {
            const std::string folder = std::string(runtime) + "/wayloom";
            if (MakePrivateFolder(folder)) return folder;
        }
    }
    const std::string shared = TemporaryRoot() + "/wayloom-" + std::to_string(geteuid());
    if (MakePrivateFolder(shared)) return shared;
    // Someone else holds that name: a folder of this run's own, which no other copy will find.
    static std::once_flag made;
    static std::string fresh;
    std::call_once(made, [] {
        std::string pattern = TemporaryRoot() + "/wayloom-" + std::to_string(geteuid()) + "-XXXXXX";
        if (::mkdtemp(pattern.data())) fresh = pattern;
    });
    return fresh;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home == '/' ? std::string(home) : std::string();
}

std::string PrivateStateFolder() {
    std::string folder;
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
        folder = state;
    } else if (const std::string home = HomeFolder(); !home.empty()) {
        folder = home + "/.local/state";
    } else {
        return {};
    }
    folder += "/wayloom";
    return MakePrivateFolder(folder) ? folder : std::string();
}

RunFile::~RunFile() {
    if (!path.empty()) ::unlink(path.c_str());
}

int CreatePrivateFile(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool WritePrivateFile(const std::string& folder, const std::string& name, std::string_view bytes, FileSync sync) {
    if (folder.empty()) return false;
    std::string part = folder + "/." + name + "-XXXXXX";
    // mkstemp creates exclusively, mode 0600, under a name nobody can guess.
    const int fd = ::mkstemp(part.data());
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && (sync == FileSync::Unsynced || ::fsync(fd) == 0);
    const bool closed = ::close(fd) == 0;
    if (written && closed && ::rename(part.c_str(), (folder + "/" + name).c_str()) == 0) return true;
    ::unlink(part.c_str());
    return false;
}

bool IsRegularFileNoLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> ReadOwnFile(const std::string& path) {
    const int fd = OpenOwn(path, O_RDONLY);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (got < 0) return std::nullopt;
    return bytes;
}

bool AppendOwnFile(const std::string& path, std::string_view bytes) {
    int fd = OpenOwn(path, O_WRONLY | O_APPEND);
    // Missing: made here; another copy of the program may make it first, and then it is used.
    if (fd < 0 && errno == ENOENT) fd = OpenOwn(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL);
    if (fd < 0 && errno == EEXIST) fd = OpenOwn(path, O_WRONLY | O_APPEND);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes);
    return ::close(fd) == 0 && written;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exchange/exchange_sockets.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ui/exchange/exchange_frame.h"

namespace wayloom::exchange {

namespace {

// A folder changed within this many seconds may change again without its change time moving (the
// clock the file system stamps with is coarse): it is read again until it has been still for that
// long.
constexpr time_t UnsettledSeconds = 2;

bool Alive(long long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// Whether a process listens on the socket at `path`. The connection is tried without waiting: a
// listener whose queue is full counts as listening.
bool Listening(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;  // nothing can be told: the socket is left alone
    const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int error = errno;
    ::close(fd);
    return result == 0 || (error != ECONNREFUSED && error != ENOENT);
}

}  // namespace

std::string SocketPath(const std::string& folder, std::string_view windowClass, long long pid) {
    return folder.empty() ? std::string() : folder + '/' + ServerName(windowClass, pid);
}

std::optional<PeerCredentials> PeerCredentialsOf(int fd) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof(credentials))
        return std::nullopt;
    return PeerCredentials{credentials.uid, credentials.pid};
}

bool TrustedPeer(const std::optional<PeerCredentials>& peer, long long expectedPid, uid_t ownUid) {
    return peer && peer->uid == ownUid && peer->pid > 0 && (expectedPid == 0 || peer->pid == expectedPid);
}

bool TrustedConnection(int fd, long long expectedPid) {
    return TrustedPeer(PeerCredentialsOf(fd), expectedPid, ::geteuid());
}

SocketFile CheckSocketFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? SocketFile::Missing : SocketFile::Foreign;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid() ? SocketFile::Own : SocketFile::Foreign;
}

bool ClaimSocketPath(const std::string& path) {
    switch (CheckSocketFile(path)) {
    case SocketFile::Missing: return true;
    case SocketFile::Foreign: return false;
    case SocketFile::Own: break;
    }
    if (Listening(path)) return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::vector<long long> ProgramDirectory::programs(std::string_view windowClass) const {
    refresh();
    std::vector<long long> pids;
    const long long own = ::getpid();
    for (const std::string& name : names_) {
        const std::optional<long long> pid = ServerPid(name, windowClass);
        if (pid && *pid != own && Alive(*pid)) pids.push_back(*pid);
    }
    return pids;
}

void ProgramDirectory::refresh() const {
    struct stat info {};
    if (folder_.empty() || ::stat(folder_.c_str(), &info) != 0) {
        names_.clear();
        return;
    }
    const timespec changed = info.st_mtim;
    const bool settled = ::time(nullptr) - changed.tv_sec > UnsettledSeconds;
    if (settled && changed.tv_sec == read_.tv_sec && changed.tv_nsec == read_.tv_nsec) return;
    read_ = changed;
    names_.clear();
    DIR* folder = ::opendir(folder_.c_str());
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.find('-') != std::string::npos && CheckSocketFile(folder_ + '/' + name) == SocketFile::Own)
            names_.push_back(name);
    }
    ::closedir(folder);
}

}  // namespace wayloom::exchange

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the exchange sockets live and whom they belong to. Every running program listens on a
// socket in the user's private runtime folder (PrivateRuntimeFolder, mode 0700), named after its
// window class and process ("WayloomEd-4711"). A socket is trusted only when it is a socket of this
// user there (not a link, not anything else) and the process listening on it runs as this user
// with the process id of its name, as the system reports for the connected socket. Plain POSIX, so
// that the test peer, and a test run under two accounts, can use it.
#include <sys/types.h>
#include <sys/un.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wayloom::exchange {

// "folder/<class>-<pid>"; empty when there is no folder.
std::string SocketPath(const std::string& folder, std::string_view windowClass, long long pid);
// The longest path a local socket can be bound to.
inline constexpr std::size_t MaxSocketPathBytes = sizeof(sockaddr_un::sun_path) - 1;

// Whom the process at the other end of a connected local socket runs as.
struct PeerCredentials {
    uid_t uid = 0;
    pid_t pid = 0;
};
// What the system says of the other end of `fd` (SO_PEERCRED); nullopt when it says nothing.
std::optional<PeerCredentials> PeerCredentialsOf(int fd);

// A peer is trusted when it runs as `ownUid` and, for an `expectedPid` other than 0, is that
// process. Nothing known is not trusted.
bool TrustedPeer(const std::optional<PeerCredentials>& peer, long long expectedPid, uid_t ownUid);
// The same for the connected socket `fd` and the user this program runs as.
bool TrustedConnection(int fd, long long expectedPid);

enum class SocketFile { Missing, Own, Foreign };
// Own: `path` is a socket of this user; Foreign: something else is there (a link, a file, a
// socket of another user); Missing: nothing.
SocketFile CheckSocketFile(const std::string& path);

// Makes room for listening at `path`: true when nothing is there, or when a socket of this user on
// which nothing listens (left by a program that died) was there and has been removed. Anything
// else stays where it is: false.
bool ClaimSocketPath(const std::string& path);

// The programs with a socket of this user in the private folder. The folder is read again only
// when it changed since the last reading (its change time), so that asking at every tick of the
// window costs one stat of a small folder. Whether each listed process still lives is asked at
// every call.
class ProgramDirectory {
public:
    explicit ProgramDirectory(std::string folder) : folder_(std::move(folder)) {}

    // The process ids of the live programs of `windowClass`, this process left out.
    std::vector<long long> programs(std::string_view windowClass) const;

private:
    void refresh() const;

    std::string folder_;
    mutable timespec read_{};                // the folder's change time at the last reading
    mutable std::vector<std::string> names_;  // the sockets of this user found then
};

}  // namespace wayloom::exchange

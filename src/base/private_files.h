// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Folders and files that only the user can reach. The shared temporary folder is writable by every
// account on the machine, so nothing of ours is ever created there by a name another user could
// guess or pre-create: the map page, the Google Earth file, the exchange sockets, downloads and the
// recovery copy live in folders that belong to the user alone (mode 0700), and their files are
// created exclusively (never an existing file, never through a link), mode 0600.
#include <optional>
#include <string>
#include <string_view>

namespace wayloom {

// The shared temporary folder: $TMPDIR when it is an absolute path, else /tmp. Only files without a
// name (or under names nobody can guess, made exclusively) go straight into it.
std::string TemporaryRoot();

// $HOME when it is an absolute path, else empty.
std::string HomeFolder();

// The program's runtime folder: "$XDG_RUNTIME_DIR/wayloom" when that folder is the user's own and
// private; otherwise "<temporary folder>/wayloom-<uid>" when it is (or can be made) the user's own
// and private; otherwise a fresh private folder made for this run. Empty only when none can be made.
// Running copies of one user share the first two, which is what lets them find each other.
std::string PrivateRuntimeFolder();

// "$XDG_STATE_HOME/wayloom" (else "~/.local/state/wayloom"), made private; empty when it cannot be.
std::string PrivateStateFolder();

// Makes `path` a folder of the user's alone: creates it 0700 (with missing parents 0700), or
// checks that an existing one is a real folder (not a link) owned by the user, taking group and
// other permissions away. False when it is not and cannot be made so.
bool MakePrivateFolder(const std::string& path);

// A file the program made for the run (the Google Earth file), removed when it goes.
struct RunFile {
    RunFile() = default;
    RunFile(const RunFile&) = delete;
    RunFile& operator=(const RunFile&) = delete;
    ~RunFile();
    std::string path;  // empty: none made
};

// Creates `path` for writing, exclusively and never through a link, mode 0600. The descriptor, or
// -1 (errno tells why; EEXIST when something is already there).
int CreatePrivateFile(const std::string& path);

// Writes `bytes` to "folder/name", replacing an earlier file of that name: they go to a file of
// their own (mode 0600, made exclusively under a name nobody can guess), which is renamed over the
// name once complete. `folder` must be the user's (a private folder, or the profile's). Synced, the
// bytes reach the disk before the rename; a file rewritten key by key (the profile) need not wait
// for that each time.
enum class FileSync { Synced, Unsynced };
bool WritePrivateFile(const std::string& folder, const std::string& name, std::string_view bytes,
                      FileSync sync = FileSync::Synced);

// True when `path` names a regular file (not a link, a FIFO, a device or a folder).
bool IsRegularFileNoLink(const std::string& path);

// A file the program keeps among the user's own files (the address cache beside the profile),
// whose folder other accounts may share. It is used only when it is a regular file that belongs to
// the user, has no other name (a hard link) and is reached without a link; group and other
// permissions are taken away at each use. The file's bytes, or nothing when it is missing, is not
// such a file or cannot be read.
std::optional<std::string> ReadOwnFile(const std::string& path);
// Appends `bytes` to such a file, creating it when missing exclusively and never through a link,
// mode 0600. False when the name holds anything else or the write failed.
bool AppendOwnFile(const std::string& path, std::string_view bytes);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a small file of the user's whole (a profile, a batch script): it must be a regular file of
// bounded size. The type is judged before the file is read and it is opened without waiting, so a
// folder, a FIFO (which would block) or a device such as /dev/zero (which never ends) is refused
// rather than read.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace wayloom {

enum class BoundedRead { Read, Missing, NotAFile, Unreadable, TooLarge };

struct BoundedFile {
    BoundedRead result = BoundedRead::Missing;
    std::string bytes;  // the whole file when Read
    mode_t mode = 0;    // the file's type and permissions, when it could be looked at
    int error = 0;      // errno of a failed look or open
};

BoundedFile ReadBoundedFile(const std::string& path, std::size_t maxBytes);

}  // namespace wayloom

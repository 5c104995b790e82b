// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/device_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "device/tomtom_device.h"

namespace wayloom {

namespace {
constexpr std::chrono::seconds ReadAgainAfter{5};
const MountTable SystemTable;
}  // namespace

DeviceWatch::~DeviceWatch() {
    if (fd_ >= 0) ::close(fd_);
}

bool DeviceWatch::stale(const MountTable& table) {
    const bool system = table.file == SystemTable.file && table.root == SystemTable.root;
    if (!system || !known_ || table.file != table_.file || table.root != table_.root) return true;
    if (std::chrono::steady_clock::now() - readAt_ >= ReadAgainAfter) return true;
    if (fd_ < 0) return true;
    pollfd watched{fd_, POLLPRI, 0};
    return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLPRI | POLLERR)) != 0;
}

bool DeviceWatch::anyMounted(const MountTable& table) {
    if (!stale(table)) return mounted_;
    if (fd_ < 0 && table.file == SystemTable.file)
        fd_ = ::open(table.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) {
        // Reading the table to its end acknowledges the change the kernel marked.
        char buffer[4096];
        ::lseek(fd_, 0, SEEK_SET);
        while (::read(fd_, buffer, sizeof buffer) > 0) {
        }
    }
    table_ = table;
    known_ = true;
    readAt_ = std::chrono::steady_clock::now();
    mounted_ = !TomTomDevices(table).empty();
    return mounted_;
}

}  // namespace wayloom

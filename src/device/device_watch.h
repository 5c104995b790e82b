// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a TomTom device's memory is mounted, asked at every update of the commands' states (twice
// a second while the program waits) without reading the mount table each time: the table is read
// again when the kernel marks the system's table changed (POLLPRI on /proc/self/mountinfo), when
// another table is given, and at least every few seconds (a volume may gain its "itn" folder while
// mounted). A table other than the system's (a test's, a batch script's) is read every time.
#include <chrono>

#include "device/removable_volumes.h"

namespace wayloom {

class DeviceWatch {
public:
    DeviceWatch() = default;
    DeviceWatch(const DeviceWatch&) = delete;
    DeviceWatch& operator=(const DeviceWatch&) = delete;
    ~DeviceWatch();

    bool anyMounted(const MountTable& table);

private:
    bool stale(const MountTable& table);

    MountTable table_;
    bool known_ = false;
    bool mounted_ = false;
    int fd_ = -1;  // the system's table, polled for changes
    std::chrono::steady_clock::time_point readAt_;
};

}  // namespace wayloom

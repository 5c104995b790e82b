// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waits of the online commands on the window's thread: the window stays painted and its timers run,
// and an Escape pressed meanwhile stays noted for the command's next look.
#include <chrono>

#include "base/ui_port.h"

namespace wayloom {

void WaitMilliseconds(UiPort& ui, int milliseconds);

// At most one request per interval to a service whose terms ask for it; kept for the whole run.
class RequestSpacing {
public:
    explicit RequestSpacing(std::chrono::milliseconds interval) : interval_(interval) {}
    // Waits until the interval since the previous request has passed, then counts a new request.
    void waitTurn(UiPort& ui);
    // The answer came: the interval counts from here, so requests reach the server at least an
    // interval apart however long each took.
    void answered() { last_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point last_{};
    bool asked_ = false;
};

}  // namespace wayloom

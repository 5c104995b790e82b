// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/service_wait.h"

#include <thread>

namespace wayloom {

namespace {

// Slices of at most 10 ms between message pumps keep the window answered; a remainder that has
// already turned negative makes sleep_for return at once.
void WaitUntil(UiPort& ui, std::chrono::steady_clock::time_point until) {
    while (std::chrono::steady_clock::now() < until) {
        ui.pumpMessages(false);
        const auto left = until - std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(10)));
    }
}

}  // namespace

void WaitMilliseconds(UiPort& ui, int milliseconds) {
    WaitUntil(ui, std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}

// The first request never waits; later ones wait for interval_ after last_, which answered() may
// have moved forward.
void RequestSpacing::waitTurn(UiPort& ui) {
    if (asked_) WaitUntil(ui, last_ + interval_);
    asked_ = true;
    last_ = std::chrono::steady_clock::now();
}

}  // namespace wayloom

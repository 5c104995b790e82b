// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Waiting with Qt's loop running, as a program that waits for its user: events are processed and
// timers fire, and the thread sleeps while nothing happens, instead of asking the loop again and again.
#include <functional>

namespace wayloom {

// Runs the loop until `done` holds (asked before each round of events; an empty `done` never holds)
// or `timeoutMs` has passed. True when `done` held.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace wayloom

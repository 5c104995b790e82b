// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WebFetch over Qt Network. On the window's thread it waits through the UiPort's message pump, so
// the window stays painted and Escape ends the wait; without a UiPort (the version check's own
// thread) it waits in a local event loop. Either way a transfer that gets no data for `timeout`
// ends, and one still going `deadline` after it started fails as a connection failure, so a server
// that sends a byte now and then cannot hold a command (or a dialog where Escape is not offered).
#include <QByteArray>
#include <chrono>

#include "base/ui_port.h"
#include "online/web_fetch.h"

namespace wayloom {

class QtWebFetch final : public WebFetch {
public:
    explicit QtWebFetch(UiPort* ui, std::chrono::milliseconds timeout = std::chrono::seconds(30),
                        std::chrono::milliseconds deadline = std::chrono::seconds(30))
        : ui_(ui), timeout_(timeout), deadline_(deadline) {}
    FetchResult fetch(const FetchRequest& request) override;

private:
    UiPort* ui_;
    std::chrono::milliseconds timeout_;
    std::chrono::milliseconds deadline_;
};

// The program's agent (online_services.h) for this version.
QByteArray ProgramUserAgent();

}  // namespace wayloom

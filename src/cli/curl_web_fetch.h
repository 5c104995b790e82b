// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WebFetch over libcurl, the converter's web (the window's is Qt's): the program's agent, a body cut
// at the request's limit, the same statuses for an empty, a failed or a cut transfer, https verified
// and a redirect followed only within the request's scheme. A transfer that gets no data for
// `timeout` ends, and one still going `deadline` after it started fails as a connection failure, so
// a server that sends a byte now and then cannot hold the converter. Nothing cancels a request:
// the converter has no Escape.
#include <chrono>

#include "online/web_fetch.h"

namespace wayloom {

class CurlWebFetch final : public WebFetch {
public:
    explicit CurlWebFetch(std::chrono::milliseconds timeout = std::chrono::seconds(30),
                          std::chrono::milliseconds deadline = std::chrono::seconds(30))
        : timeout_(timeout), deadline_(deadline) {}
    FetchResult fetch(const FetchRequest& request) override;

private:
    std::chrono::milliseconds timeout_;
    std::chrono::milliseconds deadline_;
};

}  // namespace wayloom

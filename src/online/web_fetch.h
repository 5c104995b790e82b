// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One HTTP GET and its body, as the online commands ask for it. The desktop implements the port
// (keeping the window painted and answering Escape while it waits); tests answer from a local server.
// HTTP status codes are not looked at: an error page is a body like any other, which the callers'
// readers reject.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace wayloom {

inline constexpr std::size_t TextBodyLimit = 65535;  // the XML and JSON answers
inline constexpr std::size_t VersionBodyLimit = 256;  // the version file (256 bytes count as too long)

struct FetchRequest {
    std::string url;
    std::size_t limit = TextBodyLimit;  // the rest of a longer body is not read; 0: no limit
    bool noCache = false;               // not answered from or kept in a cache
    bool cancellable = true;            // Escape ends the wait (on the window's thread)
    // When set, each piece of the body goes here as it comes instead of into `body`; false stops the
    // download (a failed write).
    std::function<bool(std::string_view piece)> sink;
};

enum class FetchStatus {
    Ok,
    NoConnection,  // the host cannot be reached, the name not resolved, the protocol failed, or the
                   // request was still going at its deadline
    Empty,         // the body had no byte
    Cancelled,     // Escape
    SinkFailed,    // the sink refused a piece
};

struct FetchResult {
    FetchStatus status = FetchStatus::NoConnection;
    std::string body;         // without a sink: the body, cut at the limit
    std::uint64_t bytes = 0;  // bytes received
};

class WebFetch {
public:
    virtual ~WebFetch() = default;
    virtual FetchResult fetch(const FetchRequest& request) = 0;
};

}  // namespace wayloom

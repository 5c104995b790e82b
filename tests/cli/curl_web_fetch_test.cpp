// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's web against a local HTTP server: the same bodies, limits and failures as the
// window's web, redirects only within the scheme, and a server that drips bytes ended at the deadline.
#include "cli/curl_web_fetch.h"

#include <gtest/gtest.h>

#include "cli/serving.h"
#include "ui/local_server.h"
#include "ui/web_fetch_contract.h"

namespace wayloom {
namespace {

using test::LocalServer;
using test::WhileServing;

FetchResult Fetch(CurlWebFetch& web, const FetchRequest& request) {
    return WhileServing([&] { return web.fetch(request); });
}

TEST(CurlWebFetch, AnswersAsTheWindowsWebDoes) {
    CurlWebFetch web;
    test::ExpectTheWebFetchContract([&](const FetchRequest& request) { return Fetch(web, request); });
}

// A redirect to another scheme, and a scheme that is not the web's, are refused.
TEST(CurlWebFetch, OnlyTheWebsSchemes) {
    LocalServer server([&](const QByteArray& line) -> std::optional<QByteArray> {
        if (line.contains("/to-file"))
            return QByteArray("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
        return std::nullopt;
    });
    CurlWebFetch web;
    EXPECT_EQ(Fetch(web, {.url = server.url("/to-file")}).status, FetchStatus::NoConnection);
    EXPECT_EQ(Fetch(web, {.url = "file:///etc/hostname"}).status, FetchStatus::NoConnection);
}

// A server that sends a byte every 200 ms is never idle for long: the deadline from the request's
// start ends it as a failed connection, the bytes so far dropped.
TEST(CurlWebFetch, ASlowServerEndsAtTheDeadline) {
    const test::DrippingServer slow(200);
    CurlWebFetch web(std::chrono::seconds(30), std::chrono::seconds(1));
    const FetchResult result = Fetch(web, {.url = slow.url()});
    EXPECT_EQ(result.status, FetchStatus::NoConnection);
    EXPECT_EQ(result.body, "");
}

}  // namespace
}  // namespace wayloom

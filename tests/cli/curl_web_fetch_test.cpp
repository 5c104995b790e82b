// SPDX-License-Identifier: GPL-3.0-or-later
// The converter's web against a local HTTP server: the same bodies, limits and failures as the
// window's web, redirects only within the scheme, and a server that drips bytes ended at the deadline.
#include "cli/curl_web_fetch.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include "cli/serving.h"
#include "ui/local_server.h"

namespace wayloom {
namespace {

using test::LocalServer;
using test::WhileServing;

FetchResult Fetch(CurlWebFetch& web, const FetchRequest& request) {
    return WhileServing([&] { return web.fetch(request); });
}

TEST(CurlWebFetch, BodiesLimitsRedirectsAndFailures) {
    const QByteArray big(70000, 'x');
    LocalServer server([&](const QByteArray& line) -> std::optional<QByteArray> {
        if (line.contains("/big")) return LocalServer::Ok(big);
        if (line.contains("/exact")) return LocalServer::Ok(QByteArray(65535, 'y'));
        if (line.contains("/empty")) return LocalServer::Ok({});
        if (line.contains("/error"))
            return LocalServer::Ok("<status>REQUEST_DENIED</status>", "500 Internal Server Error");
        if (line.contains("/missing")) return LocalServer::Ok({}, "404 Not Found");
        if (line.contains("/version")) return LocalServer::Ok(QByteArray(300, 'v'));
        if (line.contains("/moved"))
            return QByteArray("HTTP/1.1 302 Found\r\nLocation: /exact\r\nContent-Length: 0\r\n\r\n");
        if (line.contains("/to-file"))
            return QByteArray("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
        return std::nullopt;
    });
    CurlWebFetch web;
    const struct {
        const char* path;
        std::size_t limit;
        FetchStatus status;
        std::size_t size;
    } cases[] = {
        {"/big", TextBodyLimit, FetchStatus::Ok, 65535},
        {"/exact", TextBodyLimit, FetchStatus::Ok, 65535},
        {"/big", 0, FetchStatus::Ok, 70000},
        {"/empty", TextBodyLimit, FetchStatus::Empty, 0},
        {"/missing", TextBodyLimit, FetchStatus::Empty, 0},  // an HTTP error without a body
        {"/error", TextBodyLimit, FetchStatus::Ok, 31},     // with one: the caller's reader rejects it
        {"/version", VersionBodyLimit, FetchStatus::Ok, 256},
        {"/moved", TextBodyLimit, FetchStatus::Ok, 65535},      // within the scheme: followed
        {"/to-file", TextBodyLimit, FetchStatus::NoConnection, 0},  // to another scheme: refused
    };
    for (const auto& c : cases) {
        const FetchResult result = Fetch(web, {.url = server.url(c.path), .limit = c.limit});
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.body.size(), c.size) << c.path;
    }
    EXPECT_EQ(server.agents.front().left(8), "Wayloom/");

    // A sink takes the pieces; a refused piece stops the download.
    std::size_t received = 0;
    EXPECT_EQ(Fetch(web, {.url = server.url("/big"), .limit = 0, .sink = [&](std::string_view piece) {
                              received += piece.size();
                              return true;
                          }}).status,
              FetchStatus::Ok);
    EXPECT_EQ(received, 70000u);
    const auto refuse = [](std::string_view) { return false; };
    EXPECT_EQ(Fetch(web, {.url = server.url("/big"), .limit = 0, .sink = refuse}).status, FetchStatus::SinkFailed);

    // No server at all; a scheme that is not the web's.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_EQ(Fetch(web, {.url = "http://127.0.0.1:" + std::to_string(port) + "/"}).status, FetchStatus::NoConnection);
    EXPECT_EQ(Fetch(web, {.url = "file:///etc/hostname"}).status, FetchStatus::NoConnection);
}

// A server that sends a byte every 200 ms is never idle for long: the deadline from the request's
// start ends it as a failed connection, the bytes so far dropped.
TEST(CurlWebFetch, ASlowServerEndsAtTheDeadline) {
    QTcpServer slow;
    slow.listen(QHostAddress::LocalHost);
    QObject::connect(&slow, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = slow.nextPendingConnection()) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n");
            auto* drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket, drip, sent = 0]() mutable {
                socket->write("x");
                if (++sent == 20) drip->stop();
            });
            drip->start(200);
        }
    });
    CurlWebFetch web(std::chrono::seconds(30), std::chrono::seconds(1));
    const FetchResult result = Fetch(web, {.url = "http://127.0.0.1:" + std::to_string(slow.serverPort()) + "/"});
    EXPECT_EQ(result.status, FetchStatus::NoConnection);
    EXPECT_EQ(result.body, "");
}

}  // namespace
}  // namespace wayloom

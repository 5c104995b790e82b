// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every web client of the program gives for what a server answers, so that the window's and the
// converter's answer alike: bodies within the limit or cut to it, an empty answer, an error page with
// a body and without one, a redirect within the scheme, the program's agent, a sink that takes or
// refuses the pieces, and no server at all.
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include "online/web_fetch.h"
#include "ui/local_server.h"

namespace wayloom::test {

// `fetch(request)` runs one request the way its client needs (on the window's pump, or with the
// server served while it waits).
template <typename Fetch>
void ExpectTheWebFetchContract(Fetch fetch) {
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
        return std::nullopt;
    });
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
        {"/moved", TextBodyLimit, FetchStatus::Ok, 65535},  // within the scheme: followed
    };
    for (const auto& c : cases) {
        const FetchResult result = fetch({.url = server.url(c.path), .limit = c.limit});
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.body.size(), c.size) << c.path;
    }
    EXPECT_EQ(server.agents.front().left(8), "Wayloom/");

    // A sink takes the pieces; a refused piece stops the download.
    std::size_t received = 0;
    EXPECT_EQ(fetch({.url = server.url("/big"), .limit = 0, .sink = [&](std::string_view piece) {
                        received += piece.size();
                        return true;
                    }}).status,
              FetchStatus::Ok);
    EXPECT_EQ(received, 70000u);
    EXPECT_EQ(fetch({.url = server.url("/big"), .limit = 0, .sink = [](std::string_view) { return false; }}).status,
              FetchStatus::SinkFailed);

    // No server at all.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_EQ(fetch({.url = "http://127.0.0.1:" + std::to_string(port) + "/"}).status, FetchStatus::NoConnection);
}

// A server that answers a body of 20 bytes one byte every `interval` ms: never idle for long, so that
// only a client's deadline from the request's start ends the wait.
class DrippingServer {
public:
    explicit DrippingServer(int interval) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this, interval] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n");
                auto* drip = new QTimer(socket);
                QObject::connect(drip, &QTimer::timeout, socket, [socket, drip, sent = 0]() mutable {
                    socket->write("x");
                    if (++sent == 20) drip->stop();  // bounded: 20 intervals at most
                });
                drip->start(interval);
            }
        });
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/"; }

private:
    QTcpServer server_;
};

}  // namespace wayloom::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A local HTTP server on 127.0.0.1 for the tests of the online services: no test touches the network.
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wayloom::test {

// Answers each request with the handler's bytes (headers included); nullopt: never answers.
class LocalServer {
public:
    using Handler = std::function<std::optional<QByteArray>(const QByteArray& requestLine)>;
    // Listens on the loopback address on a port the system picks, so the tests read it back
    // through url() rather than fixing one.
    explicit LocalServer(Handler handler) : handler_(std::move(handler)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal may stand for several waiting clients, so the loop takes
            // every pending socket.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // Bytes collect per socket until the blank line that ends the headers; any
                    // body is not awaited.
                    buffer_[socket] += socket->readAll();
                    if (!buffer_[socket].contains("\r\n\r\n")) return;
                    // The request line is all before the first CRLF, e.g. "GET /route HTTP/1.1".
                    const QByteArray line = buffer_[socket].left(buffer_[socket].indexOf("\r\n"));
                    // requests, agents and times grow together, so one index describes one
                    // request.
                    requests.push_back(line);
                    agents.push_back(header(buffer_[socket], "User-Agent"));
                    times.push_back(clock_.elapsed());
                    // On nullopt the socket stays open and unanswered, leaving the client to wait
                    // or time out.
                    if (const std::optional<QByteArray> answer = handler_(line)) {
                        socket->write(*answer);
                        socket->disconnectFromHost();
                    }
                });
            }
        });
        clock_.start();
    }
    std::string url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }
    // Ok("hi") gives "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi".
    static QByteArray Ok(const QByteArray& body, const char* status = "200 OK") {
        return QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    std::vector<QByteArray> requests;
    std::vector<QByteArray> agents;
    // Milliseconds between the server's construction and each request's headers arriving.
    std::vector<qint64> times;

private:
    // Splitting on '\n' leaves a trailing '\r', which trimmed() removes; the name matches
    // case-insensitively, and a missing header gives an empty array.
    static QByteArray header(const QByteArray& request, const QByteArray& name) {
        for (const QByteArray& line : request.split('\n'))
            if (line.toLower().startsWith(name.toLower() + ':')) return line.mid(name.size() + 1).trimmed();
        return {};
    }
    Handler handler_;
    QTcpServer server_;
    QElapsedTimer clock_;
    std::map<QTcpSocket*, QByteArray> buffer_;
};

}  // namespace wayloom::test

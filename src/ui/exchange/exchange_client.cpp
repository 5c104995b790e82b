// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exchange/exchange_client.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <algorithm>

#include "base/little_endian.h"
#include "ui/exchange/exchange_sockets.h"

namespace wayloom {

namespace {

// The longest single wait of a send with progress.
constexpr int SliceMs = 50;

int Remaining(const QDeadlineTimer& deadline) { return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)); }

// Connects to the peer's socket, within the question's time limit whatever the deadline, and
// checks whom it reached: Replied stands for "connected to the peer", anything else for the failure.
AnswerStatus Connect(QLocalSocket& socket, const ExchangePeer& peer, const QDeadlineTimer& deadline) {
    switch (exchange::CheckSocketFile(peer.socket)) {
    case exchange::SocketFile::Missing: return AnswerStatus::NoAnswer;
    case exchange::SocketFile::Foreign: return AnswerStatus::Untrusted;
    case exchange::SocketFile::Own: break;
    }
    socket.connectToServer(QString::fromStdString(peer.socket));
    if (!socket.waitForConnected(std::min(Remaining(deadline), exchange::QueryTimeoutMs))) return AnswerStatus::NoAnswer;
    if (!exchange::TrustedConnection(static_cast<int>(socket.socketDescriptor()), peer.pid)) {
        socket.abort();
        return AnswerStatus::Untrusted;
    }
    return AnswerStatus::Replied;
}

bool Write(QLocalSocket& socket, const std::string& bytes) {
    return socket.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

ExchangeAnswer SendExchangeMessage(const ExchangePeer& peer, const exchange::Header& header, std::string_view block,
                                   int timeoutMs, const SendProgress& progress) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (const AnswerStatus reached = Connect(socket, peer, deadline); reached != AnswerStatus::Replied) return {reached};
    const std::string message = exchange::EncodeMessage(header, block);
    if (!Write(socket, message)) return {};
    const auto replied = [&] { return socket.bytesAvailable() >= static_cast<qint64>(exchange::ReplyBytes); };
    while (!replied()) {
        if (deadline.hasExpired()) return {};
        if (progress && !progress(message.size() - static_cast<std::uint64_t>(socket.bytesToWrite()), message.size())) {
            socket.abort();
            return {AnswerStatus::Cancelled};
        }
        if (socket.state() != QLocalSocket::ConnectedState && !replied()) return {};
        const int wait = progress ? std::min(Remaining(deadline), SliceMs) : Remaining(deadline);
        // A receiver that has not read everything yet cannot have replied.
        if (socket.bytesToWrite() > 0) socket.waitForBytesWritten(wait);
        else socket.waitForReadyRead(wait);
    }
    const QByteArray reply = socket.read(exchange::ReplyBytes);
    return {AnswerStatus::Replied, ReadUint32Le(std::string_view(reply.constData(), static_cast<std::size_t>(reply.size())))};
}

void PostExchangeMessage(const ExchangePeer& peer, const exchange::Header& header) {
    const QDeadlineTimer deadline(exchange::QueryTimeoutMs);
    QLocalSocket socket;
    if (Connect(socket, peer, deadline) != AnswerStatus::Replied || !Write(socket, exchange::EncodeMessage(header))) return;
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired() && socket.waitForBytesWritten(Remaining(deadline))) {}
}

}  // namespace wayloom

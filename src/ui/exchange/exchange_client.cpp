// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exchange/exchange_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include "base/little_endian.h"

namespace wayloom {

namespace {

int Remaining(const QDeadlineTimer& deadline) { return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)); }

bool WriteAll(QLocalSocket& socket, const std::string& bytes, const QDeadlineTimer& deadline) {
    if (socket.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) return false;
    while (socket.bytesToWrite() > 0)
        if (deadline.hasExpired() || !socket.waitForBytesWritten(Remaining(deadline))) return false;
    return true;
}

}  // namespace

std::optional<std::uint32_t> SendExchangeMessage(const QString& server, const exchange::Header& header,
                                                 std::string_view block, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(Remaining(deadline))) return std::nullopt;
    if (!WriteAll(socket, exchange::EncodeMessage(header, block), deadline)) return std::nullopt;
    while (socket.bytesAvailable() < static_cast<qint64>(exchange::ReplyBytes))
        if (deadline.hasExpired() || !socket.waitForReadyRead(Remaining(deadline))) return std::nullopt;
    const QByteArray reply = socket.read(exchange::ReplyBytes);
    return ReadUint32Le(std::string_view(reply.constData(), static_cast<std::size_t>(reply.size())));
}

void PostExchangeMessage(const QString& server, const exchange::Header& header) {
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(exchange::QueryTimeoutMs)) return;
    WriteAll(socket, exchange::EncodeMessage(header), QDeadlineTimer(exchange::QueryTimeoutMs));
}

std::vector<long long> RunningPrograms(const QString& windowClass) {
    std::vector<long long> pids;
    const QString prefix = windowClass + QLatin1Char('-');
    const QDir folder(QDir::tempPath());
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::System | QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const long long pid = name.mid(prefix.size()).toLongLong(&ok);
        if (ok && pid > 0 && pid != QCoreApplication::applicationPid() &&
            QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
            pids.push_back(pid);
    }
    return pids;
}

}  // namespace wayloom

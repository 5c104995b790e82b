// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the sibling point-of-interest editor over the exchange socket, for the tests:
//
//   exchange_peer listen [answers|busy|silent|garbage|refuses|stalls] COUNT [PATH]
//       listens as PinloomEd-<pid> in the private runtime folder (or on the socket PATH, where "%1"
//       stands for its process id), prints
//       "ready", then one line per message it reads and one per record of its block
//       ("record NAME|LNG|LAT|MARK"); answers as a sibling would (or always busy, never, or with a
//       number no program sends; or answers the questions but refuses every block, or reads no
//       block at all); quits after COUNT messages or 20 s.
//   exchange_peer drag-source NAME,LNG,LAT...
//       listens like "listen answers 1", as the program a desktop drag comes from: told that its drag
//       fell on a copy ("dropped"), it drags these points onto that copy and quits.
//   exchange_peer points PID NAME,LNG,LAT...   drags points onto the copy running as PID
//   exchange_peer send PID NAME,LNG,LAT...     sends entries with "Añadir POIs"
//   exchange_peer raw PID HEX                  sends exactly these bytes, prints the reply
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "base/little_endian.h"
#include "base/private_files.h"
#include "base/text_codec.h"
#include "table/row_drag_records.h"
#include "ui/exchange/exchange_client.h"
#include "ui/exchange/exchange_frame.h"
#include "ui/exchange/exchange_sockets.h"

using namespace wayloom;
using namespace wayloom::exchange;

namespace {

void PutText(std::string& out, const QString& text) {
    for (const QChar c : text) {
        out += static_cast<char>(c.unicode() & 0xFF);
        out += static_cast<char>(c.unicode() >> 8);
    }
    out.append(2, '\0');
}

// NAME,LNG,LAT words as a block: three texts (and two empty ones for points), a closing zero.
std::string Block(const QStringList& entries, bool points) {
    std::string block;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(','));
        for (int i = 0; i < 3; ++i) PutText(block, parts.value(i));
        if (points) {
            PutText(block, QStringLiteral("descripción"));
            PutText(block, QString());
        }
    }
    block.append(2, '\0');
    return block;
}

ExchangePeer Copy(long long pid) { return {SocketPath(PrivateRuntimeFolder(), "WayloomEd", pid), pid}; }

void PrintReply(const char* what, const ExchangeAnswer& answer) {
    if (answer.status == AnswerStatus::Replied) std::cout << what << ' ' << answer.reply << '\n';
    else if (answer.status == AnswerStatus::Untrusted) std::cout << what << " untrusted\n";
    else std::cout << what << " none\n";
}

// Points dragged onto a copy: the question, the drop (format P), the notice that the drag left.
int DragPoints(const ExchangePeer& server, const QStringList& points) {
    const ExchangeAnswer over = SendExchangeMessage(server, {MessageDrag, WParamDragOver, 0, 0}, {}, QueryTimeoutMs);
    PrintReply("over", over);
    if (!over.is(ReplyReady)) return 1;
    PrintReply("drop", SendExchangeMessage(server, {MessageDrag, WParamDrop, 1, 0}, Block(points, true), TransferTimeoutMs));
    PostExchangeMessage(server, {MessageDrag, WParamLeave, 0, 0});
    return 0;
}

void PrintRecords(std::string_view block, ExchangeFormat format) {
    ExchangeRecordReader reader(block, format);
    EntryRecord record;
    while (reader.next(record))
        std::cout << "record " << ToUtf8(record.name) << '|' << ToUtf8(record.lng) << '|' << ToUtf8(record.lat) << '|'
                  << record.mark << '\n';
    if (reader.malformed()) std::cout << "malformed\n";
}

int Listen(QCoreApplication& app, const QString& mode, int count, const QStringList& points = {}, QString path = {}) {
    QLocalServer server;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    if (path.isEmpty()) path = QString::fromStdString(SocketPath(PrivateRuntimeFolder(), "PinloomEd", pid.toLongLong()));
    path.replace(QLatin1String("%1"), pid);
    if (!ClaimSocketPath(path.toStdString()) || !server.listen(path)) return 2;
    std::cout << "ready" << std::endl;
    int seen = 0;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = server.nextPendingConnection();
        auto bytes = std::make_shared<std::string>();
        QObject::connect(socket, &QLocalSocket::readyRead, [&, socket, bytes] {
            const QByteArray chunk = socket->readAll();
            bytes->append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
            const std::optional<Header> header = DecodeHeader(*bytes);
            if (!header) return;
            if (mode == QLatin1String("stalls") && header->blockBytes > 0) {
                // Reads no more: the sender's writes stop once the system's buffer is full.
                std::cout << "stalled " << std::hex << "0x" << header->message << std::dec << ' ' << header->wParam << '\n';
                std::cout.flush();
                QObject::disconnect(socket, &QLocalSocket::readyRead, nullptr, nullptr);
                QTimer::singleShot(3000, &app, &QCoreApplication::quit);
                return;
            }
            if (bytes->size() < HeaderBytes + header->blockBytes) return;
            std::cout << "message " << std::hex << "0x" << header->message << std::dec << ' ' << header->wParam << ' '
                      << header->lParam << ' ' << header->blockBytes << '\n';
            const std::string_view block = std::string_view(*bytes).substr(HeaderBytes);
            if (header->message == MessageReceive && header->wParam == WParamTake) PrintRecords(block, ExchangeFormat::Send);
            if (header->message == MessageDrag && header->wParam == WParamDrop) PrintRecords(block, ExchangeFormat::Drag);
            std::cout.flush();
            const bool question = (header->message == MessageReceive && header->wParam == WParamQuery) ||
                                  (header->message == MessageDrag && header->wParam == WParamDragOver);
            std::uint32_t reply = question ? ReplyReady : ReplyDone;
            if (mode == QLatin1String("busy") && question) reply = header->message == MessageReceive ? ReplyBusy : ReplyDone;
            if (mode == QLatin1String("garbage")) reply = 5;
            if (mode == QLatin1String("refuses") && !question) reply = ReplyBusy;
            if (mode != QLatin1String("silent")) {
                const std::string answer = EncodeReply(reply);
                socket->write(answer.data(), static_cast<qint64>(answer.size()));
                socket->flush();
            }
            bytes->clear();
            if (mode == QLatin1String("drag-source") && header->message == MessageDrag && header->wParam == WParamDropped) {
                const ExchangePeer taker = Copy(header->lParam);
                QTimer::singleShot(0, &app, [&app, taker, points] {
                    DragPoints(taker, points);
                    std::cout.flush();
                    app.quit();
                });
                return;
            }
            if (++seen >= count) QTimer::singleShot(mode == QLatin1String("silent") ? 1500 : 100, &app, &QCoreApplication::quit);
        });
    });
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 3 && args[0] == QLatin1String("listen")) return Listen(app, args[1], args[2].toInt(), {}, args.value(3));
    if (args.size() >= 2 && args[0] == QLatin1String("drag-source")) return Listen(app, args[0], 1000, args.mid(1));
    if (args.size() < 3) return 2;
    const ExchangePeer server = Copy(args[1].toLongLong());
    if (args[0] == QLatin1String("points")) return DragPoints(server, args.mid(2));
    if (args[0] == QLatin1String("send")) {
        const ExchangeAnswer ready = SendExchangeMessage(server, {MessageReceive, WParamQuery, 0, 0}, {}, QueryTimeoutMs);
        PrintReply("query", ready);
        if (!ready.is(ReplyReady)) return 1;
        PrintReply("take", SendExchangeMessage(server, {MessageReceive, WParamTake, 0, 0}, Block(args.mid(2), false), TransferTimeoutMs));
        return 0;
    }
    if (args[0] == QLatin1String("raw")) {
        const QByteArray bytes = QByteArray::fromHex(args[2].toLatin1());
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(server.socket));
        if (!socket.waitForConnected(QueryTimeoutMs)) return 1;
        socket.write(bytes);
        socket.waitForBytesWritten(QueryTimeoutMs);
        while (socket.bytesAvailable() < 4 && socket.waitForReadyRead(1000)) {}
        const QByteArray reply = socket.read(4);
        if (reply.size() == 4) std::cout << "reply " << ReadUint32Le(std::string_view(reply.constData(), 4)) << '\n';
        else std::cout << "reply none\n";
        return 0;
    }
    return 2;
}

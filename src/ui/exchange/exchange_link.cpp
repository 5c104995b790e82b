// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exchange/exchange_link.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <new>

#include "app/command_ids.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "table/clipboard_commands.h"
#include "table/row_drag_records.h"
#include "ui/exchange/exchange_client.h"
#include "ui/qt_text.h"
#include "ui/table/cell_editor.h"
#include "ui/table/work_table_view.h"
#include "ui/window/main_window.h"

namespace wayloom {

namespace {

constexpr int IncompleteMessageMs = 5000;

QString ServerOf(TextId windowClass, long long pid) {
    return QString::fromStdString(exchange::ServerName(ToUtf8(Text(windowClass)), pid));
}

}  // namespace

// One message being read: the header, then the block it announces.
struct ExchangeLink::Connection {
    QLocalSocket* socket;
    QTimer* patience;  // a sender that stops halfway is dropped; nothing it sent counts
    std::string bytes;
    std::optional<exchange::Header> header;
    bool done = false;  // one message per connection: anything after it is not read
};

ExchangeLink::ExchangeLink(MainWindow& window)
    : QObject(&window), window_(window), previous_(window.env().desktop), server_(new QLocalServer(this)) {
    window.env().desktop = this;
    const QString name = ServerOf(TextId::MainClassName, QCoreApplication::applicationPid());
    name_ = name.toLatin1();
    // A socket left by a process that had this id before cannot belong to a live program.
    QLocalServer::removeServer(name);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(name);
    connect(server_, &QLocalServer::newConnection, this, &ExchangeLink::accept);
    window.installEventFilter(this);
    window.tableView().setDragOutHandler([this](bool handOverDelete) { dragOut(handOverDelete); });
}

bool ExchangeLink::busy() const { return window_.session().modalDepth != 0; }

void ExchangeLink::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto connection = std::make_shared<Connection>(Connection{socket, new QTimer(socket), {}, std::nullopt});
        connection->patience->setSingleShot(true);
        connect(connection->patience, &QTimer::timeout, socket, &QLocalSocket::abort);
        connection->patience->start(IncompleteMessageMs);
        // The lambda, and with it the connection's state, goes with the socket.
        connect(socket, &QLocalSocket::readyRead, this, [this, connection] { read(connection); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        read(connection);
    }
}

// The connection is held by value: the socket, and the state with it, may go while a duplicate-name
// question is open.
void ExchangeLink::read(std::shared_ptr<Connection> held) {
    Connection& connection = *held;
    const QPointer<QLocalSocket> socket = connection.socket;
    if (connection.done) return;
    const QByteArray chunk = socket->readAll();
    connection.bytes.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    if (!connection.header) {
        if (connection.bytes.size() < exchange::HeaderBytes) return;
        connection.header = exchange::DecodeHeader(connection.bytes);
        if (!connection.header) {
            // Not a message of ours: no answer, and nothing changes here.
            connection.done = true;
            socket->abort();
            return;
        }
    }
    const std::size_t whole = exchange::HeaderBytes + connection.header->blockBytes;
    if (connection.bytes.size() < whole) return;
    connection.done = true;
    connection.patience->stop();
    if (connection.bytes.size() > whole) {
        socket->abort();  // more than the header announced: not a message of ours either
        return;
    }
    const std::string bytes = std::move(connection.bytes);
    const std::uint32_t reply = handle(*connection.header, std::string_view(bytes).substr(exchange::HeaderBytes));
    if (!socket) return;
    const std::string answer = exchange::EncodeReply(reply);
    socket->write(answer.data(), static_cast<qint64>(answer.size()));
    socket->flush();
    socket->disconnectFromServer();
}

std::uint32_t ExchangeLink::handle(const exchange::Header& header, std::string_view block) {
    using namespace exchange;
    Session& session = window_.session();
    if (header.message == MessageReceive) {
        if (busy()) return ReplyBusy;
        if (header.wParam == WParamQuery) return ReplyReady;
        receive(block, static_cast<int>(ExchangeFormat::Send), PastePosition(session));
        return ReplyDone;
    }
    switch (header.wParam) {
    case WParamDragOver:
        if (busy()) return ReplyDone;
        beginIncomingDrag();
        return ReplyReady;
    case WParamDrop: {
        // Taken only when not busy: a modal dialog or a long operation must not see rows arrive.
        if (busy()) return ReplyBusy;
        const int position = dropRow_ >= 0 ? dropRow_ : (session.baseRowInserted ? 1 : 0);
        endIncomingDrag();
        window_.raise();
        receive(block, static_cast<int>(header.lParam ? ExchangeFormat::Points : ExchangeFormat::Drag), position);
        return ReplyDone;
    }
    case WParamDropped:
        // Only while a drag out of this table runs: the rows then go to the program that says so.
        if (!draggingOut_ || header.lParam == 0) return ReplyBusy;
        dropTaker_ = header.lParam;
        return ReplyDone;
    default:  // the drag has left
        endIncomingDrag();
        return ReplyDone;
    }
}

// The first sign of a drag from another program: an edit gives way and the selection is cleared,
// so that the rows dropped here end up the only ones selected.
void ExchangeLink::beginIncomingDrag() {
    if (dragOver_) return;
    dragOver_ = true;
    if (window_.cellEditor().isOpen()) window_.cellEditor().cancel();
    window_.session().table.selectAll(false);
    window_.tableView().syncSelectionFromCore();
}

void ExchangeLink::endIncomingDrag() {
    dropRow_ = -1;
    dragOver_ = false;
    window_.tableView().showDropMark(-1);
}

void ExchangeLink::receive(std::string_view block, int format, int position) {
    Session& session = window_.session();
    // An open edit would stand over a row the insertion moves.
    if (window_.cellEditor().isOpen()) window_.cellEditor().cancel();
    ++session.modalDepth;  // a duplicate-name question shown meanwhile keeps other senders out
    ReceiveEntries(session, block, static_cast<ExchangeFormat>(format), position);
    --session.modalDepth;
    window_.tableView().syncSelectionFromCore();
    window_.tick();
}

bool ExchangeLink::siblingRunning() const {
    return !RunningPrograms(ToQString(Text(TextId::SiblingClassName))).empty();
}

SiblingReply ExchangeLink::sendToSibling(const std::string& block) {
    using namespace exchange;
    const std::vector<long long> siblings = RunningPrograms(ToQString(Text(TextId::SiblingClassName)));
    if (siblings.empty()) return SiblingReply::Busy;
    const QString server = ServerOf(TextId::SiblingClassName, siblings.front());
    const std::optional<std::uint32_t> answer =
        SendExchangeMessage(server, {MessageReceive, WParamQuery, 0, 0}, {}, QueryTimeoutMs);
    if (!answer || *answer == ReplyBusy) return SiblingReply::Busy;
    if (*answer != ReplyReady) return SiblingReply::Incompatible;
    const std::optional<std::uint32_t> taken = SendExchangeMessage(server, {MessageReceive, WParamTake, 0, 0}, block,
                                                                   TransferTimeoutMs);
    return taken ? SiblingReply::Taken : SiblingReply::Busy;
}

ExchangeLink::HandOver ExchangeLink::handOver(long long pid, bool deleteHere) {
    using namespace exchange;
    Session& session = window_.session();
    if (pid == QCoreApplication::applicationPid() || session.table.selectedCount() == 0) return HandOver::Refused;
    QString server = ServerOf(TextId::MainClassName, pid);
    std::vector<long long> copies = RunningPrograms(ToQString(Text(TextId::MainClassName)));
    if (std::find(copies.begin(), copies.end(), pid) == copies.end()) server = ServerOf(TextId::SiblingClassName, pid);

    const std::optional<std::uint32_t> answer = SendExchangeMessage(server, {MessageDrag, WParamDragOver, 0, 0}, {},
                                                                    QueryTimeoutMs);
    if (!answer) return HandOver::NoAnswer;
    if (*answer != ReplyReady) return HandOver::Refused;

    UiPort& ui = window_.ui();
    ui.showStatus(Text(TextId::StatusSendEntries));
    ui.beginProgress();
    std::optional<std::uint32_t> taken;
    bool noMemory = false;
    try {
        taken = SendExchangeMessage(server, {MessageDrag, WParamDrop, 0, 0},
                                    EncodeExchangeRecords(session, ExchangeFormat::Drag), TransferTimeoutMs);
    } catch (const std::bad_alloc&) {
        noMemory = true;
    }
    PostExchangeMessage(server, {MessageDrag, WParamLeave, 0, 0});
    ui.endProgress();
    session.statusReset = 1;
    if (noMemory) {
        ui.showMessage(Text(TextId::SendNoMemory), MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok);
        return HandOver::Refused;
    }
    // The rows go here only once the other side has them: a receiver that fell silent or refused
    // must not cost them.
    if (!taken) return HandOver::NoAnswer;
    if (*taken != ReplyDone) return HandOver::Refused;
    if (deleteHere) window_.runCommand(CommandId::Delete);
    return HandOver::Done;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exchange/exchange_link.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <new>
#include <unordered_set>

#include "commands/command_ids.h"
#include "base/private_files.h"
#include "base/progress_reporter.h"
#include "base/string_table.h"
#include "base/text_codec.h"
#include "table/clipboard_commands.h"
#include "table/row_drag_records.h"
#include "ui/exchange/exchange_client.h"
#include "ui/qt_text.h"
#include "ui/table/cell_editor.h"
#include "ui/table/work_table_view.h"
#include "ui/window/window_host.h"

namespace wayloom {

namespace {

constexpr int IncompleteMessageMs = 5000;
constexpr int StartupPollMs = 50;

long long OwnPid() { return QCoreApplication::applicationPid(); }

}  // namespace

// One message being read: the header, then the block it announces.
struct ExchangeLink::Connection {
    QLocalSocket* socket;
    QTimer* patience;  // a sender that stops halfway is dropped; nothing it sent counts
    long long senderPid;  // as the system reports it
    std::string bytes;
    std::optional<exchange::Header> header;
    bool done = false;  // one message per connection: anything after it is not read
};

ExchangeLink::ExchangeLink(WindowHost& window)
    : QObject(&window.widget()), window_(window), widget_(window.widget()), server_(new QLocalServer(this)),
      folder_(PrivateRuntimeFolder()), programs_(folder_) {
    window.env().sibling = this;
    name_ = QByteArray::fromStdString(exchange::ServerName(ToUtf8(Text(TextId::MainClassName)), OwnPid()));
    window.widget().installEventFilter(this);
    listen();
}

void ExchangeLink::listen() {
    const std::string path = exchange::SocketPath(folder_, ToUtf8(Text(TextId::MainClassName)), OwnPid());
    const std::u16string shownPath = FromUtf8(path);
    // Only a socket of ours that nothing listens on (left by a process that had this id before) is
    // removed; anything else under the name is not ours to take, and leaves the exchange off.
    std::u16string why;
    if (path.empty())
        why = Text(TextId::ExchangeNoPrivateFolder);
    else if (path.size() > exchange::MaxSocketPathBytes)
        why = FormatText(TextId::ExchangePathTooLong,
                         {shownPath, NumberText(static_cast<long long>(exchange::MaxSocketPathBytes))});
    else if (!exchange::ClaimSocketPath(path))
        why = FormatText(TextId::ExchangeNameTaken, {shownPath});
    else if (!server_->listen(QString::fromStdString(path)))
        why = FormatText(TextId::ExchangeCannotListen, {shownPath});
    listening_ = why.empty();
    if (!listening_) {
        std::cerr << "wayloom: " << ToUtf8(Text(TextId::ExchangeUnavailable)) << "\n  " << ToUtf8(why) << '\n';
        QTimer::singleShot(0, this, &ExchangeLink::noteUnavailable);
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &ExchangeLink::accept);
    window_.tableView().setDragOutHandler([this](bool handOverDelete) { dragOut(handOverDelete); });
}

// The note stays until the status changes. The window's start-up (New, then the file it was started
// with or the last one) runs first, as its file operation would take the note away at once.
void ExchangeLink::noteUnavailable() {
    if (window_.hasPostedCommands() || window_.session().modalDepth > 0) {
        QTimer::singleShot(StartupPollMs, this, &ExchangeLink::noteUnavailable);
        return;
    }
    window_.ui().showNote(Text(TextId::ExchangeUnavailable));
    window_.session().document.clearStatusReset();
}

ExchangePeer ExchangeLink::peer(TextId windowClass, long long pid) const {
    return {exchange::SocketPath(folder_, ToUtf8(Text(windowClass)), pid), pid};
}

bool ExchangeLink::busy() const { return window_.session().modalDepth != 0; }

void ExchangeLink::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // Only programs of this user are heard.
        const std::optional<exchange::PeerCredentials> sender =
            exchange::PeerCredentialsOf(static_cast<int>(socket->socketDescriptor()));
        if (!exchange::TrustedPeer(sender, 0, ::geteuid())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto connection =
            std::make_shared<Connection>(Connection{socket, new QTimer(socket), sender->pid, {}, std::nullopt});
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
    const std::uint32_t reply =
        handle(*connection.header, std::string_view(bytes).substr(exchange::HeaderBytes), connection.senderPid);
    if (!socket) return;
    const std::string answer = exchange::EncodeReply(reply);
    socket->write(answer.data(), static_cast<qint64>(answer.size()));
    socket->flush();
    socket->disconnectFromServer();
}

std::uint32_t ExchangeLink::handle(const exchange::Header& header, std::string_view block, long long senderPid) {
    using namespace exchange;
    Session& session = window_.session();
    if (header.message == MessageReceive) {
        if (busy()) return ReplyBusy;
        if (header.wParam == WParamQuery) return ReplyReady;
        receive(block, static_cast<int>(ExchangeFormat::Send), PastePosition(session.document));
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
        const int position = dropRow_ >= 0 ? dropRow_ : (session.document.baseRowInserted() ? 1 : 0);
        endIncomingDrag();
        window_.widget().raise();
        receive(block, static_cast<int>(header.lParam ? ExchangeFormat::Points : ExchangeFormat::Drag), position);
        return ReplyDone;
    }
    case WParamDropped:
        // Only while a drag out of this table runs: the rows then go to the program that says so,
        // and only that program may say so.
        if (!draggingOut_ || header.lParam == 0 || header.lParam != senderPid) return ReplyBusy;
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
    window_.session().document.table.selectAll(false);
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
    ReceiveEntries(session.document, block, static_cast<ExchangeFormat>(format), position);
    --session.modalDepth;
    window_.tableView().syncSelectionFromCore();
    window_.tick();
}

bool ExchangeLink::siblingRunning() const {
    return listening_ && !programs_.programs(ToUtf8(Text(TextId::SiblingClassName))).empty();
}

SendProgress ExchangeLink::sendProgress() {
    UiPort& ui = window_.ui();
    auto progress = std::make_shared<ProgressReporter>(ui, TextId::ProgressSendEntries);
    return [&ui, progress](std::uint64_t written, std::uint64_t total) {
        progress->Report(total, written);
        if (ui.pumpMessages(true)) return false;
        // The window's timers and sockets go on also where the pump lets nothing through (batch
        // runs); the user's input waits for the pump.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
}

SiblingReply ExchangeLink::sendToSibling(const std::string& block) {
    using namespace exchange;
    const std::vector<long long> siblings = programs_.programs(ToUtf8(Text(TextId::SiblingClassName)));
    if (!listening_ || siblings.empty()) return SiblingReply::Busy;
    const ExchangePeer sibling = peer(TextId::SiblingClassName, siblings.front());
    const ExchangeAnswer answer = SendExchangeMessage(sibling, {MessageReceive, WParamQuery, 0, 0}, {}, QueryTimeoutMs);
    if (answer.status == AnswerStatus::Untrusted) return SiblingReply::Untrusted;
    if (answer.status != AnswerStatus::Replied || answer.reply == ReplyBusy) return SiblingReply::Busy;
    if (answer.reply != ReplyReady) return SiblingReply::Incompatible;
    const ExchangeAnswer taken =
        SendExchangeMessage(sibling, {MessageReceive, WParamTake, 0, 0}, block, TransferTimeoutMs, sendProgress());
    switch (taken.status) {
    case AnswerStatus::Replied: return taken.reply == ReplyDone ? SiblingReply::Taken : SiblingReply::Busy;
    case AnswerStatus::Untrusted: return SiblingReply::Untrusted;
    case AnswerStatus::Cancelled: return SiblingReply::Cancelled;
    case AnswerStatus::NoAnswer: break;
    }
    return SiblingReply::Busy;
}

ExchangeLink::HandOver ExchangeLink::handOver(long long pid, bool deleteHere) {
    using namespace exchange;
    Session& session = window_.session();
    WorkTable& table = session.document.table;
    if (!listening_ || pid == OwnPid() || table.selectedCount() == 0) return HandOver::Refused;
    const std::vector<long long> copies = programs_.programs(ToUtf8(Text(TextId::MainClassName)));
    const bool copy = std::find(copies.begin(), copies.end(), pid) != copies.end();
    const ExchangePeer target = peer(copy ? TextId::MainClassName : TextId::SiblingClassName, pid);

    const ExchangeAnswer answer = SendExchangeMessage(target, {MessageDrag, WParamDragOver, 0, 0}, {}, QueryTimeoutMs);
    if (answer.status == AnswerStatus::Untrusted) return HandOver::Untrusted;
    if (answer.status != AnswerStatus::Replied) return HandOver::NoAnswer;
    if (answer.reply != ReplyReady) return HandOver::Refused;

    // The rows handed over, by identity: those, and no others, are deleted here once taken.
    std::unordered_set<RowId> handed;
    for (int row = table.nextSelected(); row >= 0; row = table.nextSelected(row)) handed.insert(table.rowId(row));
    UiPort& ui = window_.ui();
    ExchangeAnswer taken;
    bool noMemory = false;
    ++session.modalDepth;  // nothing is taken here while the rows go
    ui.beginProgress();
    ui.showStatus(Text(TextId::StatusSendEntries));
    try {
        taken = SendExchangeMessage(target, {MessageDrag, WParamDrop, 0, 0},
                                    EncodeExchangeRecords(session.document, ExchangeFormat::Drag), TransferTimeoutMs,
                                    sendProgress());
    } catch (const std::bad_alloc&) {
        noMemory = true;
    }
    PostExchangeMessage(target, {MessageDrag, WParamLeave, 0, 0});
    ui.endProgress();
    --session.modalDepth;
    session.document.requestStatusReset();
    if (noMemory) {
        ui.showMessage(Text(TextId::SendNoMemory), MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok);
        return HandOver::Refused;
    }
    // The rows go here only once the other side has them: a receiver that fell silent, refused,
    // was not ours or was given up on must not cost them.
    switch (taken.status) {
    case AnswerStatus::Replied: break;
    case AnswerStatus::Untrusted: return HandOver::Untrusted;
    case AnswerStatus::Cancelled: return HandOver::Cancelled;
    case AnswerStatus::NoAnswer: return HandOver::NoAnswer;
    }
    if (taken.reply != ReplyDone) return HandOver::Refused;
    if (deleteHere) {
        for (int row = 0; row < table.rowCount(); ++row)
            if (table.isSelected(row) != (handed.count(table.rowId(row)) != 0))
                table.setSelected(row, !table.isSelected(row));
        window_.tableView().syncSelectionFromCore();
        window_.runCommand(CommandId::Delete);
    }
    return HandOver::Done;
}

}  // namespace wayloom

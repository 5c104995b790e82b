// SPDX-License-Identifier: GPL-3.0-or-later
// Rows carried by the desktop's drag and drop: out of this table over the windows of other
// programs, and into it from another copy or the sibling. The desktop moves the pointer and tells
// the window under it; the drag itself holds only the server name of the program it comes from,
// and the rows travel over the exchange socket once the receiver has told the sender where they
// fell.
#include <QCoreApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <optional>
#include <utility>

#include "base/string_table.h"
#include "base/text_codec.h"
#include "ui/event_wait.h"
#include "ui/exchange/exchange_client.h"
#include "ui/exchange/exchange_link.h"
#include "ui/table/work_table_view.h"
#include "ui/window/window_host.h"

namespace wayloom {

namespace {

QString MimeType() { return QString::fromLatin1(exchange::DragMimeType); }

struct Program {
    TextId windowClass;
    long long pid;
};

// The other copy or the sibling that a drag comes from, or nullopt for anything else (this
// program, or a name no program of ours listens under).
std::optional<Program> OtherProgram(const QByteArray& source) {
    for (const TextId windowClass : {TextId::MainClassName, TextId::SiblingClassName}) {
        const std::optional<long long> pid = exchange::ServerPid(source.toStdString(), ToUtf8(Text(windowClass)));
        if (pid) return *pid == QCoreApplication::applicationPid() ? std::nullopt : std::optional(Program{windowClass, *pid});
    }
    return std::nullopt;
}

}  // namespace

void ExchangeLink::dragOut(bool handOverDelete) {
    auto* data = new QMimeData;
    data->setData(MimeType(), name_);
    auto* drag = new QDrag(window_.tableView().viewport());  // Qt deletes it once the drag is over
    drag->setMimeData(data);
    drag->setDragCursor(DragPointerPicture(DropAction::None), Qt::IgnoreAction);
    drag->setDragCursor(DragPointerPicture(DropAction::Copy), Qt::CopyAction);
    drag->setDragCursor(DragPointerPicture(DropAction::HandOverDelete), Qt::MoveAction);
    draggingOut_ = true;
    droppedHere_ = false;
    dropTaker_ = 0;
    ownChoice_ = {};
    const Qt::DropAction done =
        drag->exec(Qt::CopyAction | Qt::MoveAction, handOverDelete ? Qt::MoveAction : Qt::CopyAction);
    // The program the rows fell on says so over the socket, which may arrive after the desktop's
    // drag has ended here.
    RunEventsUntil([&] { return done == Qt::IgnoreAction || droppedHere_ || dropTaker_; }, exchange::QueryTimeoutMs);
    draggingOut_ = false;
    window_.tableView().showDropMark(-1);
    // A program that said it took the drop waits for the rows, whatever the desktop reported.
    if (const long long taker = std::exchange(dropTaker_, 0)) handOver(taker, done == Qt::MoveAction);
}

bool ExchangeLink::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != &widget_ || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::DragLeave &&
                                type != QEvent::Drop))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::DragLeave) {
        // A leave names no drag: whatever a drag of ours showed goes.
        ownChoice_ = {};
        if (dragOver_) endIncomingDrag();
        else window_.tableView().showDropMark(-1);
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const QByteArray source = drop->mimeData()->data(MimeType());
    if (source.isEmpty()) return false;  // files and anything else: the window's own handling
    const QPoint at = window_.tableView().viewport()->mapFrom(&widget_, drop->position().toPoint());
    if (draggingOut_ && source == name_) return ownDragEvent(event, at);
    return otherDragEvent(event, at, source);
}

// This table's rows back over it: a move or, with Ctrl, a copy to the gap under the pointer.
bool ExchangeLink::ownDragEvent(QEvent* event, const QPoint& at) {
    auto* drop = static_cast<QDropEvent*>(event);
    WorkTableView& view = window_.tableView();
    if (event->type() == QEvent::Drop) {
        view.showDropMark(-1);
        const DropChoice choice = std::exchange(ownChoice_, {});
        if (choice.action == DropAction::None) {
            drop->ignore();
            return true;
        }
        droppedHere_ = true;
        drop->setDropAction(choice.action == DropAction::Copy ? Qt::CopyAction : Qt::MoveAction);
        drop->accept();
        view.dropSelectedRows(choice);
        return true;
    }
    ownChoice_ = ChooseDrop(window_.session().document, view.gapAt(at), drop->modifiers() & Qt::ControlModifier);
    view.showDropMark(ownChoice_.row);
    // The enter is always taken, or no moves would follow; each move says whether a drop may fall.
    if (event->type() == QEvent::DragEnter || ownChoice_.action != DropAction::None) {
        drop->setDropAction(ownChoice_.action == DropAction::Copy ? Qt::CopyAction : Qt::MoveAction);
        drop->accept();
    } else {
        drop->ignore();
    }
    return true;
}

// Rows of another copy or of the sibling: the gap under the pointer is marked and becomes the drop
// row; a drop there asks the sender to hand the rows over.
bool ExchangeLink::otherDragEvent(QEvent* event, const QPoint& at, const QByteArray& source) {
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<Program> sender = OtherProgram(source);
    // Without a server of its own the rows could not reach this program.
    if (!sender || busy() || !listening_) {
        drop->ignore();
        return true;
    }
    WorkTableView& view = window_.tableView();
    if (event->type() == QEvent::Drop) {
        view.showDropMark(-1);
        using namespace exchange;
        const bool taken =
            dropRow_ >= 0 &&
            SendExchangeMessage(peer(sender->windowClass, sender->pid),
                                {MessageDrag, WParamDropped, static_cast<std::uint32_t>(QCoreApplication::applicationPid()), 0},
                                {}, QueryTimeoutMs)
                .is(ReplyDone);
        if (taken) {
            drop->acceptProposedAction();  // the drop row waits for the rows
        } else {
            endIncomingDrag();
            drop->ignore();
        }
        return true;
    }
    beginIncomingDrag();
    int gap = view.gapAt(at);
    // An empty table takes rows too.
    if (gap < 0 && window_.session().document.table.rowCount() == 0 && view.viewport()->rect().contains(at)) gap = 0;
    dropRow_ = gap;
    view.showDropMark(gap);
    if (event->type() == QEvent::DragEnter || gap >= 0) drop->acceptProposedAction();
    else drop->ignore();
    return true;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's link to the other running copies of the program and to the sibling editor: a local
// socket server in the user's private runtime folder, named after the window class and the process
// ("WayloomEd-1234"), that answers their questions and takes their entries, and the sending side of
// "Añadir POIs" and of the hand-over of dragged rows. Only programs of this user are spoken to or
// listened to (exchange_sockets.h). When the server cannot listen, the link says so and the
// exchange stays off: nothing is offered, sent or taken. Attached to the main window like the map
// pane; it is the commands' port to the sibling editor.
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <string>

#include "base/string_table.h"
#include "commands/command_env.h"
#include "table/row_drag.h"
#include "ui/exchange/exchange_client.h"
#include "ui/exchange/exchange_frame.h"
#include "ui/exchange/exchange_sockets.h"

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace wayloom {

class WindowHost;

class ExchangeLink final : public QObject, public SiblingPort {
    Q_OBJECT
public:
    // The window owns the link and goes with it (the window's members first); the link is the
    // commands' sibling port from here on.
    explicit ExchangeLink(WindowHost& window);

    bool siblingRunning() const override;
    SiblingReply sendToSibling(const std::string& block) override;

    // The server listens: the exchange is on.
    bool available() const { return listening_; }

    enum class HandOver { Done, NoAnswer, Refused, Untrusted, Cancelled };
    // Drops the selected rows on the program running as `pid` (another copy, or the sibling): asks
    // whether it takes a drop (waiting at most 500 ms), hands it the rows in the drag form (the
    // window going on meanwhile, with the progress in the status bar; Escape cancels), tells it the
    // drag has left, and with `deleteHere` deletes those rows here once it replied that it took them.
    HandOver handOver(long long pid, bool deleteHere);

    // The row the next drop from another program goes before, -1 for none (then row 0, or 1 below
    // the automatic base entry).
    int dropRow() const { return dropRow_; }

    // Rows dragged out of the main window, carried on by the desktop's drag and drop: dropped on the
    // window of another copy or of the sibling, they are handed over to it (and with
    // `handOverDelete` deleted here); dropped back on the table they move or are copied there.
    void dragOut(bool handOverDelete);

protected:
    // Drags of rows from this or another program over the main window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Connection;
    void listen();
    void noteUnavailable();
    void accept();
    void read(std::shared_ptr<Connection> held);
    std::uint32_t handle(const exchange::Header& header, std::string_view block, long long senderPid);
    ExchangePeer peer(TextId windowClass, long long pid) const;
    // The waits of a long send: the window's events go on, the status bar shows how much is sent,
    // and Escape cancels.
    SendProgress sendProgress();
    void receive(std::string_view block, int format, int position);
    bool busy() const;
    void beginIncomingDrag();
    void endIncomingDrag();
    bool ownDragEvent(QEvent* event, const QPoint& at);
    bool otherDragEvent(QEvent* event, const QPoint& at, const QByteArray& source);

    WindowHost& window_;
    QWidget& widget_;  // the window as Qt sees it, for its events up to its very end
    QLocalServer* server_;
    std::string folder_;  // the private runtime folder, where the sockets are
    exchange::ProgramDirectory programs_;
    bool listening_ = false;
    QByteArray name_;  // the server's name, "WayloomEd-<pid>", which a drag out of this table carries
    int dropRow_ = -1;
    bool dragOver_ = false;  // a drag from another program is over this window
    // A drag out of this table is running: where a drop back on the table would go, whether it
    // fell here, and the program that took it (it says so over the socket).
    bool draggingOut_ = false;
    DropChoice ownChoice_;
    bool droppedHere_ = false;
    long long dropTaker_ = 0;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange with other running programs over the local socket: a stand-in for the sibling editor
// (tests/exchange_peer) both ways, silent, busy and garbled peers, malformed messages, and two
// batch runs of the program handing rows to each other.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>

#include "app/command_ids.h"
#include "base/text_codec.h"
#include "ui/exchange/exchange_link.h"
#include "ui/table/work_table_view.h"
#include "ui/ui_fixture.h"

namespace wayloom {
namespace {

// Every test has a temporary folder of its own, where the servers' sockets live: tests running at
// the same time never find each other's programs.
class Exchange : public ::testing::Test {
protected:
    Exchange() {
        previousTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", folder_.path().toLocal8Bit());
        fixture_ = std::make_unique<test::WindowFixture>();
        link_ = new ExchangeLink(*fixture_->window);
    }
    ~Exchange() override {
        fixture_.reset();
        qputenv("TMPDIR", previousTmp_);
    }
    test::WindowFixture& f() { return *fixture_; }

    // Runs the peer to its end while this program goes on serving its socket.
    static std::string Finish(QProcess& process, int limitMs = 20000) {
        QElapsedTimer clock;
        clock.start();
        while (process.state() != QProcess::NotRunning && clock.elapsed() < limitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        process.waitForFinished(1000);
        return process.readAllStandardOutput().toStdString();
    }
    static std::string RunPeer(const QStringList& arguments) {
        QProcess peer;
        peer.start(QStringLiteral(EXCHANGE_PEER), arguments);
        return Finish(peer);
    }
    // A listening peer, once it says it is ready.
    static void StartListening(QProcess& peer, const QString& mode, int messages) {
        peer.start(QStringLiteral(EXCHANGE_PEER), {QStringLiteral("listen"), mode, QString::number(messages)});
        ASSERT_TRUE(peer.waitForReadyRead(10000));
        ASSERT_EQ(peer.readLine().trimmed(), "ready");
    }
    static QString OwnPid() { return QString::number(QCoreApplication::applicationPid()); }

    // The window shown, so that its table has rows on the screen.
    void Show() {
        f().window->show();
        QCoreApplication::processEvents();
    }
    // The window point where a drop falls into the gap before `row`.
    QPoint GapPoint(int row) {
        WorkTableView& view = f().window->tableView();
        const QRect cell = view.visualRect(view.model()->index(row, 0));
        return view.viewport()->mapTo(f().window.get(), QPoint(cell.left() + 20, cell.top() + 2));
    }
    // One event of a desktop drag over the window, as the desktop delivers it; whether it was taken.
    bool DesktopDrag(QEvent::Type type, QPoint at, const QMimeData& data) {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        std::unique_ptr<QDropEvent> event;
        if (type == QEvent::DragEnter) event = std::make_unique<QDragEnterEvent>(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        else if (type == QEvent::DragMove) event = std::make_unique<QDragMoveEvent>(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        else event = std::make_unique<QDropEvent>(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        event->ignore();
        QCoreApplication::sendEvent(f().window.get(), event.get());
        return event->isAccepted();
    }
    static void DragFrom(QMimeData& data, const QString& source) {
        data.setData(QString::fromLatin1(exchange::DragMimeType), source.toLatin1());
    }

    void AddRows() {
        f().addRow(u"Sol", u"-3.70380", u"40.41680", true);
        f().addRow(u"Sin latitud", u"-3.00000", u"", true);
        f().addRow(u"Otro", u"1.00000", u"2.00000");
    }

    QTemporaryDir folder_;
    QByteArray previousTmp_;
    std::unique_ptr<test::WindowFixture> fixture_;
    ExchangeLink* link_;
};

TEST_F(Exchange, ThePeerReceivesAddPoisAndSendsItsPointsBack) {
    AddRows();
    EXPECT_FALSE(link_->siblingRunning());
    QProcess peer;
    StartListening(peer, QStringLiteral("answers"), 2);
    EXPECT_TRUE(link_->siblingRunning());
    EXPECT_EQ(f().window->runCommand(CommandId::AddPois), RunResult::Ran);
    const std::string received = Finish(peer);
    EXPECT_EQ(received,
              "message 0x8000 1 0 0\n"
              "message 0x8000 0 0 90\n"
              "record Sol|-3.70380|40.41680|2\n"
              "record Sin latitud|-3.00000||2\n");
    EXPECT_TRUE(f().ui.messages.empty());
    EXPECT_EQ(f().session.modalDepth, 0);

    // Points dragged in go before row 0 (no drop row was shown), as destinations, selected.
    EXPECT_EQ(RunPeer({QStringLiteral("points"), OwnPid(), QStringLiteral("Faro,-8.4,43.3"), QStringLiteral("Playa,,")}),
              "over 7\ndrop 0\n");
    EXPECT_EQ(test::Contents(f().session.table),
              u"Faro|-8.40000|43.30000|2,Playa|||2,Sol|-3.70380|40.41680|2,Sin latitud|-3.00000||2,Otro|1.00000|2.00000|2");
    EXPECT_EQ(f().session.table.selectedCount(), 2);
    EXPECT_TRUE(f().session.table.isSelected(0) && f().session.table.isSelected(1));

    // Sent with its own "Añadir POIs": at the first selected row.
    EXPECT_EQ(RunPeer({QStringLiteral("send"), OwnPid(), QStringLiteral("Nuevo,1,2")}), "query 7\ntake 0\n");
    EXPECT_EQ(f().session.table.text(0, ColumnName), u"Nuevo");
    EXPECT_EQ(f().session.table.rowCount(), 6);
}

TEST_F(Exchange, ASiblingThatDoesNotAnswerOrRefusesGetsNothing) {
    AddRows();
    const struct {
        const char* mode;
        const char* message;
    } cases[] = {
        {"silent", "Pinloom está ocupado\nNo se puede enviar datos de ITN"},
        {"busy", "Pinloom está ocupado\nNo se puede enviar datos de ITN"},
        {"garbage", "Los datos no es compatible con Pinloom\nNo se puede enviar datos de ITN"},
    };
    for (const auto& c : cases) {
        QProcess peer;
        StartListening(peer, QString::fromLatin1(c.mode), 1);
        f().ui.messages.clear();
        QElapsedTimer clock;
        clock.start();
        f().window->runCommand(CommandId::AddPois);
        // The wait is 500 ms; the slack is for a shared machine.
        EXPECT_LT(clock.elapsed(), 3000) << c.mode;
        ASSERT_EQ(f().ui.messages.size(), 1u) << c.mode;
        EXPECT_EQ(f().ui.messages[0].text, c.message) << c.mode;
        // Only the question reached the peer.
        EXPECT_EQ(Finish(peer), "message 0x8000 1 0 0\n") << c.mode;
    }

    // The drag's question too: a silent copy takes no drop, and nothing is deleted here.
    QProcess silent;
    StartListening(silent, QStringLiteral("silent"), 1);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(link_->handOver(silent.processId(), true), ExchangeLink::HandOver::NoAnswer);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(f().session.table.rowCount(), 3);
    Finish(silent);
}

TEST_F(Exchange, MalformedOrUntimelyMessagesChangeNothing) {
    AddRows();
    const std::u16string before = test::Contents(f().session.table);
    const struct {
        const char* what;
        const char* hex;
    } cases[] = {
        {"an unknown message", "02800000000000000000000000000000"},
        {"an unknown wParam", "01800000040000000000000000000000"},
        {"a block on a question", "0080000001000000000000000200000041000000"},
        {"a block longer than any", "01800000010000000000000000000020"},
        {"a block shorter than announced", "0180000001000000000000000a000000410000000000"},
        {"bytes after the block", "01800000010000000000000002000000000000"},
        {"half a header", "018000000100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunPeer({QStringLiteral("raw"), OwnPid(), QString::fromLatin1(c.hex)}), "reply none\n") << c.what;
        EXPECT_EQ(test::Contents(f().session.table), before) << c.what;
    }

    // A drop notice while no drag of ours runs is refused.
    EXPECT_EQ(RunPeer({QStringLiteral("raw"), OwnPid(), QStringLiteral("01800000030000003930000000000000")}), "reply 1\n");

    // While a dialog is open (modalDepth) nothing is taken.
    ++f().session.modalDepth;
    EXPECT_EQ(RunPeer({QStringLiteral("send"), OwnPid(), QStringLiteral("X,1,2")}), "query 1\n");
    EXPECT_EQ(RunPeer({QStringLiteral("points"), OwnPid(), QStringLiteral("X,1,2")}), "over 0\n");
    EXPECT_EQ(RunPeer({QStringLiteral("raw"), OwnPid(), QStringLiteral("01800000010000000000000008000000" "5800000000000000")}),
              "reply 1\n");
    --f().session.modalDepth;
    EXPECT_EQ(test::Contents(f().session.table), before);

    // A whole message whose second record is cut short: the first arrives, nothing of the second.
    EXPECT_EQ(RunPeer({QStringLiteral("raw"), OwnPid(),
                       QStringLiteral("0180000001000000000000000e000000" "03005900000000000000" "03005a00")}),
              "reply 0\n");
    EXPECT_EQ(f().session.table.rowCount(), 4);
    EXPECT_EQ(f().session.table.text(0, ColumnName), u"Y");
}

// A desktop drag from the sibling: the gap under the pointer is marked and becomes the drop row;
// the drop tells the sibling, which hands its points over to land there.
TEST_F(Exchange, PointsDraggedInFromTheSiblingMarkTheGapAndLandThere) {
    f().addRow(u"Uno", u"1.00000", u"1.00000", true);
    f().addRow(u"Dos", u"2.00000", u"2.00000");
    f().addRow(u"Tres", u"3.00000", u"3.00000");
    f().session.table.setMark(1, MarkDestinationVisited);
    Show();
    QProcess peer;
    peer.start(QStringLiteral(EXCHANGE_PEER),
               {QStringLiteral("drag-source"), QStringLiteral("Faro,-8.40000,43.38000"), QStringLiteral("Sin latitud,1.50000,")});
    ASSERT_TRUE(peer.waitForReadyRead(10000));
    ASSERT_EQ(peer.readLine().trimmed(), "ready");
    QMimeData data;
    DragFrom(data, QStringLiteral("PinloomEd-%1").arg(peer.processId()));
    const WorkTableView& view = f().window->tableView();

    EXPECT_TRUE(DesktopDrag(QEvent::DragEnter, GapPoint(2), data));
    EXPECT_TRUE(DesktopDrag(QEvent::DragMove, GapPoint(2), data));
    EXPECT_EQ(link_->dropRow(), 2);
    EXPECT_EQ(view.dragChoice().row, 2);  // the insertion mark
    EXPECT_EQ(f().session.table.selectedCount(), 0);  // the rows to come will be the selection
    EXPECT_TRUE(DesktopDrag(QEvent::DragMove, GapPoint(1), data));
    EXPECT_EQ(view.dragChoice().row, 1);
    EXPECT_TRUE(DesktopDrag(QEvent::Drop, GapPoint(1), data));
    EXPECT_EQ(view.dragChoice().row, -1);
    EXPECT_EQ(Finish(peer), "message 0x8001 3 " + OwnPid().toStdString() + " 0\nover 7\ndrop 0\n");
    // Destinations, visited as the row they were placed before.
    EXPECT_EQ(test::Contents(f().session.table), u"Uno|1.00000|1.00000|2,Faro|-8.40000|43.38000|3,"
                                                 u"Sin latitud|1.50000||3,Dos|2.00000|2.00000|3,Tres|3.00000|3.00000|2");
    EXPECT_TRUE(f().session.table.isSelected(1) && f().session.table.isSelected(2));
    EXPECT_EQ(f().session.table.selectedCount(), 2);
}

// Drags this program cannot take: while busy, from a name no program of ours listens under, from
// itself when no drag of its own runs, and from a program that does not answer the drop; and
// dragged files still reach the window's own handling.
TEST_F(Exchange, DesktopDragsThatCannotBeTakenChangeNothing) {
    AddRows();
    Show();
    const std::u16string before = test::Contents(f().session.table);
    QMimeData data;
    const QPoint at = GapPoint(1);

    ++f().session.modalDepth;
    DragFrom(data, QStringLiteral("PinloomEd-%1").arg(QCoreApplication::applicationPid() + 1));
    EXPECT_FALSE(DesktopDrag(QEvent::DragEnter, at, data)) << "busy";
    --f().session.modalDepth;
    for (const QString& source : {QStringLiteral("FooEd-12"), QStringLiteral("PinloomEd-"), QStringLiteral("PinloomEd-012"),
                                  QStringLiteral("WayloomEd-%1").arg(QCoreApplication::applicationPid())}) {
        DragFrom(data, source);
        EXPECT_FALSE(DesktopDrag(QEvent::DragEnter, at, data)) << source.toStdString();
        EXPECT_FALSE(DesktopDrag(QEvent::Drop, at, data)) << source.toStdString();
    }

    // No program listens as this sibling: the drop is refused after at most the question's wait.
    DragFrom(data, QStringLiteral("PinloomEd-999999"));
    EXPECT_TRUE(DesktopDrag(QEvent::DragEnter, at, data));
    EXPECT_TRUE(DesktopDrag(QEvent::DragMove, at, data));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(DesktopDrag(QEvent::Drop, at, data));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(link_->dropRow(), -1);
    EXPECT_EQ(f().window->tableView().dragChoice().row, -1);
    EXPECT_EQ(test::Contents(f().session.table), before);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(folder_.filePath(QStringLiteral("a.itn")))});
    EXPECT_TRUE(DesktopDrag(QEvent::DragEnter, at, files));
}

// Two batch runs of the program: one waits, the other hands it two rows with "delete".
TEST_F(Exchange, TwoCopiesHandRowsToEachOther) {
    const QString dir = folder_.path();
    {
        std::ofstream itn((dir + QStringLiteral("/a.itn")).toStdString(), std::ios::binary);
        itn << "-370380|4041680|Sol|2|\r\n-373480|4041380|Palacio|0|\r\n-168868|4063245|Segovia|2|\r\n";
        std::ofstream b((dir + QStringLiteral("/b.txt")).toStdString(), std::ios::binary);
        b << "wait 6\ndump\nstate\n";
    }
    QProcess receiver;
    receiver.setWorkingDirectory(dir);
    receiver.start(QStringLiteral(WAYLOOM_EXE), {QStringLiteral("--batch"), QStringLiteral("b.txt")});
    ASSERT_TRUE(receiver.waitForStarted(10000));
    const QString socket = dir + QStringLiteral("/WayloomEd-%1").arg(receiver.processId());
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(socket) && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(QFileInfo::exists(socket));
    {
        std::ofstream a((dir + QStringLiteral("/a.txt")).toStdString(), std::ios::binary);
        a << "open a.itn\nselect 0,2\nhandover " << receiver.processId() << " delete\ndump\nhandover 1\n";
    }
    QProcess sender;
    sender.setWorkingDirectory(dir);
    sender.start(QStringLiteral(WAYLOOM_EXE), {QStringLiteral("--batch"), QStringLiteral("a.txt")});
    const std::string sent = Finish(sender, 60000);
    EXPECT_EQ(sent, "dialog: Abrir\n"
                    "0\tPalacio\t-3.73480\t40.41380\t0\t1\t\t*\n"
                    "error: process 1 did not answer in time\n");
    const std::string received = Finish(receiver, 60000);
    EXPECT_EQ(received, "0\tSol\t-3.70380\t40.41680\t2\t1\t\t*\n"
                        "1\tSegovia\t-1.68868\t40.63245\t2\t2\t\t*\n"
                        "modified=1 title=Sin titulo* - Wayloom baseRow=-1 baseRowInserted=0 undo=1 redo=0 rows=2\n");
}

// Two batch runs on one X display: the mouse drags a row out of one window and back into its own
// table, then two rows onto the other window with Shift held. The desktop's drag and drop carries
// the pointer between the programs, the socket carries the rows.
TEST_F(Exchange, RowsDraggedWithTheMouseOutOfTheWindowLandInTheGapUnderThePointer) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    QProcess display;
    display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(display.waitForReadyRead(20000));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.readLine().trimmed()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The X client libraries keep what they allocated until the process ends.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));

    const QString dir = folder_.path();
    {
        std::ofstream a((dir + QStringLiteral("/a.itn")).toStdString(), std::ios::binary);
        a << "-370380|4041680|Sol|2|\r\n-373480|4041380|Palacio|0|\r\n-168868|4063245|Segovia|2|\r\n";
        std::ofstream b((dir + QStringLiteral("/b.itn")).toStdString(), std::ios::binary);
        b << "100000|4000000|Uno|3|\r\n200000|4000000|Dos|3|\r\n300000|4000000|Tres|2|\r\n";
        std::ofstream script((dir + QStringLiteral("/b.txt")).toStdString(), std::ios::binary);
        script << "open b.itn\nwindow 640 40 560 420\ngap-point 1\ngap-point 2\nwait 15\ndump\n";
    }
    QProcess receiver;
    receiver.setProcessEnvironment(environment);
    receiver.setWorkingDirectory(dir);
    receiver.start(QStringLiteral(WAYLOOM_EXE), {QStringLiteral("--batch"), QStringLiteral("b.txt")});
    // Where the receiver's gaps before rows 1 and 2 are on the screen.
    std::vector<QPoint> gaps;
    std::string received;
    QElapsedTimer clock;
    clock.start();
    while (gaps.size() < 2 && clock.elapsed() < 30000) {
        if (!receiver.canReadLine() && !receiver.waitForReadyRead(200)) continue;
        const QByteArray line = receiver.readLine();
        received += line.toStdString();
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 3 && words[0] == "gap-point") gaps.emplace_back(words[1].toInt(), words[2].toInt());
    }
    ASSERT_EQ(gaps.size(), 2u) << received;
    {
        // The sender's window has the receiver's size and rows: its own gap before row 2 lies as far
        // from its left edge.
        const QPoint own = gaps[1] - QPoint(620, 0);
        std::ofstream script((dir + QStringLiteral("/a.txt")).toStdString(), std::ios::binary);
        script << "open a.itn\nwindow 20 40 560 420\ndrag-out 0 " << own.x() << ' ' << own.y() << "\ndump\n"
               << "drag-out 0,2 " << gaps[0].x() << ' ' << gaps[0].y() << " delete\ndump\n";
    }
    QProcess sender;
    sender.setProcessEnvironment(environment);
    sender.setWorkingDirectory(dir);
    sender.start(QStringLiteral(WAYLOOM_EXE), {QStringLiteral("--batch"), QStringLiteral("a.txt")});
    EXPECT_EQ(Finish(sender, 60000), "dialog: Abrir\n"
                                     "0\tPalacio\t-3.73480\t40.41380\t0\t1\t\t-\n"
                                     "1\tSol\t-3.70380\t40.41680\t2\t2\t\t*\n"
                                     "2\tSegovia\t-1.68868\t40.63245\t2\t3\t172.2  km\t-\n"
                                     "0\tSol\t-3.70380\t40.41680\t2\t1\t\t*\n");
    received += Finish(receiver, 60000);
    EXPECT_EQ(received, "dialog: Abrir\n"
                        "gap-point " + std::to_string(gaps[0].x()) + ' ' + std::to_string(gaps[0].y()) + "\n"
                        "gap-point " + std::to_string(gaps[1].x()) + ' ' + std::to_string(gaps[1].y()) + "\n"
                        "0\tUno\t1.00000\t40.00000\t3\t1\t\t-\n"
                        "1\tPalacio\t-3.73480\t40.41380\t1\t2\t405.1  km\t*\n"
                        "2\tSegovia\t-1.68868\t40.63245\t3\t3\t174.8  km\t*\n"
                        "3\tDos\t2.00000\t40.00000\t3\t4\t320.9  km\t-\n"
                        "4\tTres\t3.00000\t40.00000\t2\t5\t85.3  km\t-\n");
    display.terminate();
    display.waitForFinished(5000);
}

}  // namespace
}  // namespace wayloom

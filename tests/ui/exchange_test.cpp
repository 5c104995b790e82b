// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange with other running programs over the local socket: a stand-in for the sibling editor
// (tests/exchange_peer) both ways, silent, busy and garbled peers, malformed messages, and two
// batch runs of the program handing rows to each other.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>

#include "app/command_ids.h"
#include "base/text_codec.h"
#include "ui/exchange/exchange_link.h"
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
        {"an unknown wParam", "01800000030000000000000000000000"},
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

}  // namespace
}  // namespace wayloom

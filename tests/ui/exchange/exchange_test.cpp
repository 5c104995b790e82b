// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange with other running programs over the local socket: a stand-in for the sibling editor
// (tests/exchange_peer) both ways, silent, busy, garbled and stalling peers, sockets that are not
// this user's program, a name taken before this program listens, malformed messages, and two batch
// runs of the program handing rows to each other.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/startup_values.h"
#include "commands/command_ids.h"
#include "base/text_codec.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "ui/event_wait.h"
#include "ui/exchange/exchange_link.h"
#include "ui/exchange/exchange_sockets.h"
#include "ui/table/work_table_view.h"
#include "ui/window/status_bar.h"
#include "ui/ui_fixture.h"

namespace wayloom {
namespace {

// Every test has a runtime folder of its own (and a temporary folder), where the servers' sockets
// live: tests running at the same time never find each other's programs.
class Exchange : public ::testing::Test {
protected:
    Exchange() {
        previousTmp_ = qgetenv("TMPDIR");
        previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", folder_.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", folder_.path().toLocal8Bit());
        OpenWindow();
    }
    ~Exchange() override {
        fixture_.reset();
        qputenv("TMPDIR", previousTmp_);
        qputenv("XDG_RUNTIME_DIR", previousRuntime_);
    }
    test::WindowFixture& f() { return *fixture_; }
    // A window with its link, the one before gone.
    void OpenWindow() {
        fixture_.reset();
        fixture_ = std::make_unique<test::WindowFixture>();
        link_ = new ExchangeLink(*fixture_->window);
        QCoreApplication::processEvents();  // a link that cannot listen says so once the start-up has run
    }
    // The private runtime folder of the programs of this test.
    QString Runtime() const { return folder_.path() + QStringLiteral("/wayloom"); }
    QString Socket(const char* windowClass, long long pid) const {
        return Runtime() + QStringLiteral("/%1-%2").arg(QLatin1String(windowClass)).arg(pid);
    }

    // Runs the peer to its end while this program goes on serving its socket.
    static std::string Finish(QProcess& process, int limitMs = 20000) {
        RunEventsUntil([&process] { return process.state() == QProcess::NotRunning; }, limitMs);
        process.waitForFinished(1000);
        return process.readAllStandardOutput().toStdString();
    }
    static std::string RunPeer(const QStringList& arguments) {
        QProcess peer;
        peer.start(QStringLiteral(EXCHANGE_PEER), arguments);
        return Finish(peer);
    }
    // A listening peer, once it says it is ready; as the sibling of its own id unless `socket` is
    // given ("%1" standing for its id).
    static void StartListening(QProcess& peer, const QString& mode, int messages, const QString& socket = {}) {
        QStringList arguments{QStringLiteral("listen"), mode, QString::number(messages)};
        if (!socket.isEmpty()) arguments << socket;
        peer.start(QStringLiteral(EXCHANGE_PEER), arguments);
        ASSERT_TRUE(peer.waitForReadyRead(10000));
        ASSERT_EQ(peer.readLine().trimmed(), "ready");
    }
    static QString OwnPid() { return QString::number(QCoreApplication::applicationPid()); }
    // "Añadir POIs" is enabled (the window's command states as its tick sets them).
    bool AddPoisOffered() {
        f().window->updateCommandStates();
        return f().session.commands.isEnabled(ToInt(CommandId::AddPois));
    }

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
    QByteArray previousRuntime_;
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
    EXPECT_EQ(test::Contents(f().session.document.table),
              u"Faro|-8.40000|43.30000|2,Playa|||2,Sol|-3.70380|40.41680|2,Sin latitud|-3.00000||2,Otro|1.00000|2.00000|2");
    EXPECT_EQ(f().session.document.table.selectedCount(), 2);
    EXPECT_TRUE(f().session.document.table.isSelected(0) && f().session.document.table.isSelected(1));

    // Sent with its own "Añadir POIs": at the first selected row.
    EXPECT_EQ(RunPeer({QStringLiteral("send"), OwnPid(), QStringLiteral("Nuevo,1,2")}), "query 7\ntake 0\n");
    EXPECT_EQ(f().session.document.table.text(0, ColumnName), u"Nuevo");
    EXPECT_EQ(f().session.document.table.rowCount(), 6);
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
    EXPECT_EQ(f().session.document.table.rowCount(), 3);
    Finish(silent);
}

// Whom a socket's other end may be: this user's process of the id in the socket's name, and, for
// a connection to this program's server, any process of this user.
TEST(ExchangeTrust, OnlyThisUsersProcessOfTheNamedIdIsTrusted) {
    using exchange::PeerCredentials;
    const struct {
        const char* what;
        std::optional<PeerCredentials> peer;
        long long expectedPid;
        bool trusted;
    } cases[] = {
        {"this user, the named process", PeerCredentials{1000, 4711}, 4711, true},
        {"this user, any process", PeerCredentials{1000, 4711}, 0, true},
        {"this user, another process", PeerCredentials{1000, 4712}, 4711, false},
        {"another user, the named process", PeerCredentials{1001, 4711}, 4711, false},
        {"another user, any process", PeerCredentials{1001, 4711}, 0, false},
        {"root", PeerCredentials{0, 4711}, 4711, false},
        {"nothing known", std::nullopt, 4711, false},
    };
    for (const auto& c : cases) EXPECT_EQ(exchange::TrustedPeer(c.peer, c.expectedPid, 1000), c.trusted) << c.what;

    // What the system says of a real connection.
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_TRUE(exchange::TrustedConnection(pair[0], ::getpid()));
    EXPECT_FALSE(exchange::TrustedConnection(pair[0], ::getpid() + 1));
    ::close(pair[0]);
    ::close(pair[1]);
    EXPECT_FALSE(exchange::TrustedConnection(-1, 0));
}

// Programs that listen where this user's programs do not, or under a name that is not theirs: the
// sibling is not offered, and nothing reaches them.
TEST_F(Exchange, SocketsThatAreNotThisUsersProgramGetNothing) {
    AddRows();
    const std::u16string before = test::Contents(f().session.document.table);
    // A live process with no socket of its own, whose id the impostors take.
    QProcess decoy;
    StartListening(decoy, QStringLiteral("silent"), 1, folder_.filePath(QStringLiteral("decoy-%1")));
    const QString decoyPid = QString::number(decoy.processId());
    const struct {
        const char* what;
        QString socket;  // where the impostor listens ("%1" its id)
        bool linked;     // reached through a link in the private folder named after its id
        bool offered;    // "Añadir POIs" offered
        ExchangeLink::HandOver handOver;  // of the rows to the id its socket is named after
    } cases[] = {
        {"the shared temporary folder", folder_.filePath(QStringLiteral("PinloomEd-%1")), false, false,
         ExchangeLink::HandOver::NoAnswer},
        {"a link in the private folder", folder_.filePath(QStringLiteral("elsewhere-%1")), true, false,
         ExchangeLink::HandOver::Untrusted},
        {"the sibling's name with another process's id", Runtime() + QStringLiteral("/PinloomEd-") + decoyPid, false, true,
         ExchangeLink::HandOver::Untrusted},
        {"a copy's name with another process's id", Runtime() + QStringLiteral("/WayloomEd-") + decoyPid, false, false,
         ExchangeLink::HandOver::Untrusted},
    };
    for (const auto& c : cases) {
        QProcess impostor;
        StartListening(impostor, QStringLiteral("answers"), 2, c.socket);
        const QString pid = QString::number(impostor.processId());
        const QString link = Runtime() + QStringLiteral("/PinloomEd-") + pid;
        const QString socket = QString(c.socket).replace(QStringLiteral("%1"), pid);
        if (c.linked) {
            ASSERT_TRUE(QFile::link(socket, link));
        }
        const long long named = c.socket.startsWith(Runtime()) ? decoy.processId() : impostor.processId();
        f().ui.messages.clear();

        EXPECT_EQ(AddPoisOffered(), c.offered) << c.what;
        if (c.offered) {
            f().window->runCommand(CommandId::AddPois);
            ASSERT_EQ(f().ui.messages.size(), 1u) << c.what;
            EXPECT_EQ(f().ui.messages[0].text, "El programa que responde como Pinloom no pertenece a este usuario\n"
                                               "No se puede enviar datos de ITN")
                << c.what;
        }
        EXPECT_EQ(link_->handOver(named, true), c.handOver) << c.what;
        EXPECT_EQ(test::Contents(f().session.document.table), before) << c.what;
        impostor.terminate();
        EXPECT_EQ(Finish(impostor), "") << c.what;  // not one message reached it
        QFile::remove(link);
        QFile::remove(socket);  // a terminated peer leaves its socket
    }
    decoy.terminate();
    Finish(decoy);
}

// Something under this program's own name before it listens: only a socket of its own that
// nothing listens on is removed. Anything else stays, the failure is told (in the status bar and
// on standard error), and the exchange stays off: nothing offered, sent, taken or deleted.
TEST_F(Exchange, ANameTakenBeforeListeningLeavesTheExchangeOff) {
    QProcess sibling;
    StartListening(sibling, QStringLiteral("answers"), 2);
    const QString own = Socket("WayloomEd", QCoreApplication::applicationPid());
    const char* note = "No se puede abrir el canal de intercambio con Pinloom y otras copias: envío y recepción de ITNs "
                       "desactivados";
    enum class Taken { LiveImpostor, Link, File, StaleSocket };
    const struct {
        const char* what;
        Taken taken;
        bool listens;
    } cases[] = {
        {"a program listening", Taken::LiveImpostor, false},
        {"a link", Taken::Link, false},
        {"a file", Taken::File, false},
        {"a socket of ours nothing listens on", Taken::StaleSocket, true},
    };
    for (const auto& c : cases) {
        fixture_.reset();  // the window goes, and its server with it
        ASSERT_FALSE(QFileInfo::exists(own)) << c.what;
        QProcess impostor;
        if (c.taken == Taken::LiveImpostor) StartListening(impostor, QStringLiteral("answers"), 2, own);
        if (c.taken == Taken::Link) {
            ASSERT_TRUE(QFile::link(folder_.filePath(QStringLiteral("nowhere")), own));
        }
        if (c.taken == Taken::File) std::ofstream(own.toStdString()) << "x";
        if (c.taken == Taken::StaleSocket) {
            // Bound and closed without removing, as a program that died leaves it.
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, own.toLocal8Bit().constData());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
            ::close(fd);
        }
        OpenWindow();
        AddRows();
        EXPECT_EQ(link_->available(), c.listens) << c.what;
        EXPECT_EQ(AddPoisOffered(), c.listens) << c.what;
        if (c.listens) {
            EXPECT_TRUE(f().ui.notes.empty()) << c.what;
            EXPECT_EQ(exchange::CheckSocketFile(own.toStdString()), exchange::SocketFile::Own) << c.what;
            continue;
        }
        ASSERT_EQ(f().ui.notes.size(), 1u) << c.what;
        EXPECT_EQ(f().ui.notes[0], note) << c.what;
        EXPECT_TRUE(QFileInfo::exists(own) || QFileInfo(own).isSymLink()) << c.what;  // left where it was
        EXPECT_EQ(link_->handOver(sibling.processId(), true), ExchangeLink::HandOver::Refused) << c.what;
        EXPECT_EQ(f().session.document.table.rowCount(), 3) << c.what;
        // A drag from another program is not taken either: its rows would go to the name's holder.
        Show();
        QMimeData data;
        DragFrom(data, QStringLiteral("PinloomEd-%1").arg(sibling.processId()));
        EXPECT_FALSE(DesktopDrag(QEvent::DragEnter, GapPoint(1), data)) << c.what;
        if (c.taken == Taken::LiveImpostor) {
            impostor.terminate();
            EXPECT_EQ(Finish(impostor), "") << c.what;
        }
        QFile::remove(own);
    }
    sibling.terminate();
    EXPECT_EQ(Finish(sibling), "");
}

// The exchange-off note stands in the status bar, whether the window started with a file or without,
// until the user's first edit or file operation (a selection leaves it); cut at the pane's edge, it is
// whole in the pane's tooltip. Standard error says why in the program's language.
TEST_F(Exchange, TheExchangeOffNoteStandsUntilTheFirstEditOrFileOperation) {
    fixture_.reset();
    const QString own = Socket("WayloomEd", QCoreApplication::applicationPid());
    std::ofstream(own.toStdString()) << "x";
    const std::string itn = folder_.filePath(QStringLiteral("ruta.itn")).toStdString();
    std::ofstream(itn, std::ios::binary) << "412345|4012345|Casa|2|\r\n-370000|4041000|Madrid|2|\r\n";
    const QString note = QStringLiteral("No se puede abrir el canal de intercambio con Pinloom y otras copias: envío y "
                                        "recepción de ITNs desactivados");
    for (const bool withFile : {false, true}) {
        for (const bool edit : {true, false}) {
            const std::string what =
                std::string(withFile ? "with a file, " : "without a file, ") + (edit ? "edit" : "open");
            CommandSession session;
            test::NoFileDialogs dialogs;
            MainWindowPorts ports;
            ports.fileDialogs = &dialogs;
            MainWindow window(session, nullptr, ports);
            window.resize(MinimumWindowWidth, MinimumWindowHeight);
            window.show();
            std::ostringstream err;
            std::streambuf* previous = std::cerr.rdbuf(err.rdbuf());
            new ExchangeLink(window);
            std::cerr.rdbuf(previous);
            window.start(withFile ? FromUtf8(itn) : std::u16string());
            EXPECT_EQ(err.str(), "wayloom: " + note.toStdString() + "\n  " + own.toStdString() +
                                     ": ese nombre ya lo tiene otro archivo u otro programa\n") << what;
            // The start-up's work and a few ticks of the window.
            RunEventsUntil({}, 1200);
            ASSERT_EQ(session.document.table.rowCount(), withFile ? 2 : 0) << what;
            const QLabel* pane = window.statusPanes().findChild<QLabel*>(QStringLiteral("MessagePane"));
            EXPECT_EQ(window.statusPanes().message().trimmed().toStdString(), note.toStdString()) << what;
            EXPECT_EQ(pane->toolTip().trimmed().toStdString(), note.toStdString()) << what;
            if (!withFile) test::AddRow(session.document, {u"Casa", u"4.12345", u"40.12345"});
            test::SelectOnly(session.document.table, 0);
            RunEventsUntil({}, 600);
            EXPECT_EQ(window.statusPanes().message().trimmed().toStdString(), note.toStdString()) << what;
            if (edit) window.runCommand(CommandId::MarkVisited);
            else window.openPath(FromUtf8(itn));
            RunEventsUntil({}, 100);
            EXPECT_EQ(window.statusPanes().message().trimmed().toStdString(), "Listo") << what;
            EXPECT_EQ(pane->toolTip().toStdString(), "") << what;
        }
    }
    QFile::remove(own);
}

// A runtime folder so deep that a socket's name cannot hold the path: the exchange stays off and the
// program says so on standard error, in its language and nothing else.
TEST_F(Exchange, AListenThatFailsIsToldInTheProgramsLanguage) {
    QString deep = folder_.path();
    while (deep.size() < 120) deep += QStringLiteral("/carpeta-muy-profunda");
    ASSERT_TRUE(QDir().mkpath(deep));
    QFile::setPermissions(deep, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    test::TempFolder scripts;
    scripts.write("s.txt", "state\n");
    const test::ProgramOutcome outcome =
        test::RunProgram(scripts, WAYLOOM_EXE, "--batch s.txt",
                         "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + deep.toStdString() + "'");
    EXPECT_EQ(outcome.status, 0);
    const std::string socket = deep.toStdString() + "/wayloom/WayloomEd-";
    const std::string first = "wayloom: No se puede abrir el canal de intercambio con Pinloom y otras copias: envío y "
                              "recepción de ITNs desactivados\n  " + socket;
    ASSERT_TRUE(outcome.err.starts_with(first)) << outcome.err;
    const std::string rest = outcome.err.substr(first.size());
    const std::size_t colon = rest.find(": ");
    ASSERT_NE(colon, std::string::npos) << outcome.err;
    EXPECT_TRUE(std::all_of(rest.begin(), rest.begin() + static_cast<long>(colon), ::isdigit)) << outcome.err;
    EXPECT_EQ(rest.substr(colon), ": el nombre es demasiado largo para un canal local (107 bytes como máximo)\n")
        << outcome.err;
}

// Rows dragged out with Shift are deleted here only once the receiver replied that it took them:
// not when it does not answer, refuses, answers what no program answers, or stalls until the user
// gives up with Escape.
TEST_F(Exchange, RowsHandedOverWithShiftStayUnlessTheReceiverTookThem) {
    AddRows();
    const std::u16string before = test::Contents(f().session.document.table);
    const struct {
        const char* mode;
        int messages;  // that reach it
        ExchangeLink::HandOver result;
        const char* received;
    } cases[] = {
        {"silent", 1, ExchangeLink::HandOver::NoAnswer, "message 0x8001 0 0 0\n"},
        {"busy", 1, ExchangeLink::HandOver::Refused, "message 0x8001 0 0 0\n"},
        {"garbage", 1, ExchangeLink::HandOver::Refused, "message 0x8001 0 0 0\n"},
        {"refuses", 3, ExchangeLink::HandOver::Refused,
         "message 0x8001 0 0 0\nmessage 0x8001 1 0 94\nrecord Sol|-3.70380|40.41680|2\n"
         "record Sin latitud|-3.00000||2\nmessage 0x8001 2 0 0\n"},
        {"stalls", 2, ExchangeLink::HandOver::Cancelled, "message 0x8001 0 0 0\nstalled 0x8001 1\nmessage 0x8001 2 0 0\n"},
    };
    for (const auto& c : cases) {
        QProcess peer;
        StartListening(peer, QString::fromLatin1(c.mode), c.messages);
        f().ui.escapeAfter(std::string_view(c.mode) == "stalls" ? 5 : -1);
        EXPECT_EQ(link_->handOver(peer.processId(), true), c.result) << c.mode;
        EXPECT_EQ(test::Contents(f().session.document.table), before) << c.mode;
        EXPECT_EQ(f().session.modalDepth, 0) << c.mode;
        EXPECT_EQ(Finish(peer), c.received) << c.mode;
    }

    // Taken: those two rows go, the third stays.
    QProcess peer;
    StartListening(peer, QStringLiteral("answers"), 3);
    EXPECT_EQ(link_->handOver(peer.processId(), true), ExchangeLink::HandOver::Done);
    EXPECT_EQ(test::Contents(f().session.document.table), u"Otro|1.00000|2.00000|2");
    Finish(peer);
}

// A receiver that takes the question but never reads the block: the window goes on (its timers
// run, the status bar shows how much is sent) until the user gives up with Escape, for the
// hand-over of many rows and for "Añadir POIs" alike.
TEST_F(Exchange, ALongSendToAStalledReceiverKeepsTheWindowGoingUntilEscape) {
    for (int i = 0; i < 4000; ++i)
        f().addRow(u"Punto de interés número " + FromUtf8(std::to_string(i)), u"-3.70380", u"40.41680", true);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(10);
    for (const bool addPois : {false, true}) {
        QProcess peer;
        StartListening(peer, QStringLiteral("stalls"), 2);
        ticks = 0;
        f().ui.progressTexts.clear();
        f().ui.messages.clear();
        f().ui.escapeAfter(30);
        QElapsedTimer clock;
        clock.start();
        if (addPois) {
            EXPECT_EQ(f().window->runCommand(CommandId::AddPois), RunResult::Ran);
            EXPECT_TRUE(f().ui.messages.empty());  // the user's own choice needs no message
        } else {
            EXPECT_EQ(link_->handOver(peer.processId(), true), ExchangeLink::HandOver::Cancelled);
        }
        EXPECT_LT(clock.elapsed(), 3000) << addPois;
        EXPECT_GT(ticks, 0) << addPois;  // the window's timers ran during the send
        ASSERT_FALSE(f().ui.progressTexts.empty()) << addPois;
        EXPECT_EQ(f().ui.progressTexts.front().rfind("Enviar datos ITN...  ", 0), 0u) << addPois;
        EXPECT_EQ(f().session.document.table.rowCount(), 4000) << addPois;
        EXPECT_EQ(f().session.modalDepth, 0) << addPois;
        peer.terminate();
        Finish(peer);
    }
}

TEST_F(Exchange, MalformedOrUntimelyMessagesChangeNothing) {
    AddRows();
    const std::u16string before = test::Contents(f().session.document.table);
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
        EXPECT_EQ(test::Contents(f().session.document.table), before) << c.what;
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
    EXPECT_EQ(test::Contents(f().session.document.table), before);

    // A whole message whose second record is cut short: the first arrives, nothing of the second.
    EXPECT_EQ(RunPeer({QStringLiteral("raw"), OwnPid(),
                       QStringLiteral("0180000001000000000000000e000000" "03005900000000000000" "03005a00")}),
              "reply 0\n");
    EXPECT_EQ(f().session.document.table.rowCount(), 4);
    EXPECT_EQ(f().session.document.table.text(0, ColumnName), u"Y");
}

// A desktop drag from the sibling: the gap under the pointer is marked and becomes the drop row;
// the drop tells the sibling, which hands its points over to land there.
TEST_F(Exchange, PointsDraggedInFromTheSiblingMarkTheGapAndLandThere) {
    f().addRow(u"Uno", u"1.00000", u"1.00000", true);
    f().addRow(u"Dos", u"2.00000", u"2.00000");
    f().addRow(u"Tres", u"3.00000", u"3.00000");
    f().session.document.table.setMark(1, MarkDestinationVisited);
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
    EXPECT_EQ(f().session.document.table.selectedCount(), 0);  // the rows to come will be the selection
    EXPECT_TRUE(DesktopDrag(QEvent::DragMove, GapPoint(1), data));
    EXPECT_EQ(view.dragChoice().row, 1);
    EXPECT_TRUE(DesktopDrag(QEvent::Drop, GapPoint(1), data));
    EXPECT_EQ(view.dragChoice().row, -1);
    EXPECT_EQ(Finish(peer), "message 0x8001 3 " + OwnPid().toStdString() + " 0\nover 7\ndrop 0\n");
    // Destinations, visited as the row they were placed before.
    EXPECT_EQ(test::Contents(f().session.document.table), u"Uno|1.00000|1.00000|2,Faro|-8.40000|43.38000|3,"
                                                 u"Sin latitud|1.50000||3,Dos|2.00000|2.00000|3,Tres|3.00000|3.00000|2");
    EXPECT_TRUE(f().session.document.table.isSelected(1) && f().session.document.table.isSelected(2));
    EXPECT_EQ(f().session.document.table.selectedCount(), 2);
}

// Drags this program cannot take: while busy, from a name no program of ours listens under, from
// itself when no drag of its own runs, and from a program that does not answer the drop; and
// dragged files still reach the window's own handling.
TEST_F(Exchange, DesktopDragsThatCannotBeTakenChangeNothing) {
    AddRows();
    Show();
    const std::u16string before = test::Contents(f().session.document.table);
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
    EXPECT_EQ(test::Contents(f().session.document.table), before);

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
    const QString socket = Socket("WayloomEd", receiver.processId());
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

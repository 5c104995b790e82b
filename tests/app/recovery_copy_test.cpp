// SPDX-License-Identifier: GPL-3.0-or-later
// Saving never loses what the program did not read, and a crash does not lose the work: the
// automatic save, a save by hand and the next start, as the window runs them.
#include "app/recovery_copy.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "app/auto_save.h"
#include "recovery_test_support.h"

namespace wayloom {
namespace {

using test::Edit;
using test::Offer;
using test::OfferAndOpen;
using test::Rows;
using test::Save;
using test::ScriptedUi;
using test::TempFolder;
using Lines = std::vector<std::string>;

const std::string UnkeptQuestion =
    "El archivo contiene rutas, tracks u otros datos que Wayloom no conserva; se perderán al guardar. "
    "¿Desea guardar de todos modos?";

// The automatic save as the window runs it: the Save command, or the recovery copy.
void AutoSave(Session& session, UiPort& ui, RecoveryStore& store) {
    ASSERT_TRUE(RunAutoSave(
        session, [&] { Save(session, ui); }, [&] { EXPECT_TRUE(store.save(session.document)); }));
}

TEST(RecoveryCopy, FileWithDataTheTableDropsIsNeverReplacedUnaskedAndSurvivesACrash) {
    const struct {
        const char* name;
        FileKind kind;
        std::string bytes;
    } cases[] = {
        {"viaje.gpx", FileKind::Gpx,
         "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<wpt lat=\"40.41680\" lon=\"-3.70380\"><name>Madrid</name>"
         "</wpt>\n<trk><name>Ida</name><trkseg><trkpt lat=\"40.4\" lon=\"-3.7\"><ele>650</ele></trkpt>"
         "<trkpt lat=\"40.5\" lon=\"-3.6\"></trkpt></trkseg></trk>\n</gpx>\n"},
        {"zona.kml", FileKind::Kml,
         "<kml><Document><Placemark><name>Sol</name><Point><coordinates>-3.70380,40.41680,0</coordinates></Point>"
         "</Placemark><Placemark><name>Calle</name><LineString><coordinates>-3.7,40.4,0 -3.6,40.5,0</coordinates>"
         "</LineString></Placemark></Document></kml>"},
        {"sitios.csv", FileKind::Csv, "-3.70380,40.41680,Madrid,2,Capital,3200000\r\n2.17340,41.38510,Barcelona,0,,1600000\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder files, state;
        files.write(c.name, c.bytes);
        const std::u16string path = files.file16(c.name);
        Lines edited;
        {
            Session session;
            ScriptedUi ui;
            RecoveryStore store(state.path());
            ASSERT_TRUE(store.active());
            ASSERT_TRUE(RunFileOperation(session.document, ui, {FileOperation::Open, path, c.kind}));
            EXPECT_TRUE(session.document.fileHoldsUnkeptData());
            Edit(session);
            edited = Rows(session.document);
            AutoSave(session, ui, store);
            EXPECT_EQ(files.read(c.name), c.bytes);
            EXPECT_TRUE(store.holdsCopy());
            EXPECT_TRUE(ui.messages.empty());
            // Ctrl+S asks; No (the default) writes nothing.
            EXPECT_FALSE(Save(session, ui));
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, UnkeptQuestion);
            EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(files.read(c.name), c.bytes);
            EXPECT_EQ(session.document.modified(), 1);
        }  // the run ends without a normal close, as a crash ends it

        Session next;
        ScriptedUi ui;  // the offer's default: open it
        ASSERT_TRUE(OfferAndOpen(state, next, ui));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, Offer(files.file(c.name)));
        EXPECT_EQ(Rows(next.document), edited);
        EXPECT_EQ(next.document.filePath(), path);
        EXPECT_EQ(next.document.fileKind(), c.kind);
        EXPECT_EQ(next.document.modified(), 1);
        EXPECT_TRUE(next.document.fileHoldsUnkeptData());
        EXPECT_TRUE(state.names().empty());  // dealt with: offered once only

        // Sí to the file named and to losing its data writes the entries; the file then holds nothing
        // more and is the user's choice, so the next save asks nothing.
        ui.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
        ASSERT_TRUE(Save(next, ui));
        ASSERT_EQ(ui.messages.size(), 3u);
        EXPECT_EQ(ui.messages[1].text, test::RecoveredSaveQuestion(files.file(c.name)));
        EXPECT_EQ(ui.messages[2].text, UnkeptQuestion);
        EXPECT_NE(files.read(c.name).find("adido"), std::string::npos);
        EXPECT_FALSE(next.document.fileHoldsUnkeptData());
        Edit(next);
        ASSERT_TRUE(Save(next, ui));
        EXPECT_EQ(ui.messages.size(), 3u);
    }
}

TEST(RecoveryCopy, PlainFilesAreSavedAutomaticallyAndByHandWithoutAsking) {
    const struct {
        const char* name;
        FileKind kind;
        std::string bytes;
    } cases[] = {
        {"puntos.gpx", FileKind::Gpx,
         "<?xml version=\"1.0\"?>\n<gpx><metadata><time>2024-01-01</time></metadata>\n<wpt lat=\"40.41680\" "
         "lon=\"-3.70380\">\n<name>Madrid</name>\n</wpt>\n</gpx>\n"},
        {"ruta.itn", FileKind::Itn, "-370380|4041680|Madrid|2\r\n"},
        {"sitios.csv", FileKind::Csv, "-3.70380,40.41680,Madrid,2\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder files, state;
        files.write(c.name, c.bytes);
        Session session;
        ScriptedUi ui;
        RecoveryStore store(state.path());
        ASSERT_TRUE(RunFileOperation(session.document, ui, {FileOperation::Open, files.file16(c.name), c.kind}));
        EXPECT_FALSE(session.document.fileHoldsUnkeptData());
        Edit(session);
        AutoSave(session, ui, store);
        EXPECT_NE(files.read(c.name).find("adido"), std::string::npos);
        EXPECT_EQ(session.document.modified(), 0);
        EXPECT_FALSE(store.holdsCopy());
        Edit(session);
        EXPECT_TRUE(Save(session, ui));
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST(RecoveryCopy, OnlyTheCopyOfARunThatEndedWithoutANormalCloseIsOffered) {
    TempFolder state;
    ScriptedUi ui;
    Session untitled;
    test::AddRow(untitled.document, {u"Casa", u"1.00000", u"2.00000"});
    untitled.document.takeFile(u"", std::u16string(Text(TextId::Untitled)), FileKind::Itn);
    untitled.document.markUnlikeFile();

    // A normal close leaves nothing behind.
    {
        RecoveryStore store(state.path());
        ASSERT_TRUE(store.save(untitled.document));
        store.closeNormally();
    }
    EXPECT_TRUE(state.names().empty());

    // A crashed run's copy, declined: it goes, nothing is opened.
    { ASSERT_TRUE(RecoveryStore(state.path()).save(untitled.document)); }
    Session session;
    ui.messageAnswers = {MessageAnswer::No};
    EXPECT_FALSE(OfferAndOpen(state, session, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Offer("Sin titulo"));
    EXPECT_EQ(session.document.table.rowCount(), 0);
    EXPECT_TRUE(state.names().empty());

    // A run still going keeps its copy to itself until it is killed.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RecoveryStore store(state.path());
        const char done = store.save(untitled.document) ? '1' : '0';
        if (write(ready[1], &done, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    ASSERT_EQ(done, '1');
    ui.messages.clear();
    EXPECT_FALSE(OfferAndOpen(state, session, ui));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(state.names().size(), 3u);  // lock, entries, note

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(OfferAndOpen(state, session, ui));
    EXPECT_EQ(Rows(session.document), Rows(untitled.document));
    EXPECT_TRUE(session.document.filePath().empty());
    EXPECT_EQ(session.document.fileTitle(), u"Sin titulo");
    EXPECT_EQ(session.document.modified(), 1);
    EXPECT_TRUE(state.names().empty());
}

// Copies of the program starting at the same moment, each looking for abandoned copies while the
// others make their lock files: none takes another's run for an abandoned one, and every copy the
// runs leave when they are killed is offered at the next start.
TEST(RecoveryCopy, ManyRunsStartingAtOnceLoseNoCopy) {
    constexpr int Runs = 16;
    constexpr int Rounds = 40;
    Session untitled;
    test::AddRow(untitled.document, {u"Casa", u"1.00000", u"2.00000"});
    untitled.document.takeFile(u"", std::u16string(Text(TextId::Untitled)), FileKind::Itn);
    TempFolder state;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        int go[2], done[2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(done), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < Runs; ++i) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(go[1]);
                char start = 0;
                if (read(go[0], &start, 1) != 0) _exit(1);  // the end of the pipe starts every run at once
                RecoveryStore store(state.path());
                ScriptedUi ui;
                OfferRecoveryCopies(state.path(), ui, [](const AbandonedCopy&) { return false; });
                const char result = store.active() && ui.messages.empty() && store.save(untitled.document) ? '1' : '0';
                if (write(done[1], &result, 1) != 1) _exit(1);
                for (;;) pause();
            }
            children.push_back(child);
        }
        close(go[0]);
        close(done[1]);
        close(go[1]);
        int started = 0, reported = 0;
        pollfd results{done[0], POLLIN, 0};
        while (reported < Runs && poll(&results, 1, 60000) == 1) {
            char result = 0;
            if (read(done[0], &result, 1) != 1) break;
            ++reported;
            started += result == '1';
        }
        for (const pid_t child : children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        close(done[0]);
        EXPECT_EQ(started, Runs);  // each kept its lock, was offered nothing and saved its copy

        ScriptedUi ui;
        ui.messageAnswers.assign(Runs + 1, MessageAnswer::No);
        EXPECT_FALSE(OfferRecoveryCopies(state.path(), ui, [](const AbandonedCopy&) { return false; }));
        EXPECT_EQ(ui.messages.size(), static_cast<std::size_t>(Runs));
        EXPECT_TRUE(state.names().empty());
    }
}

// A crash while a copy or a lock file is written leaves a temporary file: the next start removes it
// with the dead run's other files, and leaves those of a run that goes on, and files not of a run.
TEST(RecoveryCopy, TemporaryFilesOfDeadRunsGoAtTheNextStart) {
    Session untitled;
    test::AddRow(untitled.document, {u"Casa", u"1.00000", u"2.00000"});
    untitled.document.takeFile(u"", std::u16string(Text(TextId::Untitled)), FileKind::Itn);
    TempFolder state;
    RecoveryStore living(state.path());
    ASSERT_TRUE(living.save(untitled.document));
    const std::vector<std::string> livingFiles = state.names();
    const std::string livingStem = livingFiles.front().substr(0, livingFiles.front().find('.'));
    { ASSERT_TRUE(RecoveryStore(state.path()).save(untitled.document)); }
    std::string deadStem;
    for (const std::string& name : state.names())
        if (!name.starts_with(livingStem + ".")) deadStem = name.substr(0, name.find('.', livingStem.size()));
    ASSERT_FALSE(deadStem.empty());
    for (const std::string& name : {"." + deadStem + ".itn-a1B2c3", "." + deadStem + ".note-Zz9y8x",
                                    std::string(".run-99999-1.lock-q1w2e3"), "." + livingStem + ".itn-L1v1ng",
                                    std::string("notas.txt")})
        state.write(name, "-3703");

    ScriptedUi ui;
    ui.messageAnswers = {MessageAnswer::No};
    Session session;
    EXPECT_FALSE(OfferAndOpen(state, session, ui));
    EXPECT_EQ(ui.messages.size(), 1u);  // the dead run's copy, declined
    std::vector<std::string> left = livingFiles;
    left.push_back("." + livingStem + ".itn-L1v1ng");
    left.push_back("notas.txt");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(state.names(), left);
}

// A copy whose lock file is gone is offered all the same. A run that goes on and finds its lock file
// gone moves its copy under a new lock of its own, so that it is not offered while it runs.
TEST(RecoveryCopy, CopiesWhoseLockFileIsGoneAreOfferedOnceTheirRunHasEnded) {
    TempFolder state;
    Session untitled, living;
    test::AddRow(untitled.document, {u"Casa", u"1.00000", u"2.00000"});
    untitled.document.takeFile(u"", std::u16string(Text(TextId::Untitled)), FileKind::Itn);
    test::AddRow(living.document, {u"Vivo", u"3.00000", u"4.00000"});
    living.document.takeFile(u"", u"vivo", FileKind::Itn);
    { ASSERT_TRUE(RecoveryStore(state.path()).save(untitled.document)); }
    ASSERT_EQ(unlink(test::FileEndingWith(state, ".lock").c_str()), 0);
    auto running = std::make_unique<RecoveryStore>(state.path());
    ASSERT_TRUE(running->save(living.document));
    ASSERT_EQ(unlink(test::FileEndingWith(state, ".lock").c_str()), 0);
    ASSERT_TRUE(running->save(living.document));

    ScriptedUi ui;
    Session session;
    ASSERT_TRUE(OfferAndOpen(state, session, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Offer("Sin titulo"));
    EXPECT_EQ(Rows(session.document), Rows(untitled.document));
    EXPECT_EQ(state.names().size(), 3u);  // the running copy's lock, entries and note

    running.reset();  // killed
    ui.messages.clear();
    Session after;
    ASSERT_TRUE(OfferAndOpen(state, after, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Offer("vivo"));
    EXPECT_EQ(Rows(after.document), Rows(living.document));
    EXPECT_TRUE(state.names().empty());
}

}  // namespace
}  // namespace wayloom

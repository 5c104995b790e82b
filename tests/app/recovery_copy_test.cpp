// SPDX-License-Identifier: GPL-3.0-or-later
// Saving never loses what the program did not read, and a crash does not lose the work: the
// automatic save, a save by hand and the next start, as the window runs them.
#include "app/recovery_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/auto_save.h"
#include "files/table_test_support.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::Rows;
using test::ScriptedUi;
using test::TempFolder;
using Lines = std::vector<std::string>;

const std::string UnkeptQuestion =
    "El archivo contiene rutas, tracks u otros datos que Wayloom no conserva; se perderán al guardar. "
    "¿Desea guardar de todos modos?";

std::string Offer(const std::string& shown) {
    return "Wayloom no se cerró correctamente la última vez. Hay una copia de recuperación de los cambios sin "
           "guardar de:\n\n" +
           shown + "\n\n¿Desea abrirla? (Si responde No, la copia se borrará.)";
}

bool Save(Session& session, UiPort& ui) {
    return RunFileOperation(session.document, ui,
                            {FileOperation::Save, session.document.filePath, session.document.fileKind});
}

// The automatic save as the window runs it: the Save command, or the recovery copy.
void AutoSave(Session& session, UiPort& ui, RecoveryStore& store) {
    ASSERT_TRUE(RunAutoSave(
        session, [&] { Save(session, ui); }, [&] { EXPECT_TRUE(store.save(session.document)); }));
}

// An edit as a command makes it.
void Edit(Session& session) {
    test::AddRow(session.document, {u"Añadido", u"1.00000", u"2.00000"}, test::Recorded::Yes);
    session.document.setModified(true);
}

bool OfferAndOpen(const TempFolder& state, Session& session, UiPort& ui) {
    return OfferRecoveryCopies(state.path(), ui,
                               [&](const AbandonedCopy& copy) { return OpenRecoveryCopy(session, ui, copy); });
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
            EXPECT_TRUE(session.document.fileHoldsUnkeptData);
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
        EXPECT_EQ(next.document.filePath, path);
        EXPECT_EQ(next.document.fileKind, c.kind);
        EXPECT_EQ(next.document.modified(), 1);
        EXPECT_TRUE(next.document.fileHoldsUnkeptData);
        EXPECT_TRUE(state.names().empty());  // dealt with: offered once only

        // Sí writes the entries; the file then holds nothing more, so the next save asks nothing.
        ui.messageAnswers = {MessageAnswer::Yes};
        ASSERT_TRUE(Save(next, ui));
        EXPECT_NE(files.read(c.name).find("adido"), std::string::npos);
        EXPECT_FALSE(next.document.fileHoldsUnkeptData);
        Edit(next);
        ASSERT_TRUE(Save(next, ui));
        EXPECT_EQ(ui.messages.size(), 2u);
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
        EXPECT_FALSE(session.document.fileHoldsUnkeptData);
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
    untitled.document.fileTitle = Text(TextId::Untitled);
    untitled.document.setModified(true);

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
    EXPECT_TRUE(session.document.filePath.empty());
    EXPECT_EQ(session.document.fileTitle, u"Sin titulo");
    EXPECT_EQ(session.document.modified(), 1);
    EXPECT_TRUE(state.names().empty());
}

}  // namespace
}  // namespace wayloom

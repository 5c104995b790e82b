// SPDX-License-Identifier: GPL-3.0-or-later
// The file commands run through the registry in a session without a window: the file dialogs, the
// folder browser and the route-or-track choice are scripted ports, and the session's events tell
// what a window would follow.
#include "commands/file_command_runs.h"

#include <gtest/gtest.h>

#include <deque>

#include "commands/command_registry.h"
#include "commands/command_states.h"
#include "support/rows.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::TempFolder;

// Answers file dialogs from a queue, oldest first, and records every request it is given. When the
// queue is empty it returns nullopt, which the commands take as a cancelled dialog, so a test that
// queues nothing exercises the cancel path.
class ScriptedFileDialogs final : public FileDialogPort {
public:
    std::deque<FileDialogAnswer> answers;  // empty: cancelled
    std::vector<FileDialogRequest> requests;
    // The request is recorded before the queue is checked, so a cancelled dialog still leaves its
    // request behind. FileDialogsStartWhereTheUserWas relies on this to read the proposed name and
    // folder of a cancelled Open.
    std::optional<FileDialogAnswer> askFilePath(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) return std::nullopt;
        FileDialogAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// One object serves both the folder browser and the route-or-track choice; SetUp points
// env.folderBrowser and env.pathImport at this same instance. Each call returns whatever fixed
// answer the test set, so repeated runs get the same choice.
class ScriptedFolders final : public FolderBrowserPort, public PathImportPort {
public:
    std::optional<FolderBrowserChoice> folder;  // the browser's OK, else Cancel
    std::optional<PathImportChoice> path;
    std::vector<FolderBrowserChoice> lastShown;
    std::size_t pathsOffered = 0;
    // Keeps the previous choice the command hands in, so a test can check that a later run starts
    // from it.
    std::optional<FolderBrowserChoice> browseFolder(FolderBrowserKind, const FolderBrowserChoice& last) override {
        lastShown.push_back(last);
        return folder;
    }
    // Only the number of paths offered is kept; the other two arguments are ignored.
    std::optional<PathImportChoice> choosePath(const std::vector<GpsPath>& paths, int, bool) override {
        pathsOffered = paths.size();
        return path;
    }
};

// Reports the home service as present, so commands that depend on it can be enabled. Each link it
// is asked to open is recorded and reported as opened.
class HomeDesktop final : public DesktopPort {
public:
    std::vector<std::u16string> links;
    bool homeServicePresent() const override { return true; }
    bool openLink(std::u16string_view link) override {
        links.emplace_back(link);
        return true;
    }
};

// Turns each session event into a short line, so a whole sequence of events is checked with one
// vector comparison.
class EventLog final : public SessionEvents {
public:
    std::vector<std::string> lines;
    void documentRenewed() override { lines.push_back("renewed"); }
    void fileOperationEnded(FileOperation operation, const std::u16string& path, bool ok) override {
        // Indexed by the operation's integer value, so this relies on FileOperation listing open,
        // save, import and export in that order from zero.
        static const char* const names[] = {"open", "save", "import", "export"};
        // Only the file name is kept, not the temporary folder's path, so expected lines such as
        // "open ruta.itn ok" stay the same on every run.
        lines.push_back(std::string(names[static_cast<int>(operation)]) + ' ' +
                        std::filesystem::path(ToUtf8(path)).filename().string() + (ok ? " ok" : " failed"));
    }
    void recentListChanged() override { lines.push_back("recent"); }
};

class FileCommandRunsTest : public testing::Test {
protected:
    // The ports are attached before any command runs. RecentFile is turned on so that opens,
    // imports, saves and exports add to session.recentFiles and raise recentListChanged, which the
    // event sequences below expect.
    void SetUp() override {
        session.document.attachPorts({.ui = &ui});
        session.events = &events;
        session.document.options.set(Option::RecentFile, true);
        env.fileDialogs = &dialogs;
        env.folderBrowser = &folders;
        env.pathImport = &folders;
        env.desktop = &desktop;
    }
    // Queues one dialog answer: a file in the temporary folder and the filter entry chosen, which
    // is 1 unless given.
    void Answer(const std::string& name, int filterEntry = 1) { dialogs.answers.push_back({folder.file16(name), filterEntry}); }
    bool Enabled(CommandId command) {
        // The states are refreshed first, so the menu state read next reflects the session as it
        // is now.
        UpdateCommandStates(session, env.context(), &registry);
        return MenuItemState(command, session, env.context(), &registry).enabled;
    }

    TempFolder folder;
    CommandSession session;
    CommandRegistry registry;
    // Built from session, so it must stay declared after it, since members are constructed in
    // declaration order.
    CommandEnv env{session};
    test::ScriptedUi ui;
    ScriptedFileDialogs dialogs;
    ScriptedFolders folders;
    HomeDesktop desktop;
    EventLog events;
};

constexpr int CsvAnsiEntry = 4;  // the save filter's csv entries, one per encoding

TEST_F(FileCommandRunsTest, OpenImportSaveAsExportAndFolderConversionRunWithoutAWindow) {
    folder.write("ruta.itn", "100000|200000|Casa|2\r\n-370380|4041680|Madrid|0\r\n");
    folder.write("mas.csv", "4.89355,52.37187,Amsterdam,2\r\n");
    std::filesystem::create_directory(folder.path() / "lote");
    folder.write("lote/a.csv", "2.17340,41.38510,Barcelona,2\r\n");

    Answer("ruta.itn");
    EXPECT_EQ(registry.run(CommandId::Open, env), RunResult::Ran);
    EXPECT_EQ(test::Names(session.document.table), u"Casa,Madrid");
    // Open makes the chosen file the document's file and the only entry in the recent list.
    EXPECT_EQ(session.document.filePath(), folder.file16("ruta.itn"));
    EXPECT_EQ(session.recentFiles, RecentFiles{folder.file16("ruta.itn")});

    Answer("mas.csv");
    EXPECT_EQ(registry.run(CommandId::Import, env), RunResult::Ran);
    EXPECT_EQ(test::Names(session.document.table), u"Casa,Madrid,Amsterdam");
    // Import appends the rows and marks the document modified, but leaves its file as ruta.itn.
    EXPECT_TRUE(session.document.modified());

    Answer("copia.itn");
    EXPECT_EQ(registry.run(CommandId::SaveAs, env), RunResult::Ran);
    // Amsterdam, imported from CSV as 4.89355,52.37187, is written here as 489355|5237187: each
    // ITN line holds the coordinates multiplied by 100000 as integers.
    EXPECT_EQ(folder.read("copia.itn"),
              "100000|200000|Casa|2\r\n-370380|4041680|Madrid|0\r\n489355|5237187|Amsterdam|2\r\n");
    // A successful Save As clears the modified flag.
    EXPECT_FALSE(session.document.modified());
    // The dialog proposes the document's title in the folder of its file.
    EXPECT_EQ(dialogs.requests.back().operation, FileDialogOperation::SaveAs);
    EXPECT_EQ(dialogs.requests.back().proposedName, u"ruta");
    EXPECT_EQ(dialogs.requests.back().initialFolder, FromUtf8(folder.path().string()));

    // Only row 2, Amsterdam, is selected, so the export writes that row alone.
    test::SelectOnly(session.document.table, 2);
    Answer("uno.csv", CsvAnsiEntry);
    EXPECT_EQ(registry.run(CommandId::Export, env), RunResult::Ran);
    EXPECT_EQ(folder.read("uno.csv"), "4.89355,52.37187,Amsterdam,2\r\n");

    // The browser's answer is the lote folder, which holds a.csv.
    folders.folder = FolderBrowserChoice{FromUtf8(folder.file("lote")), true};
    EXPECT_EQ(registry.run(CommandId::ConvertFormats, env), RunResult::Ran);
    // The converted file sits beside its source, with the CSV coordinates scaled to integers as in
    // the ITN save above.
    EXPECT_EQ(folder.read("lote/a.itn"), "217340|4138510|Barcelona|2\r\n");
    EXPECT_EQ(ui.messages.back().text, "Convertidos 1 ficheros");
    // The browser starts from the last choice the next time.
    registry.run(CommandId::ConvertFormats, env);
    EXPECT_EQ(folders.lastShown.back().folder, FromUtf8(folder.file("lote")));

    // Each of the four file operations raises recentListChanged before its fileOperationEnded. The
    // folder conversions add no lines.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"recent", "open ruta.itn ok", "recent", "import mas.csv ok",
                                                      "recent", "save copia.itn ok", "recent", "export uno.csv ok"}));
    // The export ran last, so uno.csv heads the list: the newest entry comes first.
    EXPECT_EQ(session.recentFiles.front(), folder.file16("uno.csv"));
}

// What a headless session enables follows the commands' rules alone, window or not.
TEST_F(FileCommandRunsTest, FileCommandsAreEnabledByTheirRulesWithoutAWindow) {
    // With an empty document, the commands that need no document are enabled. ToInt puts the
    // failing command in the failure message.
    for (const CommandId command : {CommandId::New, CommandId::Open, CommandId::Import, CommandId::ImportRouteOrTrack,
                                    CommandId::ConvertFormats, CommandId::OpenFavorites})
        EXPECT_TRUE(Enabled(command)) << ToInt(command);
    EXPECT_FALSE(Enabled(CommandId::SaveAs));  // nothing to save yet
    EXPECT_FALSE(Enabled(CommandId::Export));  // nothing selected
    EXPECT_FALSE(Enabled(CommandId::AddFavorite));
    // OpenRecent0 stays disabled while the recent list is empty.
    EXPECT_FALSE(Enabled(CommandId::OpenRecent0));

    folder.write("ruta.itn", "100000|200000|Casa|2\r\n");
    // The recent list is filled directly, so OpenRecent0 opens ruta.itn without any dialog.
    session.recentFiles = {folder.file16("ruta.itn")};
    EXPECT_EQ(registry.run(CommandId::OpenRecent0, env), RunResult::Ran);
    test::SelectOnly(session.document.table, 0);
    for (const CommandId command : {CommandId::SaveAs, CommandId::Export, CommandId::AddFavorite, CommandId::OpenRecent0})
        EXPECT_TRUE(Enabled(command)) << ToInt(command);
    // The link handed to the desktop carries the name of the selected entry, Casa.
    EXPECT_EQ(registry.run(CommandId::AddFavorite, env), RunResult::Ran);
    ASSERT_EQ(desktop.links.size(), 1u);
    EXPECT_NE(desktop.links[0].find(u"Casa"), std::u16string::npos);
}

TEST_F(FileCommandRunsTest, FailuresAndCancelsAreToldOrLeaveEverythingAsItWas) {
    test::AddRows(session.document, {{u"Casa", u"1.00000", u"2.00000"}});
    // Cancelled dialogs: no event, the document as it was.
    EXPECT_EQ(registry.run(CommandId::Import, env), RunResult::Ran);
    EXPECT_EQ(registry.run(CommandId::ConvertFormats, env), RunResult::Ran);
    EXPECT_EQ(registry.run(CommandId::ImportRouteOrTrack, env), RunResult::Ran);
    EXPECT_TRUE(events.lines.empty());
    EXPECT_EQ(test::Names(session.document.table), u"Casa");

    // A file that cannot be read: its message, the failure told (a window then starts a new document).
    Answer("falta.itn");
    // falta.itn was never written, so reading it fails.
    registry.run(CommandId::Open, env);
    EXPECT_EQ(events.lines, std::vector<std::string>{"open falta.itn failed"});
    EXPECT_FALSE(ui.messages.empty());
    // A failed open adds nothing to the recent list.
    EXPECT_TRUE(session.recentFiles.empty());

    events.lines.clear();
    // New raises documentRenewed and empties the table, including the Casa row added above.
    EXPECT_EQ(registry.run(CommandId::New, env), RunResult::Ran);
    EXPECT_EQ(events.lines, std::vector<std::string>{"renewed"});
    EXPECT_EQ(session.document.table.rowCount(), 0);
}

TEST_F(FileCommandRunsTest, ImportRouteOrTrackAppendsTheChosenPath) {
    folder.write("viaje.gpx",
                 "<?xml version=\"1.0\"?><gpx version=\"1.1\"><rte><name>Ida</name>"
                 "<rtept lat=\"40.4168\" lon=\"-3.7038\"><name>Madrid</name></rtept>"
                 "<rtept lat=\"41.3851\" lon=\"2.1734\"><name>Barcelona</name></rtept></rte></gpx>");
    Answer("viaje.gpx");
    // Sets the fixed answer of the route-or-track choice.
    folders.path = PathImportChoice{0, 0};
    EXPECT_EQ(registry.run(CommandId::ImportRouteOrTrack, env), RunResult::Ran);
    // The file holds one route, so one path is offered.
    EXPECT_EQ(folders.pathsOffered, 1u);
    EXPECT_EQ(dialogs.requests.back().operation, FileDialogOperation::Import);
    // The route points become rows in file order, each named after its point.
    EXPECT_EQ(test::Names(session.document.table), u"Madrid,Barcelona");
    EXPECT_EQ(events.lines, std::vector<std::string>{"import viaje.gpx ok"});  // a file of paths joins no recent list
}

// Open proposes no name and starts in the folder last used, else the home folder; Save As proposes
// the title in the folder of the document's file.
TEST_F(FileCommandRunsTest, FileDialogsStartWhereTheUserWas) {
    std::filesystem::create_directory(folder.path() / "viajes");
    folder.write("viajes/ruta.itn", "100000|200000|Casa|2\r\n");
    // No answer is queued, so this Open is cancelled, but its request is still recorded.
    registry.run(CommandId::Open, env);  // cancelled
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].proposedName, u"");
    // With no folder used yet, Open starts in the home folder. The test reads the same environment
    // variable, so it needs HOME to be set.
    EXPECT_EQ(dialogs.requests[0].initialFolder, FromUtf8(std::getenv("HOME")));

    Answer("viajes/ruta.itn");
    registry.run(CommandId::Open, env);
    registry.run(CommandId::New, env);
    // This Open is cancelled, since the queue is empty. It still starts in viajes after New, so
    // the last folder used outlives the document.
    registry.run(CommandId::Open, env);
    EXPECT_EQ(dialogs.requests.back().proposedName, u"");
    EXPECT_EQ(dialogs.requests.back().initialFolder, folder.file16("viajes"));
    registry.run(CommandId::SaveAs, env);
    // After New the document has no file, yet Save As starts in viajes, the folder last used, and
    // proposes the untitled title.
    EXPECT_EQ(dialogs.requests.back().proposedName, u"Sin titulo");
    EXPECT_EQ(dialogs.requests.back().initialFolder, folder.file16("viajes"));
}

}  // namespace
}  // namespace wayloom

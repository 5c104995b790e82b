// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery note names the document a copy belongs to whatever its file is called, and a note
// that does not name one soundly never leads a save to another file.
#include "app/recovery_note.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/auto_save.h"
#include "recovery_test_support.h"

namespace wayloom {
namespace {

using test::Edit;
using test::FileEndingWith;
using test::Offer;
using test::OfferAndOpen;
using test::Rows;
using test::Save;
using test::ScriptedUi;
using test::TempFolder;
using Lines = std::vector<std::string>;

const std::string Itn = "-370380|4041680|Madrid|2\r\n";

// Names that a note of one field per line would split or that are simply long: the copy comes back
// as that very file, and Save names it before writing it and writes nothing else.
TEST(RecoveryNote, NamesWithLineBreaksTabsAndLengthComeBackAsTheirOwnFile) {
    const std::string longFolder = std::string(60, 'c') + "/";
    const struct {
        std::string folder;
        std::string name;
    } cases[] = {
        {"", "ruta\n.bashrc.itn"},
        {"", "salida\r\nllegada.itn"},
        {"", "con\ttabulador\\y barra.itn"},
        {longFolder, std::string(120, 'a') + "ñ" + std::string(120, 'b') + ".itn"},  // a path of over 300
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder files, state;
        if (!c.folder.empty()) std::filesystem::create_directory(files.file(c.folder));
        const std::string relative = c.folder + c.name;
        files.write(relative, Itn);
        const std::u16string path = files.file16(relative);
        Lines edited;
        std::u16string title;
        {
            Session session;
            ScriptedUi ui;
            RecoveryStore store(state.path());
            ASSERT_TRUE(RunFileOperation(session.document, ui, {FileOperation::Open, path, FileKind::Itn}));
            Edit(session);
            edited = Rows(session.document);
            title = session.document.fileTitle();
            ASSERT_TRUE(store.save(session.document));
        }  // a crash

        Session next;
        ScriptedUi ui;
        ASSERT_TRUE(OfferAndOpen(state, next, ui));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, Offer(files.file(relative)));
        ASSERT_EQ(next.document.filePath(), path);  // nothing below may save elsewhere
        EXPECT_EQ(next.document.fileTitle(), title);
        EXPECT_EQ(Rows(next.document), edited);
        // Until the user says so, the automatic save keeps to the recovery copy.
        EXPECT_EQ(ChooseAutoSaveTarget(next), AutoSaveTarget::RecoveryCopy);

        // Save names the file; No (the default) writes nothing, Sí writes that file and no other.
        EXPECT_FALSE(Save(next, ui));
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[1].text, test::RecoveredSaveQuestion(files.file(relative)));
        EXPECT_EQ(ui.messages[1].buttons, MessageButtons::YesNo);
        EXPECT_EQ(files.read(relative), Itn);
        ui.messageAnswers = {MessageAnswer::Yes};
        ASSERT_TRUE(Save(next, ui));
        EXPECT_NE(files.read(relative).find("adido"), std::string::npos);
        const std::string top = c.folder.empty() ? c.name : c.folder.substr(0, c.folder.size() - 1);
        EXPECT_EQ(files.names(), std::vector<std::string>{top});
        // Saved once, the file is the user's: the next save and the automatic save ask nothing.
        Edit(next);
        EXPECT_EQ(ChooseAutoSaveTarget(next), AutoSaveTarget::File);
        ASSERT_TRUE(Save(next, ui));
        EXPECT_EQ(ui.messages.size(), 3u);
    }
}

// A note that does not soundly name its file (a path that is not absolute, or whose file is not the
// one its title names, an escape that means nothing) is refused: the copy is offered as an untitled
// itinerary, so nothing is lost and no save goes anywhere unasked. Older notes (four plain lines)
// are still read when sound.
TEST(RecoveryNote, NotesThatDoNotSoundlyNameTheirFileLeaveTheCopyUntitled) {
    const std::string itn = std::to_string(static_cast<int>(FileKind::Itn.format)) + " 0";
    const std::string gpx = std::to_string(static_cast<int>(FileKind::Gpx.format)) + " 0";
    const std::string header = "Wayloom recovery note 2\nkind " + itn + "\nunkept 0\n";
    const struct {
        std::string note;
        std::string path;  // empty: refused
        std::string title;
        FileKind kind = FileKind::Itn;
    } cases[] = {
        {header + "title viaje\npath viaje.itn\n", "", ""},
        {header + "title viaje\npath /home/ana/.bashrc\n", "", ""},
        {header + "title viaje\npath /home/ana/viaje.itn\n", "/home/ana/viaje.itn", "viaje"},
        {header + "title a\\qb\npath /home/ana/a\\qb.itn\n", "", ""},
        {header + "title a\\x00b\npath /home/ana/a\\x00b.itn\n", "", ""},
        {header + "title viaje\npath /home/ana/viaje.itn\nextra 1\n", "", ""},
        {header + "title viaje\npath /home/ana/viaje.itn", "", ""},
        // The older form, as a name with a line break wrote it, and as it is sound.
        {itn + "\n0\nruta\n.bashrc\n/home/ana/ruta\n.bashrc.itn\n", "", ""},
        {itn + "\n0\nviaje\nviaje.itn\n", "", ""},
        {itn + "\n0\nviaje\n/home/ana/.bashrc\n", "", ""},
        {gpx + "\n1\nviaje\n/home/ana/viaje.gpx\n", "/home/ana/viaje.gpx", "viaje", FileKind::Gpx},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        TempFolder state;
        Session crashed;
        test::AddRow(crashed.document, {u"Casa", u"1.00000", u"2.00000"});
        crashed.document.takeFile(u"/home/ana/otro.itn", u"otro", FileKind::Itn);
        ASSERT_TRUE(RecoveryStore(state.path()).save(crashed.document));
        std::ofstream(FileEndingWith(state, ".note"), std::ios::binary | std::ios::trunc) << c.note;

        Session next;
        ScriptedUi ui;
        ASSERT_TRUE(OfferAndOpen(state, next, ui));
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, Offer(c.path.empty() ? "Sin titulo" : c.path));
        EXPECT_EQ(Rows(next.document), Rows(crashed.document));
        EXPECT_EQ(ToUtf8(next.document.filePath()), c.path);
        EXPECT_EQ(ToUtf8(next.document.fileTitle()), c.path.empty() ? "Sin titulo" : c.title);
        EXPECT_EQ(next.document.fileKind(), c.kind);
        EXPECT_EQ(next.document.modified(), 1);
    }
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// SplitIntoLegs and SaveToDevice run through the registry without a window: the folder browser and
// the choice of a device are scripted ports, the devices are volumes made in a scratch folder that a
// mount table of the test's own names.
#include "commands/device_command_runs.h"

#include <gtest/gtest.h>

#include "commands/command_registry.h"
#include "commands/command_states.h"
#include "support/rows.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::TempFolder;

// Serves as both the folder browser and the device chooser. An empty optional answers Cancel, and
// every call is recorded.
class ScriptedChoices final : public FolderBrowserPort, public DevicePort {
public:
    std::optional<FolderBrowserChoice> folder;  // the browser's OK, else Cancel
    std::optional<std::size_t> device;          // the device chosen, else Cancel
    std::vector<FolderBrowserKind> browsed;
    std::vector<std::size_t> devicesOffered;
    std::optional<FolderBrowserChoice> browseFolder(FolderBrowserKind kind, const FolderBrowserChoice&) override {
        browsed.push_back(kind);
        return folder;
    }
    std::optional<std::size_t> chooseDevice(const std::vector<TomTomDevice>& devices) override {
        devicesOffered.push_back(devices.size());
        return device;
    }
};

// Writes one line per finished file operation: "export" or "other", the path's last name, then ok
// or failed.
class EventLog final : public SessionEvents {
public:
    std::vector<std::string> lines;
    void fileOperationEnded(FileOperation operation, const std::u16string& path, bool ok) override {
        lines.push_back((operation == FileOperation::Export ? "export " : "other ") +
                        std::filesystem::path(ToUtf8(path)).filename().string() + (ok ? " ok" : " failed"));
    }
};

class DeviceCommandRunsTest : public testing::Test {
protected:
    // The mount table is read from the scratch "mountinfo" file, and its mount points are found
    // under the scratch folder, as the files written under folder/media show. At first it holds
    // only the root mount.
    void SetUp() override {
        session.document.attachPorts({.ui = &ui});
        session.events = &events;
        session.mountTable = {folder.path() / "mountinfo", folder.path()};
        folder.write("mountinfo", "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
        env.folderBrowser = &choices;
        env.devices = &choices;
    }
    bool Enabled(CommandId command) {
        // The registry is passed in because these commands' states come from it.
        UpdateCommandStates(session, env.context(), &registry);
        return MenuItemState(command, session, env.context(), &registry).enabled;
    }
    void Fill(int count) {
        // Appends rows named E0, E1, and so on after the existing ones, each at 1.00000 and
        // 2.00000.
        for (int i = 0; i < count; ++i) test::AddRow(session.document, {u"E" + NumberText(i), u"1.00000", u"2.00000"});
    }
    // A removable volume at /media/ana/NAME holding `made` (a folder, or a file with a dot).
    std::filesystem::path Plug(const std::string& name, const std::string& made) {
        const std::filesystem::path volume = folder.path() / "media/ana" / name;
        std::filesystem::create_directories(volume);
        if (made.find('.') != std::string::npos) folder.write("media/ana/" + name + "/" + made, "x");
        else std::filesystem::create_directory(volume / made);
        // Every plug adds one vfat mount to `mounts`, and the whole table is rewritten, root line
        // first, so the mounts plugged earlier stay.
        mounts += "30 20 8:17 / /media/ana/" + name + " rw - vfat /dev/sdb1 rw\n";
        folder.write("mountinfo", "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n" + mounts);
        return volume;
    }

    TempFolder folder;
    std::string mounts;
    CommandSession session;
    CommandRegistry registry;
    CommandEnv env{session};
    test::ScriptedUi ui;
    ScriptedChoices choices;
    EventLog events;
};

TEST_F(DeviceCommandRunsTest, SplitWritesTheLegsIntoTheChosenFolder) {
    // An empty table has nothing to split.
    EXPECT_FALSE(Enabled(CommandId::SplitIntoLegs));  // nothing to split
    Fill(130);
    session.document.takeFile(u"/x/Vuelta.itn", u"Vuelta", FileKind::Itn);
    EXPECT_TRUE(Enabled(CommandId::SplitIntoLegs));
    // Cancelled: nothing written, nothing told.
    EXPECT_EQ(registry.run(CommandId::SplitIntoLegs, env), RunResult::Ran);
    EXPECT_TRUE(events.lines.empty());

    std::filesystem::create_directory(folder.path() / "legs");
    choices.folder = FolderBrowserChoice{folder.file16("legs")};
    EXPECT_EQ(registry.run(CommandId::SplitIntoLegs, env), RunResult::Ran);
    EXPECT_EQ(choices.browsed.back(), FolderBrowserKind::Legs);
    EXPECT_EQ(session.legsChoice.folder, folder.file16("legs"));  // the browser starts there next time
    // 130 rows in legs of at most 48 give 48, 48 and 34, so files -01 to -03 exist and -04 does
    // not; the names come from the document's title.
    EXPECT_TRUE(folder.exists("legs/Vuelta-01.itn") && folder.exists("legs/Vuelta-03.itn"));
    EXPECT_FALSE(folder.exists("legs/Vuelta-04.itn"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Se han escrito 3 itinerarios de 48 entradas como máximo en la carpeta\n\n" +
                                       folder.file("legs"));
    // The event names the folder, not a leg file.
    EXPECT_EQ(events.lines, std::vector<std::string>{"export legs ok"});
    EXPECT_EQ(session.document.filePath(), u"/x/Vuelta.itn");  // the document keeps its file

    // Cancelled at the question about an existing file: told as a failure, nothing written.
    ui.messages.clear();
    events.lines.clear();
    // The leg files now exist, so the first one brings the question. Cancel stops the run with a
    // failed event and no message.
    ui.sameFileAnswers = {SameFileAnswer::Cancel};
    EXPECT_EQ(registry.run(CommandId::SplitIntoLegs, env), RunResult::Ran);
    EXPECT_EQ(ui.sameFileQuestions, std::vector<std::string>{"Vuelta-01.itn"});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(events.lines, std::vector<std::string>{"export legs failed"});
}

TEST_F(DeviceCommandRunsTest, SaveToDeviceIsEnabledOnlyWhileADeviceIsMounted) {
    Fill(3);
    EXPECT_FALSE(Enabled(CommandId::SaveToDevice));
    // A removable volume without an itn folder or device file is not taken for a device.
    Plug("STICK", "fotos");  // a removable volume, but no device
    EXPECT_FALSE(Enabled(CommandId::SaveToDevice));
    Plug("GO", "itn");
    EXPECT_TRUE(Enabled(CommandId::SaveToDevice));
    session.document.table.clear();
    EXPECT_FALSE(Enabled(CommandId::SaveToDevice));  // nothing to save
}

TEST_F(DeviceCommandRunsTest, SaveToDeviceWritesTheWholeItineraryIntoItsItnFolder) {
    const std::filesystem::path go = Plug("GO", "ITN");
    Fill(3);
    // Only row 1 is selected, yet every row is written.
    test::SelectOnly(session.document.table, 1);  // not an export of the selection
    session.document.takeFile(u"/x/Ruta.itn", u"Ruta", FileKind::Itn);
    EXPECT_EQ(registry.run(CommandId::SaveToDevice, env), RunResult::Ran);
    // Each row becomes one CRLF line. The expected text shows 1.00000 written as 100000.
    EXPECT_EQ(folder.read("media/ana/GO/ITN/Ruta.itn"),
              "100000|200000|E0|2\r\n100000|200000|E1|2\r\n100000|200000|E2|2\r\n");
    EXPECT_EQ(events.lines, std::vector<std::string>{"export Ruta.itn ok"});
    EXPECT_EQ(ui.notes, std::vector<std::string>{"Guardado en el dispositivo: " + (go / "ITN/Ruta.itn").string()});
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(session.document.filePath(), u"/x/Ruta.itn");

    // Replacing the file asks; No writes nothing.
    Fill(1);
    ui.messageAnswers = {MessageAnswer::No};
    EXPECT_EQ(registry.run(CommandId::SaveToDevice, env), RunResult::Ran);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "El archivo ya existe en el dispositivo:\n\n" + (go / "ITN/Ruta.itn").string() +
                                       "\n\n¿Desea reemplazarlo?");
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(events.lines.back(), "export Ruta.itn failed");
    ui.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(registry.run(CommandId::SaveToDevice, env), RunResult::Ran);
    EXPECT_EQ(events.lines.back(), "export Ruta.itn ok");
    // The rewritten file ends with E2 and then the E0 row just added.
    EXPECT_TRUE(folder.read("media/ana/GO/ITN/Ruta.itn").ends_with("|E2|2\r\n100000|200000|E0|2\r\n"));

    // Above the device's limit, the limit question (Cancel: nothing written).
    Fill(48);
    ui.messages.clear();
    ui.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Cancel};
    EXPECT_EQ(registry.run(CommandId::SaveToDevice, env), RunResult::Ran);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(ui.messages[1].text.starts_with("Sólo el primer 48 ITNs")) << ui.messages[1].text;
    EXPECT_EQ(events.lines.back(), "export Ruta.itn failed");
}

TEST_F(DeviceCommandRunsTest, WithSeveralDevicesTheUserChooses) {
    Plug("GO", "itn");
    // The file alone marks NUEVO as a device; its itn folder is made only when something is saved
    // there.
    const std::filesystem::path fresh = Plug("NUEVO", "ttgo.bif");  // no itn folder yet: it is made
    Fill(2);
    // With two devices the chooser is offered both, and its default Cancel writes nothing.
    EXPECT_EQ(registry.run(CommandId::SaveToDevice, env), RunResult::Ran);  // cancelled
    EXPECT_EQ(choices.devicesOffered, std::vector<std::size_t>{2});
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(fresh / "itn"));

    // Index 1 lands on NUEVO, the second volume in the mount table.
    choices.device = 1;
    EXPECT_EQ(registry.run(CommandId::SaveToDevice, env), RunResult::Ran);
    EXPECT_TRUE(folder.exists("media/ana/NUEVO/itn/Itinerario.itn"));  // the untitled itinerary's name
    EXPECT_FALSE(folder.exists("media/ana/GO/itn/Itinerario.itn"));
    EXPECT_EQ(events.lines, std::vector<std::string>{"export Itinerario.itn ok"});
}

}  // namespace
}  // namespace wayloom

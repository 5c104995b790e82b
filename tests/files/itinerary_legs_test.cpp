// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/itinerary_legs.h"

#include <gtest/gtest.h>

#include "files/table_test_support.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::TempFolder;

TEST(ItineraryLegs, LegsOfAtMostTheLimitEachBeginningWhereTheLastEnded) {
    struct Case {
        std::size_t entries;
        int limit;
        std::vector<Leg> legs;
    };
    const Case cases[] = {
        {0, 48, {}},
        {1, 48, {{0, 1}}},
        {48, 48, {{0, 48}}},
        {49, 48, {{0, 48}, {47, 49}}},
        {130, 48, {{0, 48}, {47, 95}, {94, 130}}},
        {256, 48, {{0, 48}, {47, 95}, {94, 142}, {141, 189}, {188, 236}, {235, 256}}},
        {1, 100, {{0, 1}}},
        {48, 100, {{0, 48}}},
        {49, 100, {{0, 49}}},
        {130, 100, {{0, 100}, {99, 130}}},
        {256, 100, {{0, 100}, {99, 199}, {198, 256}}},
        {1, 255, {{0, 1}}},
        {130, 255, {{0, 130}}},
        {255, 255, {{0, 255}}},
        {256, 255, {{0, 255}, {254, 256}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitIntoLegs(c.entries, c.limit), c.legs) << c.entries << " at " << c.limit;
}

TEST(ItineraryLegs, NamesSortInOrderAndTheUntitledItineraryHasOne) {
    EXPECT_EQ(LegFileName(u"Ruta", 1, 3), u"Ruta-01.itn");
    EXPECT_EQ(LegFileName(u"Ruta", 12, 12), u"Ruta-12.itn");
    EXPECT_EQ(LegFileName(u"Ruta", 7, 120), u"Ruta-007.itn");
    Document document;
    EXPECT_EQ(LegStem(document), u"Itinerario");
    document.takeFile(u"/x/Vuelta.itn", u"Vuelta", FileKind::Itn);
    EXPECT_EQ(LegStem(document), u"Vuelta");
}

class WriteLegsTest : public testing::Test {
protected:
    // `count` entries E0, E1 ... with marks cycling through 0..3.
    void Fill(int count) {
        for (int i = 0; i < count; ++i)
            AddRow(document, u"E" + NumberText(i), u"1.00000", NumberText(i % 89 + 1) + u".00000", i % 4);
    }
    LegsResult Write(std::optional<SameFileAnswer> existing = std::nullopt) {
        return WriteLegs(document, ui, {folder.file16(""), u"ruta", existing});
    }
    std::vector<std::string> Lines(const std::string& name) const {
        std::vector<std::string> lines;
        const std::string text = folder.read(name);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }

    TempFolder folder;
    Document document;
    test::ScriptedUi ui;
};

TEST_F(WriteLegsTest, FilesOverlapAndEndAtDestinations) {
    struct Case {
        int entries;
        int limit;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {1, 48, {"ruta-01.itn"}},
        {48, 48, {"ruta-01.itn"}},
        {49, 48, {"ruta-01.itn", "ruta-02.itn"}},
        {130, 48, {"ruta-01.itn", "ruta-02.itn", "ruta-03.itn"}},
        {256, 48, {"ruta-01.itn", "ruta-02.itn", "ruta-03.itn", "ruta-04.itn", "ruta-05.itn", "ruta-06.itn"}},
        {130, 100, {"ruta-01.itn", "ruta-02.itn"}},
        {256, 255, {"ruta-01.itn", "ruta-02.itn"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directory(folder.path());
        document.table.clear();
        document.options.deviceLimit = c.limit;
        Fill(c.entries);
        const LegsResult result = Write();
        EXPECT_EQ(result.written, static_cast<int>(c.files.size())) << c.entries << " at " << c.limit;
        ASSERT_EQ(folder.names(), c.files) << c.entries << " at " << c.limit;
        int next = 0;  // the entry each leg begins with
        for (const std::string& name : c.files) {
            const std::vector<std::string> lines = Lines(name);
            ASSERT_FALSE(lines.empty());
            EXPECT_LE(lines.size(), static_cast<std::size_t>(c.limit)) << name;
            // The first line is the entry the previous leg ended with, with its own mark (unless it is
            // the leg's only entry).
            const int firstMark = lines.size() == 1 ? next % 4 | DestinationBit : next % 4;
            const auto line = [](int entry, int mark) {
                return "100000|" + std::to_string((entry % 89 + 1) * 100000) + "|E" + std::to_string(entry) + "|" +
                       std::to_string(mark);
            };
            EXPECT_EQ(lines.front(), line(next, firstMark)) << name;
            // The last one is a destination, keeping its visited mark.
            const int last = next + static_cast<int>(lines.size()) - 1;
            EXPECT_EQ(lines.back(), line(last, last % 4 | DestinationBit)) << name;
            next = last;
        }
        EXPECT_EQ(next, c.entries - 1);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WriteLegsTest, TheAutomaticBaseEntryIsNoPartOfAnyLeg) {
    AddRow(document, u"Casa", u"1.00000", u"1.00000");
    document.setBaseRowInserted(true);
    Fill(48);
    EXPECT_EQ(Write().written, 1);
    EXPECT_EQ(Lines("ruta-01.itn").front(), "100000|100000|E0|0");
}

TEST_F(WriteLegsTest, ExistingFilesAreAskedForBeforeAnythingIsWritten) {
    Fill(130);
    folder.write("ruta-01.itn", "old one");
    folder.write("ruta-03.itn", "old three");
    // Cancel at the second question: nothing written, not even the first leg that was to be replaced.
    ui.sameFileAnswers = {SameFileAnswer::Yes, SameFileAnswer::Cancel};
    LegsResult result = Write();
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(ui.sameFileQuestions, (std::vector<std::string>{"ruta-01.itn", "ruta-03.itn"}));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"ruta-01.itn", "ruta-03.itn"}));
    EXPECT_EQ(folder.read("ruta-01.itn"), "old one");

    // "No" keeps that file and writes the others.
    ui.sameFileQuestions.clear();
    ui.sameFileAnswers = {SameFileAnswer::No, SameFileAnswer::Yes};
    result = Write();
    EXPECT_EQ(result.written, 2);
    EXPECT_EQ(folder.read("ruta-01.itn"), "old one");
    EXPECT_NE(folder.read("ruta-03.itn"), "old three");
    EXPECT_TRUE(folder.exists("ruta-02.itn"));

    // "Sí a Todo" at the first: no further question; an answer given in advance asks nothing.
    ui.sameFileQuestions.clear();
    ui.sameFileAnswers = {SameFileAnswer::YesToAll};
    EXPECT_EQ(Write().written, 3);
    EXPECT_EQ(ui.sameFileQuestions, std::vector<std::string>{"ruta-01.itn"});
    ui.sameFileQuestions.clear();
    EXPECT_EQ(Write(SameFileAnswer::YesToAll).written, 3);
    EXPECT_EQ(Write(SameFileAnswer::NoToAll).written, 0);
    EXPECT_TRUE(ui.sameFileQuestions.empty());
}

TEST_F(WriteLegsTest, AFolderThatCannotTakeTheFilesStopsWithTheMessage) {
    Fill(49);
    const LegsResult result = WriteLegs(document, ui, {folder.file16("missing"), u"ruta", std::nullopt});
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.written, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No se puede guardar el archivo\n\n" + folder.file("missing/ruta-01.itn"));
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_io.h"
#include "formats/file_formats.h"
#include "formats/format_dispatch.h"

#include <gtest/gtest.h>

#include "format_test_support.h"
#include "base/text_codec.h"
#include "model/coordinate_text.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::ScriptedUi;

struct DuplicateCase {
    const char* title;
    std::vector<DuplicateAnswer> answers;
    int questions;
    std::vector<std::string> names;
    int dropped;
};

// Reads Casa, Casa, Casa, Otra, Otra with "Check Name" on, answering the dialog from the script.
TEST(DuplicateNameCheck, FollowsTheDialogsAnswers) {
    using A = DuplicateAnswer;
    const DuplicateCase cases[] = {
        {"drop all", {A::DropAll}, 1, {"Casa", "Otra"}, 3},
        {"drop each", {A::Drop, A::Drop, A::Drop}, 3, {"Casa", "Otra"}, 3},
        {"keep, then keep all", {A::Keep, A::KeepAll}, 2, {"Casa", "Casa", "Casa", "Otra", "Otra"}, 0},
        {"keep, drop, keep", {A::Keep, A::Drop, A::Keep}, 3, {"Casa", "Casa", "Otra", "Otra"}, 1},
        {"closing the dialog keeps all", {}, 1, {"Casa", "Casa", "Casa", "Otra", "Otra"}, 0},
        {"drop all after a keep", {A::Keep, A::DropAll}, 2, {"Casa", "Casa", "Otra"}, 2},
    };
    for (const DuplicateCase& c : cases) {
        HeldEntries list;
        ScriptedUi ui;
        ui.duplicateAnswers.assign(c.answers.begin(), c.answers.end());
        ProgressReporter progress;
        ReadContext context(list, ui, progress);
        context.checkName = true;
        const GuardedBytes bytes("1|1|Casa|2\r\n1|1|Casa|2\r\n1|1|Casa|2\r\n1|1|Otra|2\r\n1|1|Otra|2\r\n", FileKind::Itn);
        ASSERT_EQ(ReadByKind(context, bytes.data()), std::nullopt);
        std::vector<std::string> names;
        for (const ListedEntry& entry : list.entries) names.push_back(ToUtf8(entry.name));
        EXPECT_EQ(names, c.names) << c.title;
        EXPECT_EQ(static_cast<int>(ui.duplicateQuestions.size()), c.questions) << c.title;
        EXPECT_EQ(context.duplicates.dropped, c.dropped) << c.title;
    }
}

TEST(DuplicateNameCheck, NotAskedWithTheOptionOff) {
    HeldEntries list;
    ScriptedUi ui;
    ASSERT_EQ(test::ReadInto(list, FileKind::Csv, "1,1,A\n1,1,A\n", false, &ui), std::nullopt);
    EXPECT_TRUE(ui.duplicateQuestions.empty());
    EXPECT_EQ(list.entries.size(), 2u);
}

TEST(FileIo, ReadGuards) {
    using namespace std::string_view_literals;
    EXPECT_EQ(ReadGuard(FileKind::Itn), "\0\r\n||||\r\n\0"sv);
    EXPECT_EQ(ReadGuard(FileKind::Kml), "\0\0"sv);
    EXPECT_EQ(ReadGuard(FileKind::Gpx), "\0\0"sv);
    EXPECT_EQ(ReadGuard(FileKind::Poi), "\n\0"sv);
    EXPECT_EQ(ReadGuard(FileKind::Txt), "\r\0"sv);
    EXPECT_EQ(ReadGuard(FileKind::Gpi), ""sv);
    EXPECT_EQ(ReadGuard(FileKind::Favorites), ""sv);
    const GuardedBytes bytes("ab", FileKind::Txt);
    EXPECT_EQ(bytes.data(), "ab");
    EXPECT_EQ(bytes.data().data()[2], '\r');
}

// A disk with room for `room` bytes: a write that does not fit is refused whole.
class SmallDisk final : public ByteSink {
public:
    explicit SmallDisk(std::size_t room) : room_(room) {}
    bool write(std::string_view bytes) override {
        if (kept.size() + bytes.size() > room_) return false;
        kept += bytes;
        return true;
    }
    std::string kept;

private:
    std::size_t room_;
};

// Coordinates are stored in the display form of the moment; every writer writes them as plain
// decimals (ITN as its scaled integers), in each display form and each encoding.
TEST(Writers, WritePlainDecimalsWhateverTheDisplayForm) {
    std::vector<FileKind> kinds;  // every kind that has a writer
    for (const FileFormatRow& row : FileFormatRows())
        if (row.write)
            for (const TextEncoding encoding : EncodingsOf(row)) kinds.push_back({row.format, encoding});
    ASSERT_GE(kinds.size(), 16u);
    for (const bool dms : {false, true}) {
        for (const bool compass : {false, true}) {
            const CoordinateDisplay display{dms, compass};
            HeldEntries list(display);
            AddRow(list, u"Madrid", FormatCoordinate(CoordinateKind::Lng, -3.7038, display),
                   FormatCoordinate(CoordinateKind::Lat, 40.4168, display));
            for (const FileKind kind : kinds) {
                SCOPED_TRACE(std::to_string(static_cast<int>(kind.format)) + (dms ? " dms" : "") + (compass ? " compass" : ""));
                const std::string written = test::WriteOut(list, kind);
                const bool wide = kind.encoding == TextEncoding::Unicode;
                const std::u16string text = wide ? DecodeUtf16Le(written) : FromUtf8(written);
                if (kind == FileKind::Itn) {
                    EXPECT_EQ(written, "-370380|4041680|Madrid|2\r\n");
                } else {
                    EXPECT_NE(text.find(u"-3.70380"), std::u16string::npos) << written;
                    EXPECT_NE(text.find(u"40.41680"), std::u16string::npos) << written;
                    EXPECT_EQ(text.find(u'\u00B0'), std::u16string::npos) << written;
                }
            }
        }
    }
}

// Every writer stops at a refused write with the disk message, wherever the write falls: the
// encoding mark, a full buffer passed on mid-way, or the last lines; what was written stays.
TEST(Writers, AFailedWriteGivesTheDiskMessage) {
    HeldEntries latin;
    AddRow(latin, u"A", u"2.00000", u"2.00000");
    HeldEntries wide;
    AddRow(wide, u"\u5317\u4EAC", u"116.39723", u"39.90750");
    HeldEntries large;  // more than one buffer's worth of ITN lines (1 MiB), 1080000 bytes in all
    large.entries.assign(4000, {std::u16string(250, u'x'), u"-3.70380", u"40.41680"});
    const std::string line = "-370380|4041680|" + std::string(250, 'x') + "|2\r\n";
    const struct {
        const char* title;
        const HeldEntries& entries;
        FileKind kind;
        std::size_t room;
        std::string kept;
    } cases[] = {
        {"gpx", latin, FileKind::Gpx, 0, ""},
        {"kml", latin, FileKind::Kml, 0, ""},
        {"itn lines", latin, FileKind::Itn, 0, ""},
        {"itn mark", wide, FileKind::Itn, 0, ""},
        {"itn lines after the mark", wide, FileKind::Itn, 3, "\xEF\xBB\xBF"},
        {"csv lines", latin, FileKind{FileFormat::Csv, TextEncoding::Ansi}, 0, ""},
        {"csv mark", latin, FileKind{FileFormat::Csv, TextEncoding::Utf8}, 0, ""},
        {"asc lines after the mark", latin, FileKind{FileFormat::Asc, TextEncoding::Utf8}, 3, "\xEF\xBB\xBF"},
        {"txt lines after the mark", wide, FileKind{FileFormat::Txt, TextEncoding::Unicode}, 2, "\xFF\xFE"},
        {"itn buffer mid-way", large, FileKind::Itn, 512 * 1024, ""},
    };
    for (const auto& c : cases) {
        SmallDisk disk(c.room);
        ProgressReporter progress;
        HeldEntries rows = c.entries;  // a list gives its entries once: each write takes a copy
        WriteContext context(rows, disk, progress);
        context.fileName = u"ruta";
        EXPECT_EQ(WriteByKind(context, c.kind), (FileMessage{TextId::DiskWriteDenied, u"ruta"})) << c.title;
        EXPECT_EQ(disk.kept, c.kept) << c.title;
    }
    // A later buffer refused: the lines passed on before it stay, whole.
    SmallDisk disk((1 << 20) + 10000);
    ProgressReporter progress;
    WriteContext context(large, disk, progress);
    EXPECT_EQ(WriteByKind(context, FileKind::Itn), (FileMessage{TextId::DiskWriteDenied, u""}));
    ASSERT_GE(disk.kept.size(), std::size_t{1} << 20);
    EXPECT_EQ(disk.kept.substr(0, line.size()), line);
    EXPECT_EQ(disk.kept.size() % line.size(), 0u);
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory while a file is read or written: every allocation of an operation is made to
// fail in turn (failing_allocator.h), and each time the operation must end with the memory message,
// leave the file on disk as it was and leak nothing (AddressSanitizer looks at the end), never crash.
// Also: a very long line costs no memory beyond what the reader keeps of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/options.h"
#include "format_test_support.h"
#include "formats/entry_list.h"
#include "formats/failing_allocator.h"
#include "files/file_operation.h"
#include "files/folder_conversion.h"
#include "formats/stream_conversion.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::AllocationFailed;
using test::FailAllocation;
using test::ScriptedUi;
using test::TempFolder;
using Lines = std::vector<std::string>;

// Calls attempt(k) for k = 1, 2, ...; each attempt arms FailAllocation(k) around the operation it
// tries, disarms it and checks what the operation left. The sweep ends at the first attempt in which
// no allocation failed, so that every allocation of the operation has failed once. Returns how many
// attempts saw a failure.
template <typename Attempt>
std::uint64_t FailEveryAllocation(Attempt attempt) {
    for (std::uint64_t k = 1;; ++k)
        if (!attempt(k)) return k - 1;
}

std::string MemoryMessage(const std::string& file) {
    return ToUtf8(FormatText(TextId::FileNoMemory, {FromUtf8(file)}));
}

struct FileCase {
    const char* name;
    FileKind kind;
    std::string bytes;
};

const FileCase Files[] = {
    {"r.itn", FileKind::Itn, "100000|200000|A|2\r\n300000|400000|B|0\r\n"},
    {"r.csv", FileKind::Csv, "1,2,A\r\n3,4,\"B, b\",1\r\n"},
    {"r.gpx", FileKind::Gpx,
     "<gpx><wpt lat=\"2\" lon=\"1\"><name>A</name></wpt><wpt lat=\"4\" lon=\"3\"><name>B &amp; b</name></wpt></gpx>"},
    {"r.kml", FileKind::Kml,
     "<kml><Placemark><name>A</name><Point><coordinates>1,2</coordinates></Point></Placemark></kml>"},
};

TEST(OutOfMemory, AReadEndsWithTheMemoryMessage) {
    for (const FileCase& file : Files) {
        for (const FileOperation operation : {FileOperation::Open, FileOperation::Import}) {
            TempFolder folder;
            folder.write(file.name, file.bytes);
            const std::string path = folder.file(file.name);
            const FileOperationRequest request{operation, FromUtf8(path), file.kind};
            const std::uint64_t failures = FailEveryAllocation([&](std::uint64_t k) -> bool {
                Document session;
                test::AddRow(session, u"Before", u"1.00000", u"2.00000");
                ScriptedUi ui;
                FailAllocation(k);
                const bool ok = RunFileOperation(session, ui, request);
                const bool failed = AllocationFailed();
                FailAllocation(0);
                Lines texts;
                for (const auto& message : ui.messages) texts.push_back(message.text);
                if (failed) {
                    EXPECT_FALSE(ok) << file.name << " allocation " << k;
                    EXPECT_EQ(texts, Lines{MemoryMessage(path)}) << file.name << " allocation " << k;
                    EXPECT_EQ(ui.progressBegun, ui.progressEnded) << file.name << " allocation " << k;
                } else {
                    EXPECT_TRUE(ok) << file.name;
                    EXPECT_TRUE(texts.empty()) << file.name;
                }
                return failed;
            });
            EXPECT_GT(failures, 10u) << file.name;
        }
    }
}

// The file on disk is the old one or the whole new one (memory ran out after it was replaced), never
// a part, and no temporary file stays beside it.
TEST(OutOfMemory, AWriteEndsWithTheMemoryMessageAndNeverLeavesAPartOfTheFile) {
    for (const FileCase& file : Files) {
        TempFolder folder;
        const FileKind kind = file.kind == FileKind::Csv ? FileKind{FileFormat::Csv, TextEncoding::Utf8} : file.kind;
        const auto twoRows = [] {
            auto session = std::make_unique<Document>();
            test::AddRow(*session, u"A", u"1.00000", u"2.00000");
            test::AddRow(*session, u"B & b", u"3.00000", u"4.00000");
            session->setModified(true);
            return session;
        };
        ScriptedUi quiet;
        ASSERT_TRUE(RunFileOperation(*twoRows(), quiet, {FileOperation::Save, folder.file16("whole"), kind}));
        const std::string whole = folder.read("whole");
        std::filesystem::remove(folder.file("whole"));
        const std::string path = folder.file(file.name);
        const FileOperationRequest request{FileOperation::Save, FromUtf8(path), kind};
        const std::uint64_t failures = FailEveryAllocation([&](std::uint64_t k) -> bool {
            folder.write(file.name, "old");
            const std::unique_ptr<Document> session = twoRows();
            ScriptedUi ui;
            FailAllocation(k);
            const bool ok = RunFileOperation(*session, ui, request);
            const bool failed = AllocationFailed();
            FailAllocation(0);
            const std::string onDisk = folder.read(file.name);
            EXPECT_EQ(folder.names(), Lines{file.name}) << file.name << " allocation " << k;
            if (failed) {
                EXPECT_FALSE(ok) << file.name << " allocation " << k;
                Lines texts;
                for (const auto& message : ui.messages) texts.push_back(message.text);
                EXPECT_EQ(texts, Lines{MemoryMessage(path)}) << file.name << " allocation " << k;
                EXPECT_EQ(session->modified(), 1) << file.name << " allocation " << k;
                EXPECT_TRUE(onDisk == "old" || onDisk == whole) << file.name << " allocation " << k;
            } else {
                EXPECT_TRUE(ok) << file.name;
                EXPECT_EQ(onDisk, whole) << file.name;
            }
            return failed;
        });
        EXPECT_GT(failures, 5u) << file.name;
    }
}

// The reader and the writer run on two threads: a failure on either side ends the conversion with
// the memory message of its file, and neither thread is left waiting.
TEST(OutOfMemory, AStreamedConversionEndsWithTheMemoryMessage) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += "1,2,Entry " + std::to_string(i) + "\r\n";  // several batches
    folder.write("in.csv", bytes);
    const std::u16string input = folder.file16("in.csv");
    const Options options = Document().options;
    const std::uint64_t failures = FailEveryAllocation([&](std::uint64_t k) -> bool {
        UiPort ui;
        StringSink out;
        const StreamConversion conversion{input, FileKind::Csv, false, FileKind::Kml, u"out.kml"};
        FailAllocation(k);
        const StreamOutcome outcome = ConvertStreaming(conversion, options, ui, out);
        const bool failed = AllocationFailed();
        FailAllocation(0);
        if (failed) {
            const bool readFailed = outcome.readFailure == FileMessage{TextId::FileNoMemory, input};
            const bool writeFailed = outcome.writeFailure == FileMessage{TextId::FileNoMemory, u"out.kml"};
            EXPECT_TRUE(readFailed || writeFailed) << "allocation " << k;
        } else {
            EXPECT_EQ(outcome.readFailure, std::nullopt);
            EXPECT_EQ(outcome.writeFailure, std::nullopt);
        }
        return failed;
    });
    EXPECT_GT(failures, 10u);
}

TEST(OutOfMemory, AFolderConversionEndsWithTheMemoryMessage) {
    const std::uint64_t failures = FailEveryAllocation([&](std::uint64_t k) -> bool {
        TempFolder folder;
        folder.write("a.csv", "1,2,A\r\n");
        folder.write("b.gpx", "<wpt lat=\"2\" lon=\"1\"><name>B</name></wpt>");
        Document session;
        ScriptedUi ui;
        const FolderConversionRequest request{FromUtf8(folder.path().string()), true, DefaultConversionTarget};
        FailAllocation(k);
        const FolderConversionResult result = ConvertFolder(session, ui, request);
        const bool failed = AllocationFailed();
        FailAllocation(0);
        EXPECT_FALSE(session.autoSaving) << "allocation " << k;
        EXPECT_EQ(ui.messages.size(), 1u) << "allocation " << k;
        const std::string text = ui.messages.empty() ? "" : ui.messages.back().text;
        if (failed) {
            EXPECT_TRUE(result.failed) << "allocation " << k;
            EXPECT_EQ(text.rfind("Espacio de memoria insuficiente\n", 0), 0u) << text << " allocation " << k;
        } else {
            EXPECT_EQ(text, "Convertidos 2 ficheros");
        }
        return failed;
    });
    EXPECT_GT(failures, 10u);
}

// A one-line file of 8 MB: the reader decodes no more of the line than it keeps, so no allocation
// grows with the line (the bytes themselves are the caller's).
TEST(LongLine, CostsNoMemoryBeyondTheKeptCharacters) {
    constexpr std::size_t Megabytes8 = 8 << 20;
    for (const auto& [kind, bytes] : {std::pair{FileKind::Csv, "1,2," + std::string(Megabytes8, 'n') + ",1\n"},
                                      std::pair{FileKind::Txt, "N\t1\t2\t" + std::string(Megabytes8, '1') + "\n"},
                                      std::pair{FileKind::Csv, "\xEF\xBB\xBF" "1,2,\"" + std::string(Megabytes8, '"')}}) {
        const GuardedBytes guarded(bytes, kind);
        test::EntryList list;
        UiPort ui;
        ProgressReporter progress;
        ReadContext context(list, ui, progress);
        context.kind = kind;
        test::WatchAllocations();
        EXPECT_EQ(ReadByKind(context, guarded.data()), std::nullopt);
        EXPECT_LT(test::LargestAllocation(), std::size_t{1} << 20);
        EXPECT_EQ(list.entries.size(), 1u);
    }
}

}  // namespace
}  // namespace wayloom

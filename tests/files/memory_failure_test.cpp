// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory while the file routine reads a file into the table, saves the table or
// converts a folder: every allocation of the operation is made to fail in turn (failing_allocator.h),
// and each time the operation must end with the memory message, leave the file on disk as it was and
// leak nothing (AddressSanitizer looks at the end), never crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "files/file_operation.h"
#include "files/folder_conversion.h"
#include "support/failing_allocator.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "table_test_support.h"

namespace wayloom {
namespace {

using test::AllocationFailed;
using test::FailAllocation;
using test::FailEveryAllocation;
using test::ScriptedUi;
using test::TempFolder;
using Lines = std::vector<std::string>;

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
                Document document;
                test::AddRow(document, u"Before", u"1.00000", u"2.00000");
                ScriptedUi ui;
                FailAllocation(k);
                const bool ok = RunFileOperation(document, ui, request);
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
            auto document = std::make_unique<Document>();
            test::AddRow(*document, u"A", u"1.00000", u"2.00000");
            test::AddRow(*document, u"B & b", u"3.00000", u"4.00000");
            document->markUnlikeFile();
            return document;
        };
        ScriptedUi quiet;
        ASSERT_TRUE(RunFileOperation(*twoRows(), quiet, {FileOperation::Save, folder.file16("whole"), kind}));
        const std::string whole = folder.read("whole");
        std::filesystem::remove(folder.file("whole"));
        const std::string path = folder.file(file.name);
        const FileOperationRequest request{FileOperation::Save, FromUtf8(path), kind};
        const std::uint64_t failures = FailEveryAllocation([&](std::uint64_t k) -> bool {
            folder.write(file.name, "old");
            const std::unique_ptr<Document> document = twoRows();
            ScriptedUi ui;
            FailAllocation(k);
            const bool ok = RunFileOperation(*document, ui, request);
            const bool failed = AllocationFailed();
            FailAllocation(0);
            const std::string onDisk = folder.read(file.name);
            EXPECT_EQ(folder.names(), Lines{file.name}) << file.name << " allocation " << k;
            if (failed) {
                EXPECT_FALSE(ok) << file.name << " allocation " << k;
                Lines texts;
                for (const auto& message : ui.messages) texts.push_back(message.text);
                EXPECT_EQ(texts, Lines{MemoryMessage(path)}) << file.name << " allocation " << k;
                EXPECT_EQ(document->modified(), 1) << file.name << " allocation " << k;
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

TEST(OutOfMemory, AFolderConversionEndsWithTheMemoryMessage) {
    const std::uint64_t failures = FailEveryAllocation([&](std::uint64_t k) -> bool {
        TempFolder folder;
        folder.write("a.csv", "1,2,A\r\n");
        folder.write("b.gpx", "<wpt lat=\"2\" lon=\"1\"><name>B</name></wpt>");
        Document document;
        ScriptedUi ui;
        const FolderConversionRequest request{FromUtf8(folder.path().string()), true, DefaultConversionTarget};
        FailAllocation(k);
        const FolderConversionResult result = ConvertFolder(document, ui, request);
        const bool failed = AllocationFailed();
        FailAllocation(0);
        EXPECT_FALSE(document.autoSaving) << "allocation " << k;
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

}  // namespace
}  // namespace wayloom

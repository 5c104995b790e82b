// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_access.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "temp_folder.h"

namespace wayloom {
namespace {

TEST(ReadWholeFile, GivesTheBytesFollowedByTheGuard) {
    test::TempFolder folder;
    for (const std::string& content : {std::string("1|2|A|2"), std::string(), std::string(300000, 'x')}) {
        folder.write("in.itn", content);
        GuardedBytes bytes;
        ASSERT_EQ(ReadWholeFile(folder.file16("in.itn"), FileKind::Itn, bytes), std::nullopt);
        EXPECT_EQ(bytes.data(), content);
        const std::string_view guard = ReadGuard(FileKind::Itn);
        EXPECT_EQ(std::string_view(bytes.data().data() + content.size(), guard.size()), guard);
    }
}

// Another program cuts the file short while it is mapped: the bytes it took read as zeros instead of
// ending the process with a bus error, the guard stays, and the file says it was cut.
TEST(MappedFile, AFileCutShortWhileMappedReadsAsZerosAndSaysSo) {
    test::TempFolder folder;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const std::size_t length : {3 * page + 100, 3 * page}) {
        folder.write("in.itn", std::string(length, 'A'));
        MappedFile input;
        ASSERT_EQ(input.open(folder.file16("in.itn"), FileKind::Itn), std::nullopt);
        EXPECT_FALSE(input.cutShort());
        ASSERT_EQ(truncate(folder.file("in.itn").c_str(), 10), 0);
        const std::string_view data = input.data();
        std::size_t zeros = 0;
        for (const char c : data) zeros += c == '\0';
        EXPECT_EQ(data.substr(0, 10), "AAAAAAAAAA") << length;
        EXPECT_EQ(zeros, length - 10) << length;
        const std::string_view guard = ReadGuard(FileKind::Itn);
        EXPECT_EQ(std::string_view(data.data() + length, guard.size()), guard) << length;
        EXPECT_TRUE(input.cutShort()) << length;
    }
    // Within the last page no bus error comes; the length tells.
    folder.write("in.itn", std::string(100, 'A'));
    MappedFile input;
    ASSERT_EQ(input.open(folder.file16("in.itn"), FileKind::Itn), std::nullopt);
    ASSERT_EQ(truncate(folder.file("in.itn").c_str(), 50), 0);
    EXPECT_TRUE(input.cutShort());
}

TEST(SaveFile, LargePiecesFollowTheBufferedOnesInOrder) {
    test::TempFolder folder;
    SaveFile file;
    ASSERT_TRUE(file.open(folder.file16("out.txt")));
    const std::string large(300000, 'b');  // more than the file's own buffer holds
    EXPECT_TRUE(file.write("a"));
    EXPECT_TRUE(file.write(large));
    EXPECT_TRUE(file.write("c"));
    EXPECT_TRUE(file.write(large));
    EXPECT_EQ(file.commit(), std::nullopt);
    EXPECT_EQ(folder.read("out.txt"), "a" + large + "c" + large);
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_access.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "support/temp_folder.h"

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

// Runs `write(file, latin1, rest)` on a new file in the system's temporary folder and in shared memory,
// whose file system may refuse direct writes; the writer writes `latin1`, asks for the rewrite in
// UTF-8 and writes `rest`, filling both strings with what it wrote. The file must then hold them whole
// and in order.
template <typename Write>
void ExpectWrittenInOrderInEveryFolder(const char* name, Write write) {
    std::vector<std::string> folders{std::filesystem::temp_directory_path().string()};
    if (access("/dev/shm", W_OK) == 0) folders.push_back("/dev/shm");
    for (const std::string& root : folders) {
        SCOPED_TRACE(root);
        std::string pattern = root + "/" + name + "-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const std::string path = pattern + "/out.itn";
        SaveFile file;
        ASSERT_TRUE(file.open(FromUtf8(path)));
        std::string latin1, rest;
        write(file, latin1, rest);
        EXPECT_EQ(file.commit(), std::nullopt);
        std::ifstream in(path, std::ios::binary);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string expected = "\xEF\xBB\xBF";
        for (const char c : latin1) AppendUtf8(static_cast<unsigned char>(c), expected);
        EXPECT_TRUE(written == expected + rest) << written.size() << " bytes, " << expected.size() + rest.size()
                                                << " expected";
        std::filesystem::remove_all(pattern);
    }
}

// Bytes in pieces of every size, over several of the file's blocks (which go straight to the disk
// where the file system lets them), with a rewrite in UTF-8 between them, arrive whole and in order:
// in the system's temporary folder and in shared memory, whose file system may refuse direct writes.
TEST(SaveFile, PiecesOverManyBlocksAndARewriteInUtf8ArriveInOrder) {
    ExpectWrittenInOrderInEveryFolder("wayloom-save", [](SaveFile& file, std::string& latin1, std::string& rest) {
        for (std::size_t size = 1; latin1.size() < 2500000; size = 1 + size * 7919 % 99991)
            latin1 += std::string(size, static_cast<char>(size % 2 ? 'a' : '\xE9'));
        for (std::size_t size = 3; rest.size() < 1500000; size = 1 + size * 104729 % 69997) rest += std::string(size, 'z');
        for (std::size_t at = 0, size = 1; at < latin1.size(); at += size, size = 1 + size * 31 % 65521)
            ASSERT_TRUE(file.write(std::string_view(latin1).substr(at, size)));
        ASSERT_TRUE(file.rewriteAsUtf8("\xEF\xBB\xBF"));
        for (std::size_t at = 0, size = 1; at < rest.size(); at += size, size = 1 + size * 37 % 299993)
            ASSERT_TRUE(file.write(std::string_view(rest).substr(at, size)));
    });
}

// A writer puts its bytes into the room the file lends (BufferedOutput): pieces of every size, a piece
// larger than the file's buffer (then the writer's own buffer takes them), bytes written directly and
// a rewrite in UTF-8 between them arrive whole and in order, in both folders.
TEST(SaveFile, BytesPutInTheRoomItLendsArriveInOrderAmongWrittenOnes) {
    ExpectWrittenInOrderInEveryFolder("wayloom-lend", [](SaveFile& file, std::string& latin1, std::string& rest) {
        latin1 = "mark";
        ASSERT_TRUE(file.write(latin1));
        const auto put = [](BufferedOutput& output, std::string& expected, std::size_t size, char c) {
            output.done(std::fill_n(output.room(size), size, c));
            expected.append(size, c);
            return output.flushIfFull();
        };
        {
            BufferedOutput output(file);
            for (std::size_t size = 1; latin1.size() < 2500000; size = 1 + size * 7919 % 9973)
                ASSERT_TRUE(put(output, latin1, size, size % 2 ? 'a' : '\xE9'));
            ASSERT_TRUE(output.flush());
        }
        ASSERT_TRUE(file.rewriteAsUtf8("\xEF\xBB\xBF"));
        {
            BufferedOutput output(file);
            for (std::size_t size = 3; rest.size() < 1500000; size = 1 + size * 104729 % 4093)
                ASSERT_TRUE(put(output, rest, size, 'z'));
            ASSERT_TRUE(put(output, rest, 3 << 20, 'y'));
            ASSERT_TRUE(put(output, rest, 1000, 'x'));
            ASSERT_TRUE(output.flush());
        }
        ASSERT_TRUE(file.write("end"));
        rest += "end";
    });
}

// A FIFO is no file: opening it must not wait for a writer that never comes.
TEST(ReadWholeFile, AFifoOrAFolderFailsAtOnce) {
    test::TempFolder folder;
    ASSERT_EQ(mkfifo(folder.file("pipe.gpx").c_str(), 0600), 0);
    ASSERT_EQ(symlink(folder.file("pipe.gpx").c_str(), folder.file("link.gpx").c_str()), 0);
    std::filesystem::create_directory(folder.file("dir.gpx"));
    alarm(60);  // a wait would otherwise hang the test for ever
    for (const char* name : {"pipe.gpx", "link.gpx", "dir.gpx"}) {
        GuardedBytes bytes;
        EXPECT_EQ(ReadWholeFile(folder.file16(name), FileKind::Gpx, bytes), TextId::FileCannotRead) << name;
        MappedFile mapped;
        EXPECT_EQ(mapped.open(folder.file16(name), FileKind::Gpx), TextId::FileCannotRead) << name;
    }
    alarm(0);
}

// A name the user chose is saved through its link; one the program chose (folder conversion) is not:
// a link there is refused and its file left as it was.
TEST(SaveFile, FollowsLinksOnlyWhenAsked) {
    test::TempFolder folder;
    folder.write("real.itn", "old");
    ASSERT_EQ(symlink("real.itn", folder.file("link.itn").c_str()), 0);
    ASSERT_EQ(symlink("missing.itn", folder.file("dangling.itn").c_str()), 0);
    SaveFile refused;
    EXPECT_FALSE(refused.open(folder.file16("link.itn"), false));
    EXPECT_FALSE(refused.open(folder.file16("dangling.itn"), false));
    EXPECT_EQ(folder.read("real.itn"), "old");
    EXPECT_FALSE(folder.exists("missing.itn"));

    SaveFile followed;
    ASSERT_TRUE(followed.open(folder.file16("link.itn")));
    EXPECT_TRUE(followed.write("new"));
    EXPECT_EQ(followed.commit(), std::nullopt);
    EXPECT_EQ(folder.read("real.itn"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.itn")));
}

TEST(NatureOf, TellsWhatStandsAtAPathWithoutFollowingALink) {
    test::TempFolder folder;
    folder.write("w.itn", "");
    folder.write("r.itn", "");
    chmod(folder.file("r.itn").c_str(), 0444);
    ASSERT_EQ(symlink("w.itn", folder.file("l.itn").c_str()), 0);
    ASSERT_EQ(mkfifo(folder.file("f.itn").c_str(), 0600), 0);
    EXPECT_EQ(NatureOf(folder.file16("none.itn")), PathNature::Missing);
    EXPECT_EQ(NatureOf(folder.file16("w.itn")), PathNature::WritableFile);
    EXPECT_EQ(NatureOf(folder.file16("r.itn")), PathNature::ReadOnlyFile);
    EXPECT_EQ(NatureOf(folder.file16("l.itn")), PathNature::Link);
    EXPECT_EQ(NatureOf(folder.file16("f.itn")), PathNature::NotAFile);
}

}  // namespace
}  // namespace wayloom

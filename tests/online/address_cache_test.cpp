// SPDX-License-Identifier: GPL-3.0-or-later
// The address cache lives beside the profile, in a folder other accounts may share: it is the
// user's alone (0600), and whatever else holds its name is neither read nor written through.
#include "online/address_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace wayloom {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Runs the test body under a umask that lets everybody read new files, as a desktop session's does.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }

private:
    mode_t old_;
};

const std::string Madrid = "40.41680,-3.70380";

TEST(AddressCache, TheFileIsTheUsersAloneAndKeepsItsAnswersForTheNextRun) {
    test::TempFolder folder;
    const UmaskScope shared(022);
    const fs::path file = folder.path() / "wayloom-addresses.txt";
    {
        AddressCache cache(file);
        EXPECT_EQ(cache.find(Madrid), std::nullopt);
        cache.put(Madrid, u"Puerta del Sol, Madrid");
        cache.put("41.00000,2.00000", u"");
    }
    EXPECT_EQ(ModeOf(file), 0600u);
    const AddressCache reread(file);
    EXPECT_EQ(reread.find(Madrid), u"Puerta del Sol, Madrid");
    EXPECT_EQ(reread.find("41.00000,2.00000"), u"");

    // A file an earlier version left readable by everybody is still read, and closed at its first use.
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(AddressCache(file).find(Madrid), u"Puerta del Sol, Madrid");
    EXPECT_EQ(ModeOf(file), 0600u);
}

// What another account can leave under the name in a shared folder: the planted answers are never
// used, the user's files are neither read nor written through it, and the answers of the run still
// serve the run.
TEST(AddressCache, ANamePlantedInTheFolderIsNeitherReadNorWrittenThrough) {
    test::TempFolder folder;
    const std::string falseAnswer = Madrid + "\tCalle Falsa 1\n";
    const struct {
        const char* what;
        void (*plant)(const test::TempFolder&, const std::string&);
        const char* victim;  // a file of the user's that must stay as it was; empty for none
    } cases[] = {
        {"a link to a file of the user's",
         [](const test::TempFolder& t, const std::string& answer) {
             t.write("victim.txt", answer);
             fs::create_symlink(t.path() / "victim.txt", t.path() / "cache.txt");
         },
         "victim.txt"},
        {"a link to nowhere",
         [](const test::TempFolder& t, const std::string&) {
             fs::create_symlink(t.path() / "made.txt", t.path() / "cache.txt");
         },
         ""},
        {"a second name of a file of the user's",
         [](const test::TempFolder& t, const std::string& answer) {
             t.write("victim.txt", answer);
             fs::create_hard_link(t.path() / "victim.txt", t.path() / "cache.txt");
         },
         "victim.txt"},
        {"a FIFO", [](const test::TempFolder& t, const std::string&) { ::mkfifo(t.file("cache.txt").c_str(), 0666); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"cache.txt", "victim.txt", "made.txt"}) fs::remove(folder.path() / name);
        c.plant(folder, falseAnswer);
        AddressCache cache(folder.path() / "cache.txt");
        EXPECT_EQ(cache.find(Madrid), std::nullopt);
        cache.put("41.00000,2.00000", u"Barcelona");
        EXPECT_EQ(cache.find("41.00000,2.00000"), u"Barcelona");
        if (*c.victim) {
            EXPECT_EQ(folder.read(c.victim), falseAnswer);
        }
        EXPECT_FALSE(fs::exists(folder.path() / "made.txt"));
    }
}

TEST(AddressCache, AFileOfAnotherAccountIsNotTrusted) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another account";
    test::TempFolder folder;
    const fs::path file = folder.path() / "cache.txt";
    folder.write("cache.txt", Madrid + "\tCalle Falsa 1\n");
    ASSERT_EQ(::chown(file.c_str(), 61001, 61001), 0);
    AddressCache cache(file);
    EXPECT_EQ(cache.find(Madrid), std::nullopt);
    cache.put(Madrid, u"Puerta del Sol, Madrid");
    EXPECT_EQ(folder.read("cache.txt"), Madrid + "\tCalle Falsa 1\n");
}

}  // namespace
}  // namespace wayloom

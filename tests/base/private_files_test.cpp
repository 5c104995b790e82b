// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/private_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace wayloom {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(PrivateFiles, TheRuntimeFolderIsMadePrivateUnderTheUsersRuntimeFolder) {
    test::TempFolder temp;
    ::chmod(temp.path().c_str(), 0700);
    const ScopedEnv runtime("XDG_RUNTIME_DIR", temp.path().string());
    const std::string folder = PrivateRuntimeFolder();
    EXPECT_EQ(folder, temp.file("wayloom"));
    EXPECT_EQ(ModeOf(folder), 0700u);
    // A copy started later finds the same folder, and opened-up permissions are closed again.
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(PrivateRuntimeFolder(), folder);
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST(PrivateFiles, ARuntimeFolderThatIsNotPrivateOrALinkIsNotUsed) {
    test::TempFolder temp;
    const ScopedEnv tmp("TMPDIR", temp.path().string());
    struct Case {
        const char* what;
        void (*plant)(const test::TempFolder&);
    };
    const Case cases[] = {
        {"runtime folder open to everybody",
         [](const test::TempFolder& t) {
             fs::create_directory(t.path() / "run");
             ::chmod(t.file("run").c_str(), 0777);
         }},
        {"wayloom planted as a link to a folder elsewhere",
         [](const test::TempFolder& t) {
             fs::create_directory(t.path() / "run");
             ::chmod(t.file("run").c_str(), 0700);
             fs::create_directory(t.path() / "elsewhere");
             fs::create_directory_symlink(t.path() / "elsewhere", t.path() / "run" / "wayloom");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(temp.path() / "run");
        fs::remove_all(temp.path() / "elsewhere");
        c.plant(temp);
        const ScopedEnv runtime("XDG_RUNTIME_DIR", temp.file("run"));
        const std::string folder = PrivateRuntimeFolder();
        EXPECT_EQ(folder, temp.file("wayloom-" + std::to_string(geteuid())));
        EXPECT_EQ(ModeOf(folder), 0700u);
    }
}

TEST(PrivateFiles, AFallbackNameHeldByALinkGivesAFolderOfThisRunsOwn) {
    test::TempFolder temp;
    const ScopedEnv tmp("TMPDIR", temp.path().string());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", "");
    fs::create_directory(temp.path() / "trap");
    fs::create_directory_symlink(temp.path() / "trap", temp.path() / ("wayloom-" + std::to_string(geteuid())));
    const std::string folder = PrivateRuntimeFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.find(temp.file("trap")), std::string::npos);
    EXPECT_NE(folder, temp.file("wayloom-" + std::to_string(geteuid())));
    EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST(PrivateFiles, TheStateFolderAndItsMissingParentsAreMade) {
    test::TempFolder temp;
    const ScopedEnv state("XDG_STATE_HOME", temp.file("a/b"));
    EXPECT_EQ(PrivateStateFolder(), temp.file("a/b/wayloom"));
    EXPECT_EQ(ModeOf(temp.file("a/b/wayloom")), 0700u);
}

TEST(PrivateFiles, FilesAreCreatedExclusivelyAndNeverThroughALink) {
    test::TempFolder temp;
    temp.write("victim", "mine");
    fs::create_symlink(temp.path() / "victim", temp.path() / "link");
    fs::create_symlink(temp.path() / "nowhere", temp.path() / "dangling");
    for (const char* name : {"victim", "link", "dangling"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CreatePrivateFile(temp.file(name)), -1);
    }
    EXPECT_EQ(temp.read("victim"), "mine");
    EXPECT_FALSE(fs::exists(temp.path() / "nowhere"));

    const int fd = CreatePrivateFile(temp.file("new"));
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(ModeOf(temp.file("new")), 0600u);
}

TEST(PrivateFiles, APrivateWriteReplacesTheNameNotWhatALinkPointsAt) {
    test::TempFolder temp;
    temp.write("victim", "mine");
    fs::create_symlink(temp.path() / "victim", temp.path() / "page.htm");
    ASSERT_TRUE(WritePrivateFile(temp.path().string(), "page.htm", "page"));
    EXPECT_EQ(temp.read("victim"), "mine");
    EXPECT_FALSE(fs::is_symlink(temp.path() / "page.htm"));
    EXPECT_EQ(temp.read("page.htm"), "page");
    EXPECT_EQ(ModeOf(temp.file("page.htm")), 0600u);
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"page.htm", "victim"}));
    EXPECT_FALSE(WritePrivateFile("", "page.htm", "page"));
}

TEST(PrivateFiles, OnlyRegularFilesCountAsRegular) {
    test::TempFolder temp;
    temp.write("file", "x");
    fs::create_symlink(temp.path() / "file", temp.path() / "link");
    ::mkfifo(temp.file("fifo").c_str(), 0600);
    EXPECT_TRUE(IsRegularFileNoLink(temp.file("file")));
    for (const char* name : {"link", "fifo", "missing"}) EXPECT_FALSE(IsRegularFileNoLink(temp.file(name))) << name;
    EXPECT_FALSE(IsRegularFileNoLink(temp.path().string()));
}

}  // namespace
}  // namespace wayloom

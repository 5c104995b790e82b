// SPDX-License-Identifier: GPL-3.0-or-later
// The wayloom executable's command line: version, help, refused command lines, and a path that
// cannot be opened (the window starts all the same, the reason on standard error).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

extern char** environ;

namespace wayloom {
namespace {

using test::ProgramOutcome;

class CommandLineTest : public testing::Test {
protected:
    // Runs the program to its end; the settings go to the temporary folder.
    ProgramOutcome Run(const std::string& arguments) {
        return test::RunProgram(folder, WAYLOOM_EXE, arguments,
                                "XDG_CONFIG_HOME='" + folder.path().string() + "' QT_QPA_PLATFORM=offscreen");
    }

    // Starts the window with the arguments, waits for its first "wayloom: " line on standard error,
    // then ends it. Empty when the program ended without one; `running` tells whether it was still
    // running when the line came (the window was being started, not refused).
    std::string FirstLineOfAStartedWindow(const std::vector<std::string>& arguments, bool& running) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return {};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        std::vector<std::string> words{WAYLOOM_EXE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> settings{"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + folder.path().string()};
        std::vector<char*> env;
        for (std::string& setting : settings) env.push_back(setting.data());
        for (char** e = environ; *e; ++e)
            if (!std::string(*e).starts_with("QT_QPA_PLATFORM=") && !std::string(*e).starts_with("XDG_CONFIG_HOME="))
                env.push_back(*e);
        env.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, WAYLOOM_EXE, &actions, nullptr, argv.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        std::string line;
        if (spawned == 0) {
            FILE* err = fdopen(pipeEnds[0], "r");
            char buffer[1024];
            while (std::fgets(buffer, sizeof buffer, err))
                if (std::string(buffer).starts_with("wayloom: ")) {
                    line = buffer;
                    break;
                }
            running = kill(pid, SIGTERM) == 0;
            int status = 0;
            waitpid(pid, &status, 0);
            running = running && WIFSIGNALED(status);
            std::fclose(err);
        } else {
            close(pipeEnds[0]);
        }
        return line;
    }

    test::TempFolder folder;
};

TEST_F(CommandLineTest, VersionAndHelp) {
    ProgramOutcome outcome = Run("--version");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "wayloom " WAYLOOM_VERSION "\n");
    outcome = Run("--help");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("Usage:\n  wayloom [PATH]\n  wayloom --batch SCRIPT [--profile INI]\n"))
        << outcome.out;
    for (const char* word : {"--version", "--help", "--profile INI", "docs/batch.md", "wayloom(1)"})
        EXPECT_NE(outcome.out.find(word), std::string::npos) << word;
    EXPECT_EQ(outcome.err, "");
}

// Refused before any window is made: one line saying why, then the usage lines, exit status 2.
TEST_F(CommandLineTest, RefusedCommandLines) {
    folder.write("a.itn", "100000|200000|A|2\r\n");
    folder.write("b.itn", "100000|200000|B|2\r\n");
    const std::string help = Run("--help").out;
    const std::string usage = help.substr(0, help.find("\n\n") + 1);
    const struct {
        const char* arguments;
        const char* error;
    } cases[] = {
        {"a.itn b.itn", "wayloom: one path at most\n"},
        {"a.itn missing.itn", "wayloom: one path at most\n"},
        {"--frob", "wayloom: unknown option: --frob\n"},
        {"a.itn --frob", "wayloom: unknown option: --frob\n"},
    };
    for (const auto& c : cases) {
        const ProgramOutcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        // Whatever Qt may say of its environment comes first.
        EXPECT_TRUE(outcome.err.ends_with(c.error + usage)) << c.arguments << '\n' << outcome.err;
    }
}

// A path that cannot be opened: the reason on standard error, and the window starts all the same.
// A name with blanks given unquoted is joined back into one path.
TEST_F(CommandLineTest, PathsThatCannotBeOpenedStillStartTheWindow) {
    std::filesystem::create_directory(folder.file("Mis rutas"));
    folder.write("secret.itn", "100000|200000|A|2\r\n");
    chmod(folder.file("secret.itn").c_str(), 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    std::vector<Case> cases = {
        {{folder.file("missing.itn")}, "wayloom: " + folder.file("missing.itn") + ": no such file\n"},
        {{folder.file("Mis"), "rutas"}, "wayloom: " + folder.file("Mis rutas") + ": is a folder\n"},
    };
    if (geteuid() != 0)  // the superuser reads every file
        cases.push_back({{folder.file("secret.itn")}, "wayloom: " + folder.file("secret.itn") + ": cannot be read\n"});
    for (const Case& c : cases) {
        bool running = false;
        EXPECT_EQ(FirstLineOfAStartedWindow(c.arguments, running), c.line);
        EXPECT_TRUE(running) << c.line;
    }
}

// A profile that is there but cannot be read as one ends the run with the reason, in batch mode (its
// --profile) and in the window (the profile it finds) alike, instead of giving way to the defaults
// unseen; a FIFO is judged without waiting for a writer. A missing profile gives the defaults.
TEST_F(CommandLineTest, ProfilesThatAreNotFilesEndTheRun) {
    folder.write("script.txt", "state\n");
    std::filesystem::create_directory(folder.file("carpeta"));
    ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
    const std::string notAFile = " como archivo de configuración: no es un archivo normal (es una carpeta, una FIFO o "
                                 "un dispositivo).\n";
    struct Case {
        std::string profile;
        std::string error;  // empty: the run goes on
    };
    std::vector<Case> cases = {
        {folder.file("carpeta"), "wayloom: No se puede usar " + folder.file("carpeta") + notAFile},
        {folder.file("fifo"), "wayloom: No se puede usar " + folder.file("fifo") + notAFile},
        {"/dev/zero", "wayloom: No se puede usar /dev/zero" + notAFile},
        {folder.file("falta.ini"), ""},
    };
    if (geteuid() != 0) {  // the superuser reads every file
        folder.write("secreto.ini", "[Options]\n");
        chmod(folder.file("secreto.ini").c_str(), 0);
        const std::string secret = folder.file("secreto.ini");
        cases.push_back({secret, "wayloom: No se puede leer el archivo de configuración " + secret + ".\n"});
    }
    for (const Case& c : cases) {
        const ProgramOutcome outcome = Run("--batch script.txt --profile '" + c.profile + "'");
        EXPECT_EQ(outcome.status, c.error.empty() ? 0 : 1) << c.profile;
        if (c.error.empty())
            EXPECT_EQ(outcome.err.find("wayloom: "), std::string::npos) << outcome.err;
        else
            EXPECT_EQ(outcome.err, c.error) << c.profile;  // said before Qt starts
    }
    EXPECT_FALSE(folder.exists("falta.ini"));  // a batch run writes no profile

    // The window's own profile, a folder: refused before any window is shown (a run that went on
    // would be ended by the timeout, status 124).
    std::filesystem::create_directories(folder.file("wayloom/wayloom.ini"));
    const ProgramOutcome outcome = test::RunProgram(folder, "timeout", "60 '" WAYLOOM_EXE "'",
                                                    "XDG_CONFIG_HOME='" + folder.path().string() +
                                                        "' QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.err.ends_with("wayloom: No se puede usar " + folder.file("wayloom/wayloom.ini") + notAFile))
        << outcome.err;
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The processor time a waiting batch run takes: `wayloom --batch` runs a script of one `wait SECONDS`
// line and one of `wait 0`, as child processes; wall and processor time (user + system) come from
// wait4, and the difference of the two runs is the wait's own share. A waiting program should take
// next to no processor time while its timers and events go on.
//
//   batch_wait_bench [SECONDS] [--wayloom PATH]
//
// SECONDS defaults to 10.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#ifndef WAYLOOM_PATH
#define WAYLOOM_PATH ""
#endif

namespace {

namespace fs = std::filesystem;

struct Measure {
    bool ok = false;
    double wall = 0;    // seconds
    double user = 0;    // seconds
    double system = 0;  // seconds
    double cpu() const { return user + system; }
};

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Runs the batch script as a child with its output thrown away.
Measure RunScript(const std::string& wayloom, const std::string& script) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return {};
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(wayloom.c_str(), wayloom.c_str(), "--batch", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return {};
    Measure m;
    m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.user = Seconds(usage.ru_utime);
    m.system = Seconds(usage.ru_stime);
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

void Print(const char* what, const Measure& m) {
    std::printf("  %-10s wall %6.2f s   processor %5.2f s (user %5.2f, system %5.2f)\n", what, m.wall, m.cpu(), m.user,
                m.system);
}

}  // namespace

int main(int argc, char** argv) {
    std::string wayloom = WAYLOOM_PATH;
    std::string seconds = "10";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--wayloom" && i + 1 < argc) wayloom = argv[++i];
        else if (!arg.empty() && arg[0] != '-') seconds = std::string(arg);
        else {
            std::fprintf(stderr, "usage: batch_wait_bench [SECONDS] [--wayloom PATH]\n");
            return 2;
        }
    }
    std::string pattern = (fs::temp_directory_path() / "wayloom-wait-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    std::ofstream(folder / "idle.txt") << "wait 0\n";
    std::ofstream(folder / "wait.txt") << "wait " << seconds << "\n";
    const Measure idle = RunScript(wayloom, (folder / "idle.txt").string());
    const Measure waiting = RunScript(wayloom, (folder / "wait.txt").string());
    fs::remove_all(folder);
    if (!idle.ok || !waiting.ok) {
        std::fprintf(stderr, "batch_wait_bench: %s did not run the scripts\n", wayloom.c_str());
        return 1;
    }
    std::printf("wayloom --batch, a script of one wait line:\n");
    Print("wait 0", idle);
    Print(("wait " + seconds).c_str(), waiting);
    const double wall = waiting.wall - idle.wall;
    const double cpu = waiting.cpu() - idle.cpu();
    std::printf("  the wait:  wall %6.2f s   processor %5.2f s = %.1f %% of the wait\n", wall, cpu,
                wall > 0 ? 100 * cpu / wall : 0.0);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The processor time a waiting batch run takes: `wayloom --batch` runs a script of one `wait SECONDS`
// line and one of `wait 0`, as child processes; wall and processor time (user + system) come from
// wait4, and the difference of the two runs is the wait's own share. A waiting program should take
// next to no processor time while its timers and events go on.
//
//   batch_wait_bench [SECONDS] [--wayloom PATH]
//
// SECONDS defaults to 10.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "child_run.h"

#ifndef WAYLOOM_PATH
#define WAYLOOM_PATH ""
#endif

namespace {

namespace fs = std::filesystem;

using Measure = ChildRun;

// Runs the batch script as a child with its output thrown away.
Measure RunScript(const std::string& wayloom, const std::string& script) {
    return RunChild({wayloom, "--batch", script});
}

void Print(const char* what, const Measure& m) {
    std::printf("  %-10s wall %6.2f s   processor %5.2f s (user %5.2f, system %5.2f)\n", what, m.wall, m.cpu(), m.user,
                m.system);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);  // the children run without a display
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

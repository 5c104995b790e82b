// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs one of the program's executables to its end, from a temporary folder, and catches its
// exit status and what it wrote on standard output and standard error.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace wayloom::test {

struct ProgramOutcome {
    int status = -1;  // the exit status, -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

// `arguments` go to the shell as they are (each quoted by the caller where needed); `environment`
// is a list of NAME='value' settings put before the command.
inline ProgramOutcome RunProgram(const TempFolder& folder, const std::string& executable, const std::string& arguments,
                                 const std::string& environment = "") {
    const std::string command = "cd '" + folder.path().string() + "' && " + environment + " '" + executable + "' " +
                                arguments + " > .stdout 2> .stderr";
    const int raw = std::system(command.c_str());
    ProgramOutcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, folder.read(".stdout"), folder.read(".stderr")};
    std::filesystem::remove(folder.file(".stdout"));
    std::filesystem::remove(folder.file(".stderr"));
    return outcome;
}

}  // namespace wayloom::test

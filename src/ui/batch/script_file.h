// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a batch script, read whole before anything runs. A script is a regular file that can
// be read, of bounded size, with lines of bounded length: a folder, a FIFO (which would block), a
// device such as /dev/zero (which never ends) or a file with a line too long to be one the program
// wrote is refused with the reason, and nothing runs.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace wayloom {

constexpr std::size_t MaxScriptBytes = std::size_t{16} << 20;
constexpr std::size_t MaxScriptLineBytes = std::size_t{64} << 10;

struct ScriptFile {
    std::vector<std::string> lines;  // without their line ends ("\n", "\r\n")
    std::string refusal;             // why the file is not run; empty when it was read
    int refusedLine = 0;             // the line that is too long (from 1), else 0
};

ScriptFile ReadScriptFile(const std::string& path);

// Tells why the script is not run, "SCRIPT[:LINE]: cannot run the script: WHY", on `err` and after
// "error: " on `out`. Returns the exit status (1).
int RefuseScript(const std::string& scriptPath, const ScriptFile& script, std::ostream& out, std::ostream& err);

}  // namespace wayloom

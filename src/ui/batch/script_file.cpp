// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/script_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <ostream>

#include "base/bounded_file.h"

namespace wayloom {

namespace {

std::string KindRefusal(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    return "not a regular file";
}

std::string Refusal(const BoundedFile& file) {
    switch (file.result) {
    case BoundedRead::Read: return {};
    case BoundedRead::Missing: return "no such file";
    case BoundedRead::NotAFile: return KindRefusal(file.mode);
    case BoundedRead::Unreadable:
        return file.error == EACCES || file.error == EPERM ? "permission denied" : "cannot be read";
    case BoundedRead::TooLarge: return "is larger than " + std::to_string(MaxScriptBytes >> 20) + " MiB";
    }
    return {};
}

}  // namespace

ScriptFile ReadScriptFile(const std::string& path) {
    ScriptFile script;
    const BoundedFile file = ReadBoundedFile(path, MaxScriptBytes);
    script.refusal = Refusal(file);
    if (!script.refusal.empty()) return script;
    const std::string& bytes = file.bytes;

    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
        if (end == std::string::npos) end = bytes.size();
        if (end > start && bytes[end - 1] == '\r') --end;
        if (end - start > MaxScriptLineBytes) {
            script.refusedLine = static_cast<int>(script.lines.size()) + 1;
            script.refusal = "the line is longer than " + std::to_string(MaxScriptLineBytes) + " bytes";
            script.lines.clear();
            return script;
        }
        script.lines.emplace_back(bytes, start, end - start);
        start = next;
    }
    return script;
}

int RefuseScript(const std::string& scriptPath, const ScriptFile& script, std::ostream& out, std::ostream& err) {
    std::string where = scriptPath;
    if (script.refusedLine > 0) where += ':' + std::to_string(script.refusedLine);
    const std::string why = where + ": cannot run the script: " + script.refusal;
    out << "error: " << why << '\n';
    err << why << '\n';
    return 1;
}

}  // namespace wayloom

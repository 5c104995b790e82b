// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>

namespace wayloom {

namespace {

std::string OpenFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "no such file";
    case EACCES:
    case EPERM: return "permission denied";
    case ENXIO: return "not a regular file";  // a socket
    default: return "cannot be opened";
    }
}

std::string KindRefusal(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    return "not a regular file";
}

// The whole file, or a refusal. Read past its announced size: a file may grow while it is read, and
// some (under /proc) announce none.
std::string ReadBounded(int fd, std::string& bytes) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return {};
        if (got < 0) {
            if (errno == EINTR) continue;
            return "cannot be read";
        }
        if (bytes.size() + static_cast<std::size_t>(got) > MaxScriptBytes)
            return "is larger than " + std::to_string(MaxScriptBytes >> 20) + " MiB";
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

ScriptFile ReadScriptFile(const std::string& path) {
    ScriptFile script;
    // Without blocking: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        script.refusal = OpenFailure(errno);
        return script;
    }
    struct stat info {};
    std::string bytes;
    if (::fstat(fd, &info) != 0) script.refusal = "cannot be read";
    else if (!S_ISREG(info.st_mode)) script.refusal = KindRefusal(info.st_mode);
    else script.refusal = ReadBounded(fd, bytes);
    ::close(fd);
    if (!script.refusal.empty()) return script;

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

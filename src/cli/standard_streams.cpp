// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_streams.h"

#include <unistd.h>

#include "base/text_codec.h"
#include "formats/file_access.h"

namespace wayloom {

StandardInputCopy::StandardInputCopy(int input, std::uint64_t, const std::string&) {
    std::FILE* file = std::tmpfile();
    if (!file) return;
    fd_ = dup(fileno(file));
    std::fclose(file);
    char buffer[1 << 16];
    ssize_t got = 0;
    while ((got = read(input, buffer, sizeof buffer)) > 0)
        if (write(fd_, buffer, got) != got) break;
    path_ = FromUtf8("/proc/self/fd/" + std::to_string(fd_));
}

StandardInputCopy::~StandardInputCopy() {
    if (fd_ >= 0) close(fd_);
}

StandardOutputSpool::StandardOutputSpool() : file_(std::tmpfile()), failed_(!file_) {}

StandardOutputSpool::~StandardOutputSpool() {
    if (file_) std::fclose(file_);
}

bool StandardOutputSpool::write(std::string_view bytes) {
    if (!failed_ && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool StandardOutputSpool::rewriteAsUtf8(std::string_view mark) {
    if (failed_ || std::fflush(file_) != 0 || !RewriteFileAsUtf8(fileno(file_), mark) ||
        std::fseek(file_, 0, SEEK_END) != 0)
        failed_ = true;
    return !failed_;
}

bool StandardOutputSpool::copyOut() {
    if (failed_ || std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return false;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
        if (std::fwrite(buffer, 1, got, stdout) != got) return false;
    return !std::ferror(file_) && std::fflush(stdout) == 0;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_streams.h"

#include "base/text_codec.h"
#include "formats/file_access.h"

namespace wayloom {

StandardInputCopy::StandardInputCopy() : file_(std::tmpfile()) {
    if (!file_) return;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        if (std::fwrite(buffer, 1, got, file_) != got) return;
    if (std::ferror(stdin) || std::fflush(file_) != 0) return;
    path_ = FromUtf8("/proc/self/fd/" + std::to_string(fileno(file_)));
}

StandardInputCopy::~StandardInputCopy() {
    if (file_) std::fclose(file_);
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

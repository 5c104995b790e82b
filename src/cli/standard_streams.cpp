// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_streams.h"

#include "base/text_codec.h"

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

bool StandardOutputSink::write(std::string_view bytes) {
    if (!failed_ && !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool StandardOutputSink::finish() { return std::fflush(stdout) == 0 && !failed_; }

}  // namespace wayloom

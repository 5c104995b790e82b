// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard streams as the converter's INPUT and OUTPUT ("-").
#include <cstdio>
#include <string>
#include <string_view>

#include "formats/file_io.h"

namespace wayloom {

// Standard input copied whole into a temporary file that has no name on disk (so nothing is left
// behind, however the program ends); the file routine opens it through /proc/self/fd.
class StandardInputCopy {
public:
    StandardInputCopy();
    ~StandardInputCopy();
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;

    // False when standard input could not be read or copied.
    bool ok() const { return !path_.empty(); }
    const std::u16string& path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::u16string path_;
};

// A writer's bytes for standard output, held in a temporary file that has no name on disk until
// the conversion is known to have succeeded, and only then copied out: a failed read leaves standard
// output empty, as it leaves a named OUTPUT untouched.
class StandardOutputSpool final : public ByteSink {
public:
    StandardOutputSpool();
    ~StandardOutputSpool() override;
    StandardOutputSpool(const StandardOutputSpool&) = delete;
    StandardOutputSpool& operator=(const StandardOutputSpool&) = delete;

    bool write(std::string_view bytes) override;
    bool rewriteAsUtf8(std::string_view mark) override;
    // Copies the bytes to standard output and flushes it; false when any byte could not be written.
    bool copyOut();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace wayloom

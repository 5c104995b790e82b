// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The standard streams as the converter's INPUT and OUTPUT ("-").
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "base/private_files.h"
#include "formats/file_io.h"

namespace wayloom {

// The most standard input may bring: more than any itinerary or waypoint file holds (ten million
// GPX waypoints are some 1.5 GiB), yet a bound on what a stream that never ends puts in the spool.
inline constexpr std::uint64_t StandardInputLimit = std::uint64_t{4} << 30;

// Standard input copied whole into a temporary file that has no name on disk (so nothing is left
// behind, however the program ends; nobody else can reach it), made in the shared temporary folder
// ($TMPDIR, else /tmp); the file routine opens it through /proc/self/fd.
class StandardInputCopy {
public:
    // Copies all `input` gives (a descriptor) into a file made in `folder`; more than `limit` bytes is
    // a failure, told in the message.
    explicit StandardInputCopy(int input = 0, std::uint64_t limit = StandardInputLimit,
                               const std::string& folder = TemporaryRoot());
    ~StandardInputCopy();
    StandardInputCopy(const StandardInputCopy&) = delete;
    StandardInputCopy& operator=(const StandardInputCopy&) = delete;

    // Empty once everything was copied; else the message to show.
    const std::u16string& failure() const { return failure_; }
    const std::u16string& path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::u16string path_;
    std::u16string failure_;
};

// A writer's bytes for standard output, held in a temporary file that has no name on disk until
// the conversion is known to have succeeded, and only then copied out: a failed read leaves standard
// output empty, as it leaves a named OUTPUT untouched. Made in `folder`, as standard input's copy.
class StandardOutputSpool final : public ByteSink {
public:
    explicit StandardOutputSpool(const std::string& folder = TemporaryRoot());
    ~StandardOutputSpool() override;
    StandardOutputSpool(const StandardOutputSpool&) = delete;
    StandardOutputSpool& operator=(const StandardOutputSpool&) = delete;

    bool write(std::string_view bytes) override;
    bool rewriteAsUtf8(std::string_view mark) override;
    // False when the file could not be made.
    bool created() const { return file_ != nullptr; }
    // Copies the bytes to standard output and flushes it; false when any byte could not be written.
    bool copyOut();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory while entries stream from a reader to a writer: every allocation of the
// conversion is made to fail in turn (failing_allocator.h), and each time it must end with the memory
// message, leak nothing (AddressSanitizer looks at the end) and never crash. Also: a very long line
// costs no memory beyond what the reader keeps of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/options.h"
#include "format_test_support.h"
#include "formats/stream_conversion.h"
#include "support/failing_allocator.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::AllocationFailed;
using test::FailAllocation;
using test::FailEveryAllocation;
using test::TempFolder;

// The reader and the writer run on two threads: a failure on either side ends the conversion with
// the memory message of its file, and neither thread is left waiting.
TEST(OutOfMemory, AStreamedConversionEndsWithTheMemoryMessage) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 3000; ++i) bytes += "1,2,Entry " + std::to_string(i) + "\r\n";  // several batches
    folder.write("in.csv", bytes);
    const std::u16string input = folder.file16("in.csv");
    const Options options;
    const std::uint64_t failures = FailEveryAllocation([&](std::uint64_t k) -> bool {
        UiPort ui;
        StringSink out;
        const StreamConversion conversion{input, FileKind::Csv, false, FileKind::Kml, u"out.kml"};
        FailAllocation(k);
        const StreamOutcome outcome = ConvertStreaming(conversion, options, ui, out);
        const bool failed = AllocationFailed();
        FailAllocation(0);
        if (failed) {
            const bool readFailed = outcome.readFailure == FileMessage{TextId::FileNoMemory, input};
            const bool writeFailed = outcome.writeFailure == FileMessage{TextId::FileNoMemory, u"out.kml"};
            EXPECT_TRUE(readFailed || writeFailed) << "allocation " << k;
        } else {
            EXPECT_EQ(outcome.readFailure, std::nullopt);
            EXPECT_EQ(outcome.writeFailure, std::nullopt);
        }
        return failed;
    });
    EXPECT_GT(failures, 10u);
}

// A one-line file of 8 MB: the reader decodes no more of the line than it keeps, so no allocation
// grows with the line (the bytes themselves are the caller's).
TEST(LongLine, CostsNoMemoryBeyondTheKeptCharacters) {
    constexpr std::size_t Megabytes8 = 8 << 20;
    for (const auto& [kind, bytes] : {std::pair{FileKind::Csv, "1,2," + std::string(Megabytes8, 'n') + ",1\n"},
                                      std::pair{FileKind::Txt, "N\t1\t2\t" + std::string(Megabytes8, '1') + "\n"},
                                      std::pair{FileKind::Csv, "\xEF\xBB\xBF" "1,2,\"" + std::string(Megabytes8, '"')}}) {
        const GuardedBytes guarded(bytes, kind);
        HeldEntries list;
        UiPort ui;
        ProgressReporter progress;
        ReadContext context(list, ui, progress);
        context.kind = kind;
        test::WatchAllocations();
        EXPECT_EQ(ReadByKind(context, guarded.data()), std::nullopt);
        EXPECT_LT(test::LargestAllocation(), std::size_t{1} << 20);
        EXPECT_EQ(list.entries.size(), 1u);
    }
}

}  // namespace
}  // namespace wayloom

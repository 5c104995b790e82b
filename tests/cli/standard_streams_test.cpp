// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "base/text_codec.h"
#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::TempFolder;

// Standard input is copied whole into a file without a name in the folder given, up to the limit;
// more than the limit is refused with a message that says it.
TEST(StandardInputCopy, CopiesUpToTheLimitIntoTheSpoolFolder) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("spool"));
    const struct {
        std::size_t size;
        std::uint64_t limit;
        const char16_t* failure;  // nullptr: copied
    } cases[] = {
        {0, 0, nullptr},
        {1000, 1000, nullptr},
        {1000, 4000, nullptr},
        {1000, 999, u"La entrada estándar supera el límite de 999 bytes; guárdela en un archivo y convierta ese "
                    u"archivo\n\n-"},
        {1 << 20, 1 << 16, u"La entrada estándar supera el límite de 65536 bytes; guárdela en un archivo y convierta "
                           u"ese archivo\n\n-"},
    };
    for (const auto& c : cases) {
        const std::string bytes(c.size, 'x');
        folder.write("in", bytes);
        const int input = open(folder.file("in").c_str(), O_RDONLY);
        ASSERT_GE(input, 0);
        const StandardInputCopy copy(input, c.limit, folder.file("spool"));
        close(input);
        if (c.failure) {
            EXPECT_EQ(copy.failure(), c.failure) << c.size << " " << c.limit;
            continue;
        }
        EXPECT_EQ(copy.failure(), u"") << c.size << " " << c.limit;
        const std::string path = ToUtf8(copy.path());
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
        char target[PATH_MAX] = {};
        ASSERT_GT(readlink(path.c_str(), target, sizeof target - 1), 0);
        EXPECT_TRUE(std::string(target).starts_with(folder.file("spool") + "/")) << target;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("spool")));
}

}  // namespace
}  // namespace wayloom

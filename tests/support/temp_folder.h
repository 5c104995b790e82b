// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <fstream>
#include <string>

#include "base/string_table.h"
#include "base/text_codec.h"

namespace wayloom::test {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the trailing XXXXXX in the buffer with a unique name and creates the
        // folder, so the pattern has to be a writable copy.
        std::string pattern = (std::filesystem::temp_directory_path() / "wayloom-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // Giving the owner full rights to the folder first lets remove_all work on a folder whose
        // permissions a test has taken away. Both calls ignore their errors.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::u16string file16(const std::string& name) const { return FromUtf8(file(name)); }

    void write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary, so the file is complete and closed by the end of this
        // statement.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        // A file that does not exist gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    // Names of the files in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        // The directory iterator yields entries in no set order, so the names are sorted to give a
        // stable comparison.
        for (const auto& entry : std::filesystem::directory_iterator(path_)) result.push_back(entry.path().filename());
        std::sort(result.begin(), result.end());
        return result;
    }

private:
    std::filesystem::path path_;
};

}  // namespace wayloom::test

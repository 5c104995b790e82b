// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Nominatim's answers kept between runs, so that a point is not asked twice: one line per answer,
// "LAT,LNG<TAB>ADDRESS" in UTF-8 with the five-decimal coordinates, an empty address for a point
// without one; a later line for the same point wins. The file lies beside the profile, in a folder
// other accounts may share: it is the user's alone (ReadOwnFile, AppendOwnFile), and anything else
// under its name (a link, another account's file) is neither read nor written.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace wayloom {

class AddressCache {
public:
    // The file is read at the first use, not before; an empty path keeps answers for the run only.
    explicit AddressCache(std::filesystem::path path = {}) : path_(std::move(path)) {}

    std::optional<std::u16string> find(const std::string& key) const;
    // Keeps the answer and adds its line to the file. Failures are silent: the cache is a courtesy,
    // and the answers still serve the run.
    void put(const std::string& key, const std::u16string& address);

private:
    void load() const;

    std::filesystem::path path_;
    mutable bool loaded_ = false;
    mutable std::map<std::string, std::u16string> answers_;
};

}  // namespace wayloom

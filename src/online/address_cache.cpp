// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/address_cache.h"

#include <fstream>

#include "base/text_codec.h"

namespace wayloom {

AddressCache::AddressCache(std::filesystem::path path) : path_(std::move(path)) {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) answers_[line.substr(0, tab)] = FromUtf8(line.substr(tab + 1));
    }
}

std::optional<std::u16string> AddressCache::find(const std::string& key) const {
    const auto it = answers_.find(key);
    if (it == answers_.end()) return std::nullopt;
    return it->second;
}

void AddressCache::put(const std::string& key, const std::u16string& address) {
    answers_[key] = address;
    if (path_.empty()) return;
    // Written whole to a new name and renamed, so that a run ending halfway leaves the old file.
    std::filesystem::path fresh = path_;
    fresh += ".new";
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        for (const auto& [point, text] : answers_) out << point << '\t' << ToUtf8(text) << '\n';
        if (!out) return;
    }
    std::error_code error;
    std::filesystem::rename(fresh, path_, error);
}

}  // namespace wayloom

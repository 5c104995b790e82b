// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/address_cache.h"

#include <fstream>

#include "base/text_codec.h"

namespace wayloom {

void AddressCache::load() const {
    if (loaded_ || path_.empty()) return;
    loaded_ = true;
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) answers_[line.substr(0, tab)] = FromUtf8(line.substr(tab + 1));
    }
}

std::optional<std::u16string> AddressCache::find(const std::string& key) const {
    load();
    const auto it = answers_.find(key);
    if (it == answers_.end()) return std::nullopt;
    return it->second;
}

void AddressCache::put(const std::string& key, const std::u16string& address) {
    load();
    answers_[key] = address;
    if (path_.empty()) return;
    // One line added, in one write: the file is never rewritten whole.
    const std::string line = key + '\t' + ToUtf8(address) + '\n';
    std::ofstream(path_, std::ios::binary | std::ios::app).write(line.data(), static_cast<std::streamsize>(line.size()));
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/address_cache.h"

#include <string_view>

#include "base/private_files.h"
#include "base/text_codec.h"

namespace wayloom {

void AddressCache::load() const {
    if (loaded_ || path_.empty()) return;
    loaded_ = true;
    const std::optional<std::string> text = ReadOwnFile(path_.string());
    if (!text) return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos)
            answers_[std::string(line.substr(0, tab))] = FromUtf8(line.substr(tab + 1));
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
    AppendOwnFile(path_.string(), key + '\t' + ToUtf8(address) + '\n');
}

}  // namespace wayloom

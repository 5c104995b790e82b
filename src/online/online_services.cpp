// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/online_services.h"

#include "base/string_table.h"
#include "base/text_codec.h"

namespace wayloom {

std::string JoinAddress(const std::string& host, const std::string& path) {
    std::string joined = host;
    while (!joined.empty() && joined.back() == '/') joined.pop_back();
    if (path.empty() || path.front() != '/') joined += '/';
    return joined + path;
}

std::string ProgramUserAgent(std::string_view version) {
    // The address part comes from the string table entry AboutAddress, converted to UTF-8.
    return "Wayloom/" + std::string(version) + " (+https://" + ToUtf8(Text(TextId::AboutAddress)) + ")";
}

}  // namespace wayloom

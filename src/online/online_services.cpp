// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/online_services.h"

namespace wayloom {

std::string JoinAddress(const std::string& host, const std::string& path) {
    std::string joined = host;
    while (!joined.empty() && joined.back() == '/') joined.pop_back();
    if (path.empty() || path.front() != '/') joined += '/';
    return joined + path;
}

}  // namespace wayloom

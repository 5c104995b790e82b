// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sending side of the exchange socket. The waits block without running the event loop, as a
// synchronous window message would: nothing else happens here until the answer or the time limit.
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/exchange/exchange_frame.h"

namespace wayloom {

// Sends one message and waits at most `timeoutMs` in all for its reply; nullopt when no server has
// that name, or it does not answer in time, or closes before answering.
std::optional<std::uint32_t> SendExchangeMessage(const QString& server, const exchange::Header& header,
                                                 std::string_view block, int timeoutMs);

// Sends a notice (the drag has left) without waiting for the reply.
void PostExchangeMessage(const QString& server, const exchange::Header& header);

// The process ids of the running programs of a window class that listen (servers in the temporary
// folder whose process lives), this process left out.
std::vector<long long> RunningPrograms(const QString& windowClass);

}  // namespace wayloom

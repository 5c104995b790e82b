// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sending side of the exchange socket. A question waits for its answer without running the
// event loop, as a synchronous window message would, but never longer than its time limit (500 ms);
// a block of entries, which the receiver may take long to take, is sent while the caller's
// `progress` keeps the window going and may cancel it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/exchange/exchange_frame.h"

namespace wayloom {

// A program at the other end: its socket, and the process that must be listening on it.
struct ExchangePeer {
    std::string socket;
    long long pid = 0;
};

enum class AnswerStatus {
    Replied,
    NoAnswer,   // no such program, or no answer in time
    Untrusted,  // the socket or the program on it is not this user's program of that process id
    Cancelled,  // the caller's progress stopped the send
};

struct ExchangeAnswer {
    AnswerStatus status = AnswerStatus::NoAnswer;
    std::uint32_t reply = 0;
    bool is(std::uint32_t value) const { return status == AnswerStatus::Replied && reply == value; }
};

// Called between short waits of a long send with the bytes of the message written so far and in
// all; false cancels the send.
using SendProgress = std::function<bool(std::uint64_t written, std::uint64_t total)>;

// Sends one message and waits at most `timeoutMs` in all for its reply. Nothing is written before
// the peer is trusted (exchange_sockets.h). Without `progress` the waits block; with it they are
// cut into short ones between which `progress` is called.
ExchangeAnswer SendExchangeMessage(const ExchangePeer& peer, const exchange::Header& header, std::string_view block,
                                   int timeoutMs, const SendProgress& progress = {});

// Sends a notice (the drag has left) to a trusted peer without waiting for the reply; at most
// 500 ms in all.
void PostExchangeMessage(const ExchangePeer& peer, const exchange::Header& header);

}  // namespace wayloom

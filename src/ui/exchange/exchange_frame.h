// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages running copies of the program and the sibling editor send each other over a local
// socket: one connection per message, a 16-byte header (message, wParam, lParam, block length,
// each a little-endian 32-bit number), the block, then the receiver's 4-byte reply. Plain C++, so
// that a test peer can speak it too.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wayloom::exchange {

inline constexpr std::uint32_t MessageReceive = 0x8000;  // can you receive (1) / take the block (0)
inline constexpr std::uint32_t MessageDrag = 0x8001;     // drag over (0) / drop (1) / left (2) / dropped (3)
inline constexpr std::uint32_t WParamQuery = 1;          // of MessageReceive
inline constexpr std::uint32_t WParamTake = 0;
inline constexpr std::uint32_t WParamDragOver = 0;       // of MessageDrag
inline constexpr std::uint32_t WParamDrop = 1;
inline constexpr std::uint32_t WParamLeave = 2;
// The desktop's drag and drop let the drag of the receiver fall on the sender's window, whose
// process id is lParam: the receiver then hands its rows over to that program.
inline constexpr std::uint32_t WParamDropped = 3;

// The desktop drag that carries rows over other programs' windows holds only the server name of
// the program they come from; the rows themselves follow over the socket.
inline constexpr char DragMimeType[] = "application/x-wayloom-drag-source";

inline constexpr std::uint32_t ReplyReady = 7;
inline constexpr std::uint32_t ReplyBusy = 1;
inline constexpr std::uint32_t ReplyDone = 0;

inline constexpr std::size_t HeaderBytes = 16;
inline constexpr std::size_t ReplyBytes = 4;
// A block larger than this is refused before any of it is read (a million short entries fit).
inline constexpr std::uint32_t MaxBlockBytes = 256u << 20;

// The waits of a sender: for the answer to a question, and for the receiver to take a block.
inline constexpr int QueryTimeoutMs = 500;
inline constexpr int TransferTimeoutMs = 60000;

struct Header {
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::uint32_t lParam = 0;
    std::uint32_t blockBytes = 0;
};

// The header and block of a message.
std::string EncodeMessage(const Header& header, std::string_view block = {});
std::string EncodeReply(std::uint32_t reply);

// A header the receiver handles, or nullopt: an unknown message or wParam, a block on a message
// that carries none (only "take" and "drop" do) or one over MaxBlockBytes.
std::optional<Header> DecodeHeader(std::string_view bytes);

// The server name of a running program: its window class, '-', its process id.
std::string ServerName(std::string_view windowClass, long long pid);
// The process id in a server name of that window class, or nullopt for any other text.
std::optional<long long> ServerPid(std::string_view name, std::string_view windowClass);

}  // namespace wayloom::exchange

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exchange/exchange_frame.h"

namespace wayloom::exchange {

namespace {

void PutUint32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

bool CarriesBlock(const Header& header) {
    return (header.message == MessageReceive && header.wParam == WParamTake) ||
           (header.message == MessageDrag && header.wParam == WParamDrop);
}

}  // namespace

std::string EncodeMessage(const Header& header, std::string_view block) {
    std::string out;
    out.reserve(HeaderBytes + block.size());
    PutUint32(out, header.message);
    PutUint32(out, header.wParam);
    PutUint32(out, header.lParam);
    PutUint32(out, static_cast<std::uint32_t>(block.size()));
    out += block;
    return out;
}

std::string EncodeReply(std::uint32_t reply) {
    std::string out;
    PutUint32(out, reply);
    return out;
}

std::uint32_t ReadUint32(std::string_view bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    return value;
}

std::optional<Header> DecodeHeader(std::string_view bytes) {
    if (bytes.size() < HeaderBytes) return std::nullopt;
    Header header{ReadUint32(bytes), ReadUint32(bytes.substr(4)), ReadUint32(bytes.substr(8)), ReadUint32(bytes.substr(12))};
    const bool known = (header.message == MessageReceive && header.wParam <= WParamQuery) ||
                       (header.message == MessageDrag && header.wParam <= WParamDropped);
    if (!known || header.blockBytes > MaxBlockBytes || (header.blockBytes > 0 && !CarriesBlock(header)))
        return std::nullopt;
    return header;
}

std::string ServerName(std::string_view windowClass, long long pid) {
    return std::string(windowClass) + '-' + std::to_string(pid);
}

std::optional<long long> ServerPid(std::string_view name, std::string_view windowClass) {
    if (name.size() <= windowClass.size() + 1 || name.substr(0, windowClass.size()) != windowClass ||
        name[windowClass.size()] != '-')
        return std::nullopt;
    const std::string_view digits = name.substr(windowClass.size() + 1);
    if (digits.size() > 9 || digits.front() == '0') return std::nullopt;
    long long pid = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

}  // namespace wayloom::exchange

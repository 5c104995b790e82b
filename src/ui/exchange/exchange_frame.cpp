// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exchange/exchange_frame.h"

#include "base/little_endian.h"

namespace wayloom::exchange {

namespace {

bool CarriesBlock(const Header& header) {
    return (header.message == MessageReceive && header.wParam == WParamTake) ||
           (header.message == MessageDrag && header.wParam == WParamDrop);
}

}  // namespace

std::string EncodeMessage(const Header& header, std::string_view block) {
    std::string out;
    out.reserve(HeaderBytes + block.size());
    AppendUint32Le(out, header.message);
    AppendUint32Le(out, header.wParam);
    AppendUint32Le(out, header.lParam);
    AppendUint32Le(out, static_cast<std::uint32_t>(block.size()));
    out += block;
    return out;
}

std::string EncodeReply(std::uint32_t reply) {
    std::string out;
    AppendUint32Le(out, reply);
    return out;
}

std::optional<Header> DecodeHeader(std::string_view bytes) {
    if (bytes.size() < HeaderBytes) return std::nullopt;
    Header header{ReadUint32Le(bytes), ReadUint32Le(bytes, 4), ReadUint32Le(bytes, 8), ReadUint32Le(bytes, 12)};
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

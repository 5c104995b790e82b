// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Microsoft cabinet built byte by byte, for the tests of the ephemeris unpacking: one uncompressed
// folder holding one data block, and every member starting at the block's first byte, so that
// thousands of members cost the cabinet a few bytes each (the shape of a "cabinet bomb").
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wayloom::test {

struct CabinetMember {
    std::string name;
    std::uint32_t length;  // the size the member states; more than the block is never extracted
};

inline std::string HandMadeCabinet(const std::vector<CabinetMember>& members, std::uint16_t blockBytes,
                                   char fill = 'e') {
    const auto put16 = [](std::string& bytes, std::uint32_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8 & 0xFF);
    };
    const auto put32 = [&](std::string& bytes, std::uint32_t value) {
        put16(bytes, value & 0xFFFF);
        put16(bytes, value >> 16);
    };
    std::string files;  // CFFILE records
    for (const CabinetMember& member : members) {
        put32(files, member.length);
        put32(files, 0);       // offset in the folder
        put16(files, 0);       // folder 0
        put16(files, 0x5A21);  // date
        put16(files, 0);       // time
        put16(files, 0x20);    // archive attribute
        files += member.name;
        files += '\0';
    }
    constexpr std::uint32_t HeaderBytes = 36;
    constexpr std::uint32_t FolderBytes = 8;
    const auto dataStart = static_cast<std::uint32_t>(HeaderBytes + FolderBytes + files.size());
    std::string cabinet = "MSCF";
    put32(cabinet, 0);
    put32(cabinet, dataStart + 8 + blockBytes);  // the cabinet's size
    put32(cabinet, 0);
    put32(cabinet, HeaderBytes + FolderBytes);  // first CFFILE
    put32(cabinet, 0);
    cabinet += '\3';  // version 1.3
    cabinet += '\1';
    put16(cabinet, 1);  // folders
    put16(cabinet, static_cast<std::uint32_t>(members.size()));
    put16(cabinet, 0);  // flags
    put16(cabinet, 0);  // set id
    put16(cabinet, 0);  // cabinet number
    put32(cabinet, dataStart);  // CFFOLDER: its first data block,
    put16(cabinet, 1);          // one block,
    put16(cabinet, 0);          // stored without compression
    cabinet += files;
    put32(cabinet, 0);  // CFDATA: no checksum
    put16(cabinet, blockBytes);
    put16(cabinet, blockBytes);
    cabinet += std::string(blockBytes, fill);
    return cabinet;
}

}  // namespace wayloom::test

// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/ephemeris.h"

#include <mspack.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "base/private_files.h"
#include "online/online_services.h"

namespace wayloom {

namespace fs = std::filesystem;

namespace {

constexpr const char* MetaFileName = "ee_meta.txt";
constexpr const char* PartSuffix = ".wayloom-part";

// True when the member, without the packer's folders, is `wanted` (letter case aside, as on the
// device's FAT card).
bool IsMember(const char* member, std::string_view wanted) {
    std::string_view name = member ? member : "";
    if (const std::size_t slash = name.find_last_of("\\/"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// A member the device takes: its name there, the largest size allowed, and whether it must be in
// the cabinet.
struct Wanted {
    const char* name;
    std::uint64_t limit;
    bool required;
    bool taken = false;
};

struct Member {
    fs::path part;
    fs::path target;
};

// Extracts the wanted members under their temporary names; false (temporaries removed) on any
// failure, a member over its limit, or a required member missing.
bool ExtractMembers(const fs::path& cabinet, const fs::path& folder, std::vector<Wanted> wanted,
                    std::vector<Member>& members) {
    mscab_decompressor* cab = mspack_create_cab_decompressor(nullptr);
    if (!cab) return false;
    bool ok = false;
    const std::string name = cabinet.string();  // the cabinet keeps this name to read it again
    if (mscabd_cabinet* opened = cab->open(cab, name.c_str())) {
        ok = true;
        for (mscabd_file* file = opened->files; file && ok; file = file->next) {
            const auto match = std::find_if(wanted.begin(), wanted.end(),
                                            [&](const Wanted& w) { return !w.taken && IsMember(file->filename, w.name); });
            if (match == wanted.end()) continue;  // not the device's, or a second copy: not written
            match->taken = true;
            // libmspack writes exactly the member's stated length, so this bounds what reaches the disk.
            if (static_cast<std::uint64_t>(file->length) > match->limit) {
                ok = false;
                break;
            }
            Member member{folder / (std::string(match->name) + PartSuffix), folder / match->name};
            members.push_back(member);
            ok = cab->extract(cab, file, member.part.string().c_str()) == MSPACK_ERR_OK;
        }
        for (const Wanted& w : wanted) ok = ok && (w.taken || !w.required);
        cab->close(cab, opened);
    }
    mspack_destroy_cab_decompressor(cab);
    if (!ok) {
        std::error_code ignored;
        for (const Member& member : members) fs::remove(member.part, ignored);
        members.clear();
    }
    return ok;
}

bool Stamp(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return false;
    fs::last_write_time(file, fs::file_time_type::clock::now(), error);
    return !error;
}

}  // namespace

const char* ChipFileName(GpsChip chip) { return chip == GpsChip::GlobalLocate ? "lto.dat" : "packedephemeris.ee"; }

std::string EphemerisUrl(const std::string& host, GpsChip chip) {
    return JoinAddress(host, chip == GpsChip::GlobalLocate
                                 ? "/download/Ephemeris.cab?type=ephemeris&eeProvider=globalLocate&devicecode=1"
                                 : "/download/Ephemeris.cab?type=ephemeris&eeProvider=SiRFStarIII&devicecode=2");
}

std::optional<DetectedDevice> DetectDevice(const std::vector<Drive>& drives) {
    for (int i = static_cast<int>(drives.size()) - 1; i >= 0; --i) {
        if (!drives[i].removable) continue;
        std::error_code error;
        for (const GpsChip chip : {GpsChip::GlobalLocate, GpsChip::SirfStar})
            if (fs::is_regular_file(drives[i].root / "ephem" / ChipFileName(chip), error)) return DetectedDevice{i, chip};
    }
    return std::nullopt;
}

fs::path EphemerisCabinetPath() {
    const std::string folder = PrivateRuntimeFolder();
    if (folder.empty()) return {};
    return fs::path(folder) / ("Ephemeris-" + std::to_string(::getpid()) + ".cab");
}

std::optional<EphemerisFailure> DownloadEphemeris(WebFetch& web, const std::string& url, const fs::path& cabinet,
                                                  const std::function<void(std::uint64_t)>& progress, bool& cancelled) {
    cancelled = false;
    if (cabinet.empty()) return EphemerisFailure{TextId::GpsFixCannotSave, {}};
    // An earlier download (or a link planted under the name) goes; removing a link leaves its target.
    std::error_code ignored;
    fs::remove(cabinet, ignored);
    const int fd = CreatePrivateFile(cabinet.string());
    std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out) {
        if (fd >= 0) ::close(fd);
        return EphemerisFailure{TextId::GpsFixCannotSave, {}};
    }
    std::uint64_t received = 0;
    bool tooLarge = false;
    FetchRequest request;
    request.url = url;
    request.limit = 0;
    request.noCache = true;
    request.sink = [&](std::string_view piece) {
        if (received + piece.size() > EphemerisSizeLimit) {
            tooLarge = true;
            return false;
        }
        received += piece.size();
        if (progress) progress(received);
        return std::fwrite(piece.data(), 1, piece.size(), out) == piece.size();
    };
    const FetchResult result = web.fetch(request);
    const bool written = std::fclose(out) == 0;
    if (tooLarge) {
        fs::remove(cabinet, ignored);
        return EphemerisFailure{TextId::GpsFixEmptyDownload, {}};
    }
    switch (result.status) {
    case FetchStatus::Ok:
        if (!written) break;
        return std::nullopt;
    case FetchStatus::Cancelled:
        cancelled = true;
        return std::nullopt;
    case FetchStatus::Empty:
        return EphemerisFailure{TextId::GpsFixEmptyDownload, {}};
    case FetchStatus::NoConnection:
        return EphemerisFailure{TextId::GpsFixNoConnection, {}};
    case FetchStatus::SinkFailed:
        break;
    }
    return EphemerisFailure{TextId::GpsFixWriteDenied, cabinet.u16string()};
}

std::optional<EphemerisFailure> UnpackEphemeris(const fs::path& cabinet, const fs::path& folder, GpsChip chip) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return EphemerisFailure{TextId::GpsFixCannotSave, {}};
    std::vector<Member> members;
    if (!ExtractMembers(cabinet, folder,
                        {{ChipFileName(chip), EphemerisSizeLimit, true}, {MetaFileName, EphemerisMetaLimit, false}},
                        members))
        return EphemerisFailure{TextId::GpsFixCannotUpdate, {}};
    for (std::size_t i = 0; i < members.size(); ++i) {
        fs::rename(members[i].part, members[i].target, error);
        if (error) {
            // No part file stays behind on the device, this one's or a later one's.
            for (std::size_t later = i; later < members.size(); ++later) fs::remove(members[later].part, error);
            return EphemerisFailure{TextId::GpsFixCannotSave, {}};
        }
    }
    if (!Stamp(folder / ChipFileName(chip)) || !Stamp(folder / MetaFileName))
        return EphemerisFailure{TextId::GpsFixCannotUpdate, {}};
    return std::nullopt;
}

}  // namespace wayloom

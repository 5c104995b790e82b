// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/ephemeris.h"

#include <mspack.h>

#include <fstream>
#include <system_error>

#include "online/online_services.h"

namespace wayloom {

namespace fs = std::filesystem;

namespace {

constexpr const char* MetaFileName = "ee_meta.txt";
constexpr const char* PartSuffix = ".wayloom-part";

// Member names may carry the packer's folders: only the last part is used, so nothing lands
// outside the device folder.
std::string MemberName(const char* name) {
    std::string text = name ? name : "";
    const std::size_t slash = text.find_last_of("\\/");
    if (slash != std::string::npos) text.erase(0, slash + 1);
    return text == "." || text == ".." ? std::string() : text;
}

struct Member {
    fs::path part;
    fs::path target;
};

// Extracts every member under its temporary name; false (temporaries removed) on any failure.
bool ExtractMembers(const fs::path& cabinet, const fs::path& folder, std::vector<Member>& members) {
    mscab_decompressor* cab = mspack_create_cab_decompressor(nullptr);
    if (!cab) return false;
    bool ok = false;
    const std::string name = cabinet.string();  // the cabinet keeps this name to read it again
    if (mscabd_cabinet* opened = cab->open(cab, name.c_str())) {
        ok = opened->files != nullptr;
        for (mscabd_file* file = opened->files; file && ok; file = file->next) {
            const std::string memberName = MemberName(file->filename);
            if (memberName.empty()) continue;
            Member member{folder / (memberName + PartSuffix), folder / memberName};
            members.push_back(member);
            ok = cab->extract(cab, file, member.part.string().c_str()) == MSPACK_ERR_OK;
        }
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

std::optional<EphemerisFailure> DownloadEphemeris(WebFetch& web, const std::string& url, const fs::path& cabinet,
                                                  const std::function<void(std::uint64_t)>& progress, bool& cancelled) {
    cancelled = false;
    std::ofstream out(cabinet, std::ios::binary | std::ios::trunc);
    if (!out) return EphemerisFailure{TextId::GpsFixCannotSave, {}};
    std::uint64_t received = 0;
    FetchRequest request;
    request.url = url;
    request.limit = 0;
    request.noCache = true;
    request.sink = [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        received += piece.size();
        if (progress) progress(received);
        return static_cast<bool>(out);
    };
    const FetchResult result = web.fetch(request);
    out.close();
    switch (result.status) {
    case FetchStatus::Ok:
        if (out.fail()) break;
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
    if (!ExtractMembers(cabinet, folder, members)) return EphemerisFailure{TextId::GpsFixCannotUpdate, {}};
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

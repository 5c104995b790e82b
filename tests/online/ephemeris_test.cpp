// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/ephemeris.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/private_files.h"
#include "support/hand_made_cabinet.h"

namespace wayloom {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct EphemerisFolder : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("wayloom-ephemeris-" + std::to_string(::getpid()));
    fs::path device = root / "device" / "ephem";
    EphemerisFolder() { fs::remove_all(root); }
    ~EphemerisFolder() override { fs::remove_all(root); }

    // A cabinet holding the files (name, content), made with gcab; `compressed`: MSZIP.
    fs::path cabinet(const std::vector<std::pair<std::string, std::string>>& files, bool compressed = false) {
        const fs::path source = root / "source";
        std::string command = "cd '" + source.string() + "' && gcab -c -n " + (compressed ? "-z '" : "'") +
                              (root / "Ephemeris.cab").string() + "'";
        for (const auto& [name, content] : files) {
            Write(source / name, content);
            command += " '" + name + "'";
        }
        EXPECT_EQ(std::system(command.c_str()), 0);
        return root / "Ephemeris.cab";
    }
};

TEST_F(EphemerisFolder, ACabinetUnpacksIntoTheDeviceFolder) {
    const fs::path cab = cabinet({{"lto.dat", std::string(5000, 'n')}, {"ee_meta.txt", "meta"}});
    Write(device / "lto.dat", "old");
    EXPECT_FALSE(UnpackEphemeris(cab, device, GpsChip::GlobalLocate));
    EXPECT_EQ(Read(device / "lto.dat"), std::string(5000, 'n'));
    EXPECT_EQ(Read(device / "ee_meta.txt"), "meta");
    for (const auto& entry : fs::directory_iterator(device))
        EXPECT_EQ(entry.path().extension(), entry.path().filename() == "lto.dat" ? ".dat" : ".txt");

    // "Guardar" on a drive without the folder: it is made.
    const fs::path fresh = root / "fixed" / "ephem";
    EXPECT_FALSE(UnpackEphemeris(cab, fresh, GpsChip::GlobalLocate));
    EXPECT_EQ(Read(fresh / "ee_meta.txt"), "meta");
}

TEST_F(EphemerisFolder, ABrokenCabinetLeavesTheDeviceFileAsItWas) {
    const std::string good = Read(cabinet({{"lto.dat", std::string(40000, 'n')}, {"ee_meta.txt", "meta"}}));
    Write(device / "lto.dat", "old");
    Write(device / "ee_meta.txt", "old meta");
    const std::string broken[] = {"not a cabinet", good.substr(0, good.size() / 2), ""};
    for (const std::string& bytes : broken) {
        Write(root / "broken.cab", bytes);
        const std::optional<EphemerisFailure> failure = UnpackEphemeris(root / "broken.cab", device, GpsChip::GlobalLocate);
        ASSERT_TRUE(failure) << bytes.size();
        EXPECT_EQ(failure->text, TextId::GpsFixCannotUpdate);
        EXPECT_EQ(Read(device / "lto.dat"), "old");
        EXPECT_EQ(Read(device / "ee_meta.txt"), "old meta");
        EXPECT_EQ(std::distance(fs::directory_iterator(device), fs::directory_iterator()), 2);  // no leftovers
    }
    // Without "ee_meta.txt" on the device or in the cabinet the update fails.
    const fs::path other = cabinet({{"packedephemeris.ee", "s"}});
    fs::remove(device / "ee_meta.txt");
    EXPECT_EQ(UnpackEphemeris(other, device, GpsChip::SirfStar)->text, TextId::GpsFixCannotUpdate);  // no ee_meta.txt
}

// Only the chip's file and "ee_meta.txt" reach the device, each once and within its limit: a cabinet
// of 4,000 members sharing one data block writes two files, and nothing else in it is written.
TEST_F(EphemerisFolder, OnlyTheDevicesFilesAreUnpackedWithinTheirLimits) {
    std::vector<test::CabinetMember> bomb{{"ephem\\LTO.DAT", 30000}};
    for (int i = 1; i < 4000; ++i) {
        const char* const names[] = {"lto.dat", "ee_meta.txt", "../../outside.dat", "junk.bin"};
        bomb.push_back({names[i % 4], 30000});
    }
    Write(root / "bomb.cab", test::HandMadeCabinet(bomb, 30000));
    EXPECT_FALSE(UnpackEphemeris(root / "bomb.cab", device, GpsChip::GlobalLocate));
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root / "device")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ee_meta.txt", "ephem", "lto.dat"}));
    EXPECT_EQ(Read(device / "lto.dat"), std::string(30000, 'e'));

    // A member that expands beyond its limit (a small compressed cabinet), or a cabinet without the
    // chip's file: the device keeps its files.
    Write(device / "lto.dat", "old");
    const std::string refused[] = {
        Read(cabinet({{"lto.dat", std::string(EphemerisSizeLimit + 1, '\0')}, {"ee_meta.txt", "meta"}}, true)),
        Read(cabinet({{"lto.dat", "new"}, {"ee_meta.txt", std::string(EphemerisMetaLimit + 1, ' ')}}, true)),
        test::HandMadeCabinet({{"ee_meta.txt", 10}, {"packedephemeris.ee", 10}, {"junk.bin", 10}}, 10),
    };
    for (const std::string& bytes : refused) {
        ASSERT_LT(bytes.size(), 1000000u);
        Write(root / "refused.cab", bytes);
        const auto failure = UnpackEphemeris(root / "refused.cab", device, GpsChip::GlobalLocate);
        ASSERT_TRUE(failure) << bytes.size();
        EXPECT_EQ(failure->text, TextId::GpsFixCannotUpdate);
        EXPECT_EQ(Read(device / "lto.dat"), "old");
        EXPECT_EQ(std::distance(fs::directory_iterator(device), fs::directory_iterator()), 2);  // no part files
    }
}

TEST_F(EphemerisFolder, TheLastRemovableDriveWithAChipFileIsTheDevice) {
    Write(root / "a" / "ephem" / "lto.dat", "");
    Write(root / "b" / "ephem" / "packedephemeris.ee", "");
    Write(root / "c" / "ephem" / "lto.dat", "");
    fs::create_directories(root / "d" / "ephem" / "lto.dat");  // a folder is not the file
    const auto found = [&](std::vector<Drive> drives) { return DetectDevice(drives); };
    auto both = found({{root / "a", true}, {root / "b", true}, {root / "c", false}, {root / "d", true}});
    ASSERT_TRUE(both);
    EXPECT_EQ(both->drive, 1);
    EXPECT_EQ(both->chip, GpsChip::SirfStar);
    EXPECT_EQ(found({{root / "a", true}, {root / "x", true}})->chip, GpsChip::GlobalLocate);
    EXPECT_FALSE(found({{root / "c", false}, {root / "d", true}}));
    EXPECT_EQ(EphemerisUrl("http://host/", GpsChip::SirfStar),
              "http://host/download/Ephemeris.cab?type=ephemeris&eeProvider=SiRFStarIII&devicecode=2");
}

class PiecesFetch final : public WebFetch {
public:
    FetchStatus status = FetchStatus::Ok;
    std::vector<std::string> pieces;
    FetchResult fetch(const FetchRequest& request) override {
        FetchResult result{status, {}, 0};
        for (const std::string& piece : pieces) {
            result.bytes += piece.size();
            if (!request.sink(piece)) return {FetchStatus::SinkFailed, {}, result.bytes};
        }
        return result;
    }
};

TEST_F(EphemerisFolder, DownloadOutcomes) {
    fs::create_directories(root);
    PiecesFetch web;
    web.pieces = {"abc", "de"};
    std::vector<std::uint64_t> seen;
    bool cancelled = true;
    EXPECT_FALSE(DownloadEphemeris(web, "u", root / "e.cab", [&](std::uint64_t n) { seen.push_back(n); }, cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Read(root / "e.cab"), "abcde");
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{3, 5}));

    struct Case {
        FetchStatus status;
        std::optional<TextId> text;
    };
    for (const Case& c : {Case{FetchStatus::NoConnection, TextId::GpsFixNoConnection},
                          Case{FetchStatus::Empty, TextId::GpsFixEmptyDownload}, Case{FetchStatus::Cancelled, {}}}) {
        web.status = c.status;
        web.pieces.clear();
        const auto failure = DownloadEphemeris(web, "u", root / "e.cab", {}, cancelled);
        EXPECT_EQ(failure ? std::optional<TextId>(failure->text) : std::nullopt, c.text);
        EXPECT_EQ(cancelled, c.status == FetchStatus::Cancelled);
    }
    EXPECT_EQ(DownloadEphemeris(web, "u", root / "missing" / "e.cab", {}, cancelled)->text, TextId::GpsFixCannotSave);

    // Past the limit the download stops and its file goes.
    web.status = FetchStatus::Ok;
    web.pieces.assign(17, std::string(1 << 20, 'x'));
    EXPECT_EQ(DownloadEphemeris(web, "u", root / "e.cab", {}, cancelled)->text, TextId::GpsFixEmptyDownload);
    EXPECT_FALSE(fs::exists(root / "e.cab"));
}

// The download's file lies in the private runtime folder, is the user's alone, and is made anew: a
// link planted under its name is replaced, never written through.
TEST_F(EphemerisFolder, TheDownloadIsAPrivateFileOfItsOwn) {
    EXPECT_EQ(EphemerisCabinetPath().parent_path(), fs::path(PrivateRuntimeFolder()));
    fs::create_directories(root);
    Write(root / "victim", "intact");
    fs::create_symlink(root / "victim", root / "e.cab");
    PiecesFetch web;
    web.pieces = {"cabinet"};
    bool cancelled = false;
    EXPECT_FALSE(DownloadEphemeris(web, "u", root / "e.cab", {}, cancelled));
    EXPECT_EQ(Read(root / "victim"), "intact");
    struct stat info {};
    ASSERT_EQ(::lstat((root / "e.cab").c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Read(root / "e.cab"), "cabinet");
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/tomtom_device.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace wayloom {
namespace {

using test::TempFolder;

// A mount table of its own, its mount points under a scratch folder standing for "/".
class DeviceTest : public testing::Test {
protected:
    // One line of /proc/self/mountinfo mounting `device` at `mountPoint` (escaped as the kernel does).
    void Mount(const std::string& mountPoint, const std::string& device = "/dev/sdb1") {
        mounts += std::to_string(30 + lines) + " 1 8:17 / " + mountPoint + " rw,nosuid,nodev shared:" +
                  std::to_string(lines) + " - vfat " + device + " rw,fmask=0022\n";
        ++lines;
        folder.write("mountinfo", mounts);
    }
    // A folder below the root, with its parents.
    std::filesystem::path Make(const std::string& path) {
        const std::filesystem::path made = folder.path() / path;
        std::filesystem::create_directories(made);
        return made;
    }
    MountTable Table() const { return {folder.path() / "mountinfo", folder.path()}; }

    TempFolder folder;
    std::string mounts;
    int lines = 0;
};

TEST_F(DeviceTest, RemovableVolumesAreTheMountsUnderMediaAndRunMedia) {
    Mount("/", "/dev/sda1");
    Mount("/home", "/dev/sda2");
    Mount("/media");
    Mount("/media/ana/TOMTOM");
    Mount("/mnt/disk");
    Mount("/run/media/ana/SD\\040CARD");
    Mount("/run/user/1000");
    Mount("/media/ana/TOMTOM");  // mounted over itself: still one volume
    Mount("/media2/x");
    const std::vector<std::filesystem::path> expected{folder.path() / "media/ana/TOMTOM",
                                                      folder.path() / "run/media/ana/SD CARD"};
    EXPECT_EQ(RemovableVolumes(Table()), expected);
    EXPECT_TRUE(RemovableVolumes({folder.path() / "none", folder.path()}).empty());
}

TEST_F(DeviceTest, ADeviceHasAnItnFolderOrTomTomsBifFile) {
    struct Case {
        const char* volume;
        const char* made;  // a folder, or a file when it has a dot
        const char* itnFolder;  // expected, or empty for no device
    } cases[] = {
        {"media/ana/GO", "itn", "itn"},
        {"media/ana/CARD", "ITN", "ITN"},  // FAT names ignore case
        {"media/ana/NEW", "ttgo.bif", "itn"},
        {"media/ana/BIF", "TTGO.BIF", "itn"},
        {"media/ana/STICK", "fotos", ""},
        {"media/ana/ODD", "itn.txt", ""},
    };
    std::vector<TomTomDevice> expected;
    for (const Case& c : cases) {
        const std::filesystem::path volume = Make(c.volume);
        if (std::string(c.made).find('.') != std::string::npos) folder.write(std::string(c.volume) + "/" + c.made, "x");
        else Make(std::string(c.volume) + "/" + c.made);
        Mount(std::string("/") + c.volume);
        const std::optional<TomTomDevice> device = TomTomDeviceAt(volume);
        if (*c.itnFolder == 0) {
            EXPECT_FALSE(device) << c.volume;
            continue;
        }
        ASSERT_TRUE(device) << c.volume;
        EXPECT_EQ(device->itnFolder, volume / c.itnFolder) << c.volume;
        expected.push_back(*device);
    }
    // A file named itn is no folder, and a folder that is not mounted is no device.
    folder.write("media/ana/ODD/itn", "x");
    EXPECT_FALSE(TomTomDeviceAt(folder.path() / "media/ana/ODD"));
    Make("media/ana/GONE/itn");
    EXPECT_EQ(TomTomDevices(Table()), expected);
}

TEST_F(DeviceTest, NoRemovableVolumeNoDevice) {
    Mount("/", "/dev/sda1");
    Make("itn");  // the root itself is never a device
    EXPECT_TRUE(RemovableVolumes(Table()).empty());
    EXPECT_TRUE(TomTomDevices(Table()).empty());
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The QuickGPSfix dialog's steps against a local download server: the device found and its chip's
// cabinet unpacked into it; no device until a card is plugged in; a server with nothing to give,
// then "Reintentar".
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "local_server.h"
#include "support/hand_made_cabinet.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/gps_fix_dialog.h"
#include "ui/online/qt_web_fetch.h"

namespace wayloom {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class GpsFixWindow : public ::testing::Test {
protected:
    QTemporaryDir folder;
    fs::path root{folder.path().toStdString()};
    fs::path fixedDisk = root / "disk";
    fs::path card = root / "card";
    QtWebFetch web{nullptr};

    // A cabinet of the chip's file and the metadata file, made with gcab.
    QByteArray Cabinet(const std::string& chipFile) {
        Write(root / "source" / chipFile, "nuevas efemerides");
        Write(root / "source" / "ee_meta.txt", "meta");
        const std::string command = "cd '" + (root / "source").string() + "' && gcab -c -n '" +
                                    (root / "made.cab").string() + "' '" + chipFile + "' ee_meta.txt";
        EXPECT_EQ(std::system(command.c_str()), 0);
        const std::string bytes = Read(root / "made.cab");
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    // Runs the dialog until its machine stops; returns the status text.
    std::string Run(GpsFixDialog& dialog) {
        dialog.show();
        QElapsedTimer clock;
        clock.start();
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        } while (!dialog.idle() && clock.elapsed() < 20000);
        return dialog.statusText().toStdString();
    }

    GpsFixDialog::Services Services(const test::LocalServer& server) {
        return {web, server.url(""), root / "Ephemeris.cab",
                [this] { return std::vector<Drive>{{fixedDisk, false}, {card, true}}; }};
    }
};

// The drives offered are the removable volumes alone: none when only fixed disks are mounted, so
// that "Guardar" cannot write into the root of the system.
TEST_F(GpsFixWindow, OnlyRemovableVolumesAreOffered) {
    const MountTable table{root / "mountinfo", root};
    Write(table.file, "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n21 20 8:2 / /home rw - ext4 /dev/sda2 rw\n");
    EXPECT_TRUE(MountedDrives(table).empty());
    GpsFixDialog::Services services{web, "http://127.0.0.1:9/", root / "Ephemeris.cab",
                                    [&] { return MountedDrives(table); }};
    GpsFixDialog none(services, false, nullptr);
    EXPECT_EQ(Run(none), "No se puede reconocer el chip de GPS");
    EXPECT_FALSE(FindControl(none, GpsFixDialog::DriveList)->isEnabled());
    EXPECT_FALSE(FindControl(none, GpsFixDialog::Save)->isEnabled());

    Write(table.file, "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n30 20 8:17 / /media/ana/GO rw - vfat /dev/sdb1 rw\n");
    const std::vector<Drive> drives = MountedDrives(table);
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(drives[0].root, root / "media/ana/GO");
    EXPECT_TRUE(drives[0].removable);
}

TEST_F(GpsFixWindow, TheCardsChipIsRecognisedAndItsCabinetUnpackedIntoIt) {
    const QByteArray cabinet = Cabinet("packedephemeris.ee");
    test::LocalServer server([&](const QByteArray& line) -> std::optional<QByteArray> {
        return line.contains("eeProvider=SiRFStarIII&devicecode=2") ? test::LocalServer::Ok(cabinet)
                                                                    : test::LocalServer::Ok("", "404 Not Found");
    });
    Write(card / "ephem" / "packedephemeris.ee", "viejas");
    Write(fixedDisk / "ephem" / "lto.dat", "a fixed disk is never the device");
    GpsFixDialog dialog(Services(server), false, nullptr);
    EXPECT_EQ(Run(dialog), "Actualizar archivo de ephemeris");
    EXPECT_EQ(Read(card / "ephem" / "packedephemeris.ee"), "nuevas efemerides");
    EXPECT_EQ(Read(card / "ephem" / "ee_meta.txt"), "meta");
    EXPECT_EQ(FindControl(dialog, GpsFixDialog::Cancel)->property("text").toString().toStdString(), "Cerrar");
    dialog.close();
    EXPECT_FALSE(fs::exists(root / "Ephemeris.cab"));
}

TEST_F(GpsFixWindow, FailuresWaitForRetryAndLeaveTheDeviceFileAlone) {
    bool serve = false;
    const QByteArray cabinet = Cabinet("lto.dat");
    test::LocalServer server([&](const QByteArray&) -> std::optional<QByteArray> {
        return serve ? test::LocalServer::Ok(cabinet) : test::LocalServer::Ok("");
    });
    // No card at first; plugged in, it is found without a press of "Reintentar".
    bool plugged = false;
    GpsFixDialog::Services services = Services(server);
    services.listDrives = [&] {
        std::vector<Drive> drives{{fixedDisk, false}};
        if (plugged) drives.push_back({card, true});
        return drives;
    };
    GpsFixDialog dialog(services, false, nullptr);
    EXPECT_EQ(Run(dialog), "No se puede reconocer el chip de GPS");
    Write(card / "ephem" / "lto.dat", "viejas");
    plugged = true;
    QElapsedTimer clock;
    clock.start();
    while (dialog.idle() && clock.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(Run(dialog), "No se puede descargar el archivo de ephemeris");
    EXPECT_EQ(Read(card / "ephem" / "lto.dat"), "viejas");
    serve = true;
    static_cast<QAbstractButton*>(FindControl(dialog, GpsFixDialog::Retry))->click();
    EXPECT_EQ(Run(dialog), "Actualizar archivo de ephemeris");
    EXPECT_EQ(Read(card / "ephem" / "lto.dat"), "nuevas efemerides");
}

// A server that sends more than any ephemeris cabinet stops at the download's limit with the
// download message; a cabinet of thousands of members sharing one block then writes only the
// chip's file and "ee_meta.txt".
TEST_F(GpsFixWindow, AnEndlessDownloadStopsAtTheLimitAndACabinetBombWritesOnlyTheDevicesFiles) {
    std::vector<test::CabinetMember> members;
    for (int i = 0; i < 4000; ++i) members.push_back({i % 2 ? "ee_meta.txt" : "lto.dat", 30000});
    members.push_back({"autorun.inf", 30000});
    const std::string bomb = test::HandMadeCabinet(members, 30000);
    bool endless = true;
    test::LocalServer server([&](const QByteArray&) -> std::optional<QByteArray> {
        if (!endless) return test::LocalServer::Ok(QByteArray(bomb.data(), static_cast<qsizetype>(bomb.size())));
        // No length announced: the body runs on past the limit.
        return QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") +
               QByteArray(static_cast<qsizetype>(EphemerisSizeLimit) + (1 << 20), 'x');
    });
    Write(card / "ephem" / "lto.dat", "viejas");
    GpsFixDialog dialog(Services(server), false, nullptr);
    EXPECT_EQ(Run(dialog), "No se puede descargar el archivo de ephemeris");
    EXPECT_FALSE(fs::exists(root / "Ephemeris.cab"));
    EXPECT_EQ(Read(card / "ephem" / "lto.dat"), "viejas");

    endless = false;
    static_cast<QAbstractButton*>(FindControl(dialog, GpsFixDialog::Retry))->click();
    EXPECT_EQ(Run(dialog), "Actualizar archivo de ephemeris");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(card / "ephem")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ee_meta.txt", "lto.dat"}));
    EXPECT_EQ(fs::file_size(card / "ephem" / "lto.dat"), 30000u);
}

}  // namespace
}  // namespace wayloom

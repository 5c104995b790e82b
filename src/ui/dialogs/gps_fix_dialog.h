// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6010 "QuickGPSfix": finds the device and its chip, downloads the chip's ephemeris cabinet
// and unpacks it into the device's "ephem" folder, one step per tick of its 500 ms timer; a failed
// step waits for "Reintentar", "Guardar" starts again with the drive and chip chosen by hand.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "device/removable_volumes.h"
#include "online/ephemeris.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class GpsFixDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6010;
    enum Control { Status = 5400, GlobalLocate = 5402, SirfStar = 5403, DriveList = 5405, Folder = 5406, Save = 5407,
                   Retry = 4, Cancel = 2 };

    struct Services {
        WebFetch& web;
        std::string host;                                // the download server (`Services`, "Ephemeris")
        std::filesystem::path cabinet;                   // the temporary download, deleted at the end
        std::function<std::vector<Drive>()> listDrives;  // the removable volumes mounted now
    };
    GpsFixDialog(Services services, bool fade, QWidget* parent);
    ~GpsFixDialog() override { removeCabinet(); }
    // However the dialog ends, the downloaded cabinet goes.
    void done(int result) override;

    QString statusText() const { return status_->text(); }
    // The machine has stopped: done, failed, or never started.
    bool idle() const { return !timer_.isActive(); }

private:
    enum class Step { Detect, Manual, Download, Unpack };
    void runStep();
    void start(Step step);
    void fail(const EphemerisFailure& failure);
    void succeed();
    void setRunning(bool running);
    void fillDrives();
    void removeCabinet();
    void rescanDrives();
    std::filesystem::path folderOfDrive(int index) const;
    GpsChip chosenChip() const { return sirfStar_->isChecked() ? GpsChip::SirfStar : GpsChip::GlobalLocate; }

    Services services_;
    std::vector<Drive> drives_;
    QTimer timer_;
    QTimer rescan_;  // devices come and go: the drive list is looked at again every 2 s
    Step step_ = Step::Detect;
    std::filesystem::path folder_;
    QLabel* status_;
    QRadioButton* globalLocate_;
    QRadioButton* sirfStar_;
    QComboBox* driveList_;
    QLabel* folderText_;
    QPushButton* save_;
    QPushButton* retry_;
    QPushButton* cancel_;
};

// The removable volumes mounted now (RemovableVolumes), as the drives QuickGPSfix offers: none when
// there are none, never a fixed disk.
std::vector<Drive> MountedDrives(const MountTable& table = {});

}  // namespace wayloom

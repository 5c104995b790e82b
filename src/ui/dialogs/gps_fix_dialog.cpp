// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/gps_fix_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/command_ids.h"
#include "device/removable_volumes.h"
#include "base/string_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// Interval of timer_ in milliseconds. Each timeout runs exactly one step, so after Detect
// succeeds, Download starts about half a second later.
constexpr int TickMs = 500;

}  // namespace

// Turns each path from RemovableVolumes into a Drive with `removable` set to true, keeping
// RemovableVolumes' order. Each path is moved out of the returned vector rather than copied.
std::vector<Drive> MountedDrives(const MountTable& table) {
    std::vector<Drive> drives;
    for (std::filesystem::path& volume : RemovableVolumes(table)) drives.push_back({std::move(volume), true});
    return drives;
}

GpsFixDialog::GpsFixDialog(Services services, bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(CommandId::QuickGpsFix), fade), services_(std::move(services)) {
    setWindowTitle(ToQString(Text(TextId::GpsFixTitle)));
    auto* layout = new QVBoxLayout(this);
    auto* state = new QGroupBox(ToQString(Text(TextId::GpsFixStateGroup)), this);
    status_ = new QLabel(state);
    status_->setMinimumWidth(320);
    status_->setWordWrap(true);
    SetControlId(*status_, Status);
    (new QVBoxLayout(state))->addWidget(status_);
    layout->addWidget(state);

    auto* chip = new QGroupBox(ToQString(Text(TextId::GpsFixChipGroup)), this);
    globalLocate_ = new QRadioButton(ToQString(Text(TextId::GpsFixGlobalLocate)), chip);
    sirfStar_ = new QRadioButton(ToQString(Text(TextId::GpsFixSirfStar)), chip);
    SetControlId(*globalLocate_, GlobalLocate);
    SetControlId(*sirfStar_, SirfStar);
    // Global Locate is the chip until Detect finds a SiRF Star or the user picks it; chosenChip
    // reads these buttons for both the download and the unpack.
    globalLocate_->setChecked(true);
    auto* chipLayout = new QHBoxLayout(chip);
    chipLayout->addWidget(globalLocate_);
    chipLayout->addWidget(sirfStar_);
    layout->addWidget(chip);

    auto* target = new QGroupBox(ToQString(Text(TextId::GpsFixSaveGroup)), this);
    driveList_ = new QComboBox(target);
    folderText_ = new QLabel(target);
    SetControlId(*driveList_, DriveList);
    SetControlId(*folderText_, Folder);
    auto* targetLayout = new QHBoxLayout(target);
    targetLayout->addWidget(driveList_);
    targetLayout->addWidget(folderText_, 1);
    layout->addWidget(target);

    auto* buttons = new QHBoxLayout;
    save_ = new QPushButton(ToQString(Text(TextId::GpsFixSave)), this);
    retry_ = new QPushButton(ToQString(Text(TextId::GpsFixRetry)), this);
    cancel_ = new QPushButton(ToQString(Text(TextId::ButtonCancel)), this);
    SetControlId(*save_, Save);
    SetControlId(*retry_, Retry);
    SetControlId(*cancel_, Cancel);
    buttons->addStretch();
    for (QPushButton* button : {save_, retry_, cancel_}) buttons->addWidget(button);
    layout->addLayout(buttons);

    // An index of -1, as after clear() or with no drives, gives an empty path, so the folder label
    // goes blank.
    connect(driveList_, &QComboBox::currentIndexChanged, this,
            [this](int index) { folderText_->setText(QString::fromStdString(folderOfDrive(index).string())); });
    // Save runs Manual, which takes the folder from the label (the chosen drive's "ephem") instead
    // of detecting one.
    connect(save_, &QPushButton::clicked, this, [this] { start(Step::Manual); });
    // Retry repeats step_. fail() leaves step_ at the step that failed, so only that step and the
    // ones after it run again.
    connect(retry_, &QPushButton::clicked, this, [this] { start(step_); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    timer_.setInterval(TickMs);
    connect(&timer_, &QTimer::timeout, this, &GpsFixDialog::runStep);

    rescan_.setInterval(2000);
    connect(&rescan_, &QTimer::timeout, this, &GpsFixDialog::rescanDrives);
    rescan_.start();
    // This must come before start(Detect): Detect searches drives_, and setRunning enables Save
    // and the drive list only when drives_ is not empty.
    fillDrives();
    start(Step::Detect);
}

// A device plugged in or removed: the list is filled again and a failed step is retried, as if
// "Reintentar" had been pressed.
void GpsFixDialog::rescanDrives() {
    // While a step runs, the list is left alone, since Detect and folderOfDrive index into
    // drives_.
    if (!idle()) return;
    // When the listDrives hook is set, it replaces the mounted-volume listing.
    const std::vector<Drive> now = services_.listDrives ? services_.listDrives() : MountedDrives();
    const auto same = [](const Drive& a, const Drive& b) { return a.root == b.root && a.removable == b.removable; };
    // The four-iterator std::equal also compares lengths. An added drive, a removed drive, or the
    // same roots in another order all count as a change.
    if (std::equal(now.begin(), now.end(), drives_.begin(), drives_.end(), same)) return;
    fillDrives();
    // When idle, Retry is enabled both after a failure and after success. Only success renames
    // Cancel to Close, so a finished fix is never run again.
    if (retry_->isEnabled() && cancel_->text() != ToQString(Text(TextId::GpsFixClose))) retry_->click();
}

void GpsFixDialog::removeCabinet() {
    // The error_code overload reports a missing cabinet (nothing downloaded yet) or a failed
    // delete instead of throwing; the error is discarded.
    std::error_code ignored;
    std::filesystem::remove(services_.cabinet, ignored);
}

// Both timers stop before the cabinet is deleted, so no later tick can start a step or a rescan on
// a closing dialog.
void GpsFixDialog::done(int result) {
    timer_.stop();
    rescan_.stop();
    removeCabinet();
    EffectsDialog::done(result);
}

void GpsFixDialog::fillDrives() {
    drives_ = services_.listDrives ? services_.listDrives() : MountedDrives();
    driveList_->clear();
    for (const Drive& drive : drives_) driveList_->addItem(QString::fromStdString(drive.root.string()));
    // With any drive the first one is selected. The explicit label update on the next line covers
    // the case where the index stays -1 and no change signal fires.
    driveList_->setCurrentIndex(drives_.empty() ? -1 : 0);
    folderText_->setText(QString::fromStdString(folderOfDrive(driveList_->currentIndex()).string()));
}

std::filesystem::path GpsFixDialog::folderOfDrive(int index) const {
    // An index outside drives_ gives an empty path instead of throwing.
    if (index < 0 || index >= static_cast<int>(drives_.size())) return {};
    // For example, root "/media/gps" gives "/media/gps/ephem".
    return drives_[static_cast<std::size_t>(index)].root / "ephem";
}

// The timer is what idle() reads, so this call marks the machine running or stopped. While
// running, every button, the chip choice and the drive list are disabled.
void GpsFixDialog::setRunning(bool running) {
    const bool drives = !drives_.empty();
    for (QWidget* control : {static_cast<QWidget*>(globalLocate_), static_cast<QWidget*>(sirfStar_),
                             static_cast<QWidget*>(retry_), static_cast<QWidget*>(cancel_)})
        control->setEnabled(!running);
    driveList_->setEnabled(!running && drives);
    save_->setEnabled(!running && drives);
    if (running)
        timer_.start();
    else
        timer_.stop();
}

// The step does not run here; it runs at the next timer tick.
void GpsFixDialog::start(Step step) {
    step_ = step;
    setRunning(true);
}

void GpsFixDialog::fail(const EphemerisFailure& failure) {
    // The failure's text id is formatted with its detail as the single argument.
    status_->setText(ToQString(FormatText(failure.text, {failure.detail})));
    setRunning(false);
}

void GpsFixDialog::succeed() {
    status_->setText(ToQString(Text(TextId::GpsFixDone)));
    // The Close text is also the mark rescanDrives checks to tell success from failure.
    cancel_->setText(ToQString(Text(TextId::GpsFixClose)));
    setRunning(false);
    cancel_->setFocus();
}

// One step per tick; a step that succeeds goes on to the next at the following tick.
void GpsFixDialog::runStep() {
    switch (step_) {
    case Step::Detect: {
        status_->setText(ToQString(Text(TextId::GpsFixDetecting)));
        // DetectDevice looks only at drives_. When none of them holds a known chip, the machine
        // stops with the no-chip message.
        const std::optional<DetectedDevice> device = DetectDevice(drives_);
        if (!device) return fail({TextId::GpsFixNoChip, {}});
        (device->chip == GpsChip::SirfStar ? sirfStar_ : globalLocate_)->setChecked(true);
        // The detected drive index selects the same row in the list, because the list was filled
        // from drives_ in order.
        driveList_->setCurrentIndex(device->drive);
        folder_ = folderOfDrive(device->drive);
        step_ = Step::Download;
        return;
    }
    case Step::Manual:
        // The folder comes from the label, which folderOfDrive filled for the chosen drive.
        folder_ = folderText_->text().toStdString();
        step_ = Step::Download;
        return;
    case Step::Download: {
        // Events are processed while the download runs, so stopping first keeps a tick from
        // entering runStep again in the middle of it.
        timer_.stop();  // the download keeps the window painted and answers Escape itself
        status_->setText(ToQString(Text(TextId::GpsFixConnecting)));
        bool cancelled = false;
        const auto failure = DownloadEphemeris(
            services_.web, EphemerisUrl(services_.host, chosenChip()), services_.cabinet,
            [this](std::uint64_t bytes) {
                status_->setText(ToQString(FormatText(TextId::GpsFixDownloading, {NumberText(static_cast<long long>(bytes))})));
            },
            cancelled);
        // A cancelled download rejects the dialog, and done() then removes the cabinet.
        if (cancelled) return reject();
        if (failure) return fail(*failure);
        step_ = Step::Unpack;
        // Restarting the timer makes idle() false again and runs Unpack at the next tick.
        timer_.start();
        return;
    }
    case Step::Unpack: {
        status_->setText(ToQString(Text(TextId::GpsFixUnpacking)));
        // folder_ was set by Detect or Manual, whichever led to this download.
        if (const auto failure = UnpackEphemeris(services_.cabinet, folder_, chosenChip())) return fail(*failure);
        return succeed();
    }
    }
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/options_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/command_ids.h"
#include "base/string_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/number_field.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// The check boxes' texts, in option order.
constexpr std::array<TextId, OptionCount> BoxTexts{
    TextId::OptionLabelShowMenuBar,     TextId::OptionLabelShowToolbar,   TextId::OptionLabelLargeToolbar,
    TextId::OptionLabelWrapToolbar,     TextId::OptionLabelLngFirst,      TextId::OptionLabelDmsFormat,
    TextId::OptionLabelCompassDirection, TextId::OptionLabelAutoColumn,   TextId::OptionLabelRecentFile,
    TextId::OptionLabelFadeWindow,      TextId::OptionLabelShadeTable,    TextId::OptionLabelShowDistance,
    TextId::OptionLabelMetricUnit,      TextId::OptionLabelShowStatusBar, TextId::OptionLabelCheckName,
    TextId::OptionLabelAutoBP,          TextId::OptionLabelOpenLast,      TextId::OptionLabelBackupFile,
    TextId::OptionLabelGoogleMapsCookie, TextId::OptionLabelGoogleMapsName, TextId::OptionLabelGoogleMapsRoute,
};

// The order of this list matches Options::mapLanguage, which is stored and restored as the combo
// index.
constexpr std::array<TextId, 9> LanguageNames{
    TextId::LanguageSpain,  TextId::LanguageUsa,   TextId::LanguageUk,      TextId::LanguageAustralia,
    TextId::LanguageTaiwan, TextId::LanguageChina, TextId::LanguageFrance,  TextId::LanguageGermany,
    TextId::LanguageJapan,
};

constexpr int GeneralBoxes = 18;  // the rest belong to the Google Maps group
// Box i goes to row i % 9, column i / 9. For example, box 10 sits in row 1, column 1.
constexpr int GeneralRows = 9;

}  // namespace

// Ids count up from 5450 in option order, skipping two ids after RecentFile's box and three after
// BackupFile's, where the other controls take their numbers.
int OptionsDialog::BoxId(Option option) {
    const int i = static_cast<int>(option);
    if (i <= static_cast<int>(Option::RecentFile)) return 5450 + i;
    return i <= static_cast<int>(Option::BackupFile) ? 5452 + i : 5455 + i;
}

// The number fields allow a 1–9 count of one digit and a 1–99 interval of two digits. The widgets
// are created without a parent and are owned once added to the layouts.
OptionsDialog::OptionsDialog(const Options& options, UiPort& ui, bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(CommandId::Options), fade), options_(options), ui_(ui),
      fileCount_(new NumberField(1, 9, 1)), backupInterval_(new NumberField(1, 99, 2)), language_(new QComboBox),
      deviceLimit_(new QComboBox) {
    setWindowTitle(ToQString(Text(TextId::OptionsTitle)));
    for (int i = 0; i < OptionCount; ++i) {
        auto* box = new QCheckBox(ToQString(Text(BoxTexts[static_cast<std::size_t>(i)])));
        box->setChecked(options_.flags[static_cast<std::size_t>(i)]);
        SetControlId(*box, BoxId(static_cast<Option>(i)));
        boxes_[static_cast<std::size_t>(i)] = box;
    }

    auto* general = new QGroupBox(ToQString(Text(TextId::OptionsGroupGeneral)));
    auto* generalGrid = new QGridLayout(general);
    for (int i = 0; i < GeneralBoxes; ++i) {
        QWidget* cell = boxes_[static_cast<std::size_t>(i)];
        // The two number fields stand beside the options they belong to.
        NumberField* field = i == static_cast<int>(Option::RecentFile)   ? fileCount_
                             : i == static_cast<int>(Option::BackupFile) ? backupInterval_
                                                                         : nullptr;
        if (field) {
            cell = new QWidget;
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(boxes_[static_cast<std::size_t>(i)]);
            row->addWidget(field);
            row->addStretch();
        }
        generalGrid->addWidget(cell, i % GeneralRows, i / GeneralRows);
    }
    // setValue clamps, so a stored count outside 1–9 opens as the nearest end of the range.
    fileCount_->setValue(options_.fileCount);
    backupInterval_->setValue(options_.backupInterval);

    auto* maps = new QGroupBox(ToQString(Text(TextId::OptionsGroupMaps)));
    auto* mapsLayout = new QVBoxLayout(maps);
    auto* languageRow = new QHBoxLayout;
    auto* languageLabel = new QLabel(ToQString(Text(TextId::OptionsLanguageLabel)));
    languageLabel->setBuddy(language_);
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(language_);
    languageRow->addStretch();
    mapsLayout->addLayout(languageRow);
    for (const TextId name : LanguageNames) language_->addItem(ToQString(Text(name)));
    language_->setCurrentIndex(options_.mapLanguage);
    for (int i = GeneralBoxes; i < OptionCount; ++i) mapsLayout->addWidget(boxes_[static_cast<std::size_t>(i)]);

    auto* device = new QGroupBox(ToQString(Text(TextId::OptionsGroupDevice)));
    auto* deviceRow = new QHBoxLayout(device);
    auto* deviceLabel = new QLabel(ToQString(Text(TextId::OptionsDeviceLimitLabel)));
    deviceLabel->setBuddy(deviceLimit_);
    deviceRow->addWidget(deviceLabel);
    deviceRow->addWidget(deviceLimit_);
    deviceRow->addStretch();
    // Each limit is also stored as item data, so accept reads the number rather than the text.
    for (const int limit : DeviceLimits) deviceLimit_->addItem(QString::number(limit), limit);
    SetControlId(*fileCount_->edit(), FileCountEdit);
    SetControlId(*backupInterval_->edit(), BackupIntervalEdit);
    SetControlId(*language_, LanguageList);
    SetControlId(*deviceLimit_, DeviceLimitList);
    deviceLimit_->setCurrentIndex(deviceLimit_->findData(ValidDeviceLimit(options_.deviceLimit)));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(ToQString(Text(TextId::ButtonOk)), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    SetControlId(*ok, 1);
    // OK and Cancel take ids 1 and 2.
    SetControlId(*buttons->addButton(ToQString(Text(TextId::ButtonCancel)), QDialogButtonBox::RejectRole), 2);
    // accepted goes to the overridden accept, which checks the number fields before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(maps);
    layout->addWidget(device);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // These four boxes control others; each toggle recomputes every dependant.
    for (const Option option : {Option::ShowToolbar, Option::ShowDistance, Option::RecentFile, Option::BackupFile})
        connect(box(option), &QCheckBox::toggled, this, &OptionsDialog::updateDependants);
    // Row shading belongs to the classic look; this program draws the themed one.
    box(Option::ShadeTable)->setEnabled(false);
    // Sets the first enabled states from the ticks loaded above.
    updateDependants();
}

void OptionsDialog::updateDependants() {
    const bool toolbar = box(Option::ShowToolbar)->isChecked();
    // Large and wrapped toolbar apply only when the toolbar is shown; AutoBP only when distances
    // are shown.
    box(Option::LargeToolbar)->setEnabled(toolbar);
    box(Option::WrapToolbar)->setEnabled(toolbar);
    box(Option::AutoBP)->setEnabled(box(Option::ShowDistance)->isChecked());
    const bool recent = box(Option::RecentFile)->isChecked();
    fileCount_->setEnabled(recent);
    box(Option::OpenLast)->setEnabled(recent);
    backupInterval_->setEnabled(box(Option::BackupFile)->isChecked());
}

void OptionsDialog::accept() {
    std::optional<int> count;
    // A field is checked only when its box is ticked. A bad value is refused with a message, its
    // text is selected, and the dialog stays open with options_ untouched.
    if (box(Option::RecentFile)->isChecked()) {
        count = fileCount_->value();
        if (!count) {
            ui_.showMessage(Text(TextId::BadFileCount), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
            fileCount_->selectForCorrection();
            return;
        }
    }
    std::optional<int> interval;
    if (box(Option::BackupFile)->isChecked()) {
        interval = backupInterval_->value();
        if (!interval) {
            ui_.showMessage(Text(TextId::BadBackupInterval), MessageIcon::Information, MessageButtons::Ok,
                            MessageAnswer::Ok);
            backupInterval_->selectForCorrection();
            return;
        }
    }
    // Flags are copied only after both checks pass, so a refusal leaves no partial change behind.
    for (int i = 0; i < OptionCount; ++i)
        options_.flags[static_cast<std::size_t>(i)] = boxes_[static_cast<std::size_t>(i)]->isChecked();
    // With its box unticked, the stored count or interval keeps its old value.
    if (count) options_.fileCount = *count;
    if (interval) options_.backupInterval = *interval;
    options_.mapLanguage = language_->currentIndex();
    options_.deviceLimit = deviceLimit_->currentData().toInt();
    // Only now does the dialog close as accepted, with options_ holding the edited values.
    EffectsDialog::accept();
}

}  // namespace wayloom

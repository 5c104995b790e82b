// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog "Opciones" (command Options): the 21 options, the recent-file count, the automatic
// save interval, the map's language and the device's itinerary limit. It edits a copy; the command
// applies what changed.
#include <QCheckBox>
#include <array>

#include "base/options.h"
#include "base/ui_port.h"
#include "ui/dialogs/dialog_effects.h"

class QComboBox;

namespace wayloom {

class NumberField;

class OptionsDialog final : public EffectsDialog {
    Q_OBJECT
public:
    // The template number scripts fill it by, and its controls' ids: the check boxes in the order of
    // the options from 5450, with the two number fields and the language list among them as the
    // old dialog numbered them; the device's limit after them.
    static constexpr int TemplateId = 6012;
    enum Control { FileCountEdit = 5459, BackupIntervalEdit = 5470, LanguageList = 5472, DeviceLimitList = 5476 };
    static int BoxId(Option option);

    // `ui` shows the refusals; `fade` is "Fade Window" as it stands when the dialog opens.
    OptionsDialog(const Options& options, UiPort& ui, bool fade, QWidget* parent);

    // The options after OK (unchanged after Cancel).
    const Options& options() const { return options_; }

    QCheckBox* box(Option option) const { return boxes_[static_cast<std::size_t>(option)]; }
    NumberField* fileCountField() const { return fileCount_; }
    NumberField* backupIntervalField() const { return backupInterval_; }
    QComboBox* languageList() const { return language_; }
    QComboBox* deviceLimitList() const { return deviceLimit_; }

    void accept() override;

private:
    void updateDependants();

    Options options_;
    UiPort& ui_;
    std::array<QCheckBox*, OptionCount> boxes_{};
    NumberField* fileCount_;
    NumberField* backupInterval_;
    QComboBox* language_;
    QComboBox* deviceLimit_;
};

}  // namespace wayloom

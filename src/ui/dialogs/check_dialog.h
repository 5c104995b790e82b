// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6006 "Comprobar ITNs": which checks run, and the distance under which entries count as near.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/ui_port.h"
#include "search/check_settings.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class CheckDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6006;
    enum Control { SimilarNames = 5200, NearDistances = 5201, Distance = 5202, LargeUnit = 5203, SmallUnit = 5204,
                   EmptyCoordinates = 5205 };

    // With fewer than 2 rows only the empty-coordinates check can be chosen. A distance that is not a
    // number is refused through `ui` and the dialog stays open.
    CheckDialog(const CheckSettings& settings, int rows, bool metric, UiPort& ui, bool fade, QWidget* parent);
    CheckSettings settings() const { return settings_; }
    void accept() override;

private:
    void updateEnabling();

    CheckSettings settings_;
    bool metric_;
    UiPort& ui_;
    QCheckBox* similar_;
    QCheckBox* near_;
    QCheckBox* empty_;
    QLineEdit* distance_;
    QRadioButton* large_;
    QRadioButton* small_;
    QPushButton* ok_;
};

}  // namespace wayloom

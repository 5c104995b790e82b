// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6023 "Guardar en el dispositivo": with several TomTom devices mounted, the one to save onto.
#include <QTreeWidget>
#include <vector>

#include "device/tomtom_device.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class DeviceChoiceDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6023;
    enum Control { List = 5000 };

    DeviceChoiceDialog(const std::vector<TomTomDevice>& devices, bool fade, QWidget* parent);
    // The device chosen (the first until another is).
    std::size_t chosen() const;

private:
    QTreeWidget* list_;
};

}  // namespace wayloom

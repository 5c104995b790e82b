// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6011 "Importar ruta o track": the routes and tracks of a file, one to choose, and for a
// track how many entries it gives.
#include <QPushButton>
#include <QTreeWidget>
#include <cstddef>
#include <vector>

#include "base/ui_port.h"
#include "commands/file_ports.h"
#include "formats/gps_paths.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class NumberField;

class PathImportDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6011;
    enum Control { List = 5450, Entries = 5451 };

    using Choice = PathImportChoice;

    // `paths` not empty; `entries` the track entries proposed; `metric` the lengths in km, else mi.
    PathImportDialog(const std::vector<GpsPath>& paths, int entries, bool metric, UiPort& ui, bool fade,
                     QWidget* parent);
    Choice choice() const;

protected:
    // Refuses an Entradas outside 2..1000 with a message, the dialog staying open.
    void accept() override;

private:
    void updateStates();
    int chosenRow() const;

    const std::vector<GpsPath>& paths_;
    UiPort& ui_;
    QTreeWidget* list_;
    NumberField* entries_;
    QPushButton* ok_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6003 "Borrar Datos Columna": which column data of the target rows to clear.
#include <QCheckBox>
#include <QPushButton>
#include <array>

#include "table/column_edits.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class ClearColumnsDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6003;
    enum Control { LeadingNumber = 5100, TrailingNumber = 5101, Lng = 5102, Lat = 5103 };

    ClearColumnsDialog(bool fade, QWidget* parent);
    ClearChoice choice() const;

private:
    std::array<QCheckBox*, 4> boxes_;
    QPushButton* ok_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6002 "Combinar Datos Columna": what goes before and after the names of the target rows.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "table/column_edits.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class MergeDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6002;
    enum Control { FrontList = 5050, FrontText = 5051, EndList = 5052, EndText = 5053 };

    MergeDialog(bool fade, QWidget* parent);
    MergeChoice choice() const;

private:
    struct Side {
        QComboBox* list;
        QLineEdit* text;
    };
    static MergePart PartOf(const Side& side);
    void partChosen(const Side& side);
    void updateOk();

    Side front_;
    Side end_;
    QPushButton* ok_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/clear_columns_dialog.h"

#include <QGroupBox>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/command_ids.h"
#include "base/string_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

// The four boxes get ids LeadingNumber + i, 5100 to 5103, in the order of `texts`. OK starts
// disabled because no box starts checked.
ClearColumnsDialog::ClearColumnsDialog(bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(CommandId::DeleteColumns), fade) {
    setObjectName(QStringLiteral("ClearColumnsDialog"));
    setWindowTitle(ToQString(Text(TextId::ClearTitle)));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(ToQString(Text(TextId::ClearColumnGroup)), this);
    auto* column = new QVBoxLayout(group);
    const std::array<TextId, 4> texts{TextId::ClearLeadingNumber, TextId::ClearTrailingNumber, TextId::ColumnLngTitle,
                                      TextId::ColumnLatTitle};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i] = new QCheckBox(ToQString(Text(texts[i])), group);
        SetControlId(*boxes_[i], LeadingNumber + static_cast<int>(i));
        column->addWidget(boxes_[i]);
    }
    layout->addWidget(group);

    ok_ = AddOkCancel(*this, *layout);
    ok_->setEnabled(false);
    for (QCheckBox* box : boxes_)
        connect(box, &QCheckBox::toggled, this, [this] {
            // All four boxes are checked each time, so unchecking the last checked box disables OK
            // again.
            ok_->setEnabled(std::any_of(boxes_.begin(), boxes_.end(), [](QCheckBox* b) { return b->isChecked(); }));
        });
}

ClearChoice ClearColumnsDialog::choice() const {
    // The fields are in box order: leading number, trailing number, longitude, latitude.
    return {boxes_[0]->isChecked(), boxes_[1]->isChecked(), boxes_[2]->isChecked(), boxes_[3]->isChecked()};
}

}  // namespace wayloom

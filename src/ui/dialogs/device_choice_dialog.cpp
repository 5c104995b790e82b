// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/device_choice_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/string_table.h"
#include "commands/command_ids.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

// The list shows each device's root path in the given order, and the first one starts as the
// current item.
DeviceChoiceDialog::DeviceChoiceDialog(const std::vector<TomTomDevice>& devices, bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(CommandId::SaveToDevice), fade), list_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("DeviceChoiceDialog"));
    setWindowTitle(ToQString(Text(TextId::DeviceChoiceTitle)));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(ToQString(Text(TextId::DeviceChoiceLabel)), this);
    label->setWordWrap(true);
    label->setBuddy(list_);
    layout->addWidget(label);
    SetControlId(*list_, List);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setRootIsDecorated(false);
    list_->setHeaderHidden(true);
    for (const TomTomDevice& device : devices)
        new QTreeWidgetItem(list_, {QString::fromStdString(device.root.string())});
    // With no devices, topLevelItem(0) is null and there is no current item.
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->setMinimumWidth(360);
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = AddOkCancel(*this, *row);
    layout->addLayout(row);
    // A device must be chosen; a double click chooses it at once.
    connect(list_, &QTreeWidget::itemSelectionChanged, ok,
            [this, ok] { ok->setEnabled(!list_->selectedItems().isEmpty()); });
    // A double click accepts the dialog, with the clicked row as the current item.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::size_t DeviceChoiceDialog::chosen() const {
    // indexOfTopLevelItem gives -1 when there is no current item, and std::max turns that into 0.
    // So with no current item the result is 0, the same as for the first device.
    return static_cast<std::size_t>(std::max(0, list_->indexOfTopLevelItem(list_->currentItem())));
}

}  // namespace wayloom

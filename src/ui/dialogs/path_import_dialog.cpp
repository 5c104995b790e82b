// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/path_import_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "base/string_table.h"
#include "commands/command_ids.h"
#include "files/path_import.h"
#include "formats/path_entries.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/number_field.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

enum Column { NameColumn, KindColumn, PointsColumn, LengthColumn };

}  // namespace

PathImportDialog::PathImportDialog(const std::vector<GpsPath>& paths, int entries, bool metric, UiPort& ui,
                                   bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(CommandId::ImportRouteOrTrack), fade), paths_(paths), ui_(ui),
      list_(new QTreeWidget(this)), entries_(new NumberField(FewestTrackEntries, MostTrackEntries, 4, this)) {
    setObjectName(QStringLiteral("PathImportDialog"));
    setWindowTitle(ToQString(Text(TextId::PathImportTitle)));
    auto* layout = new QVBoxLayout(this);

    SetControlId(*list_, List);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setHeaderLabels({ToQString(Text(TextId::ColumnNameTitle)), ToQString(Text(TextId::PathImportKindColumn)),
                            ToQString(Text(TextId::PathImportPointsColumn)),
                            ToQString(Text(TextId::PathImportLengthColumn))});
    for (const GpsPath& path : paths) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(NameColumn, ToQString(PathTitle(path)));
        item->setText(KindColumn, ToQString(Text(path.kind == PathKind::Route ? TextId::PathRoute : TextId::PathTrack)));
        item->setText(PointsColumn, QString::number(path.points.size()));
        item->setText(LengthColumn, ToQString(PathLengthText(path, metric)));
        item->setTextAlignment(PointsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(LengthColumn, Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int column = 0; column <= LengthColumn; ++column) list_->resizeColumnToContents(column);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    list_->setMinimumWidth(420);
    layout->addWidget(list_, 1);

    auto* entriesRow = new QHBoxLayout;
    auto* entriesLabel = new QLabel(ToQString(Text(TextId::PathImportEntries)), this);
    entriesLabel->setBuddy(entries_->edit());
    SetControlId(*entries_->edit(), Entries);
    entriesRow->addWidget(entriesLabel);
    entriesRow->addWidget(entries_);
    entriesRow->addStretch(1);
    layout->addLayout(entriesRow);
    entries_->setValue(std::clamp(entries, FewestTrackEntries, MostTrackEntries));
    ok_ = AddOkCancel(*this, *layout);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &PathImportDialog::updateStates);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (ok_->isEnabled()) accept();
    });
    list_->setCurrentItem(list_->topLevelItem(0));
    updateStates();
}

int PathImportDialog::chosenRow() const {
    const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
    return chosen.isEmpty() ? -1 : list_->indexOfTopLevelItem(chosen.front());
}

void PathImportDialog::updateStates() {
    const int row = chosenRow();
    ok_->setEnabled(row >= 0);
    // A route's entries are its points.
    entries_->setEnabled(row >= 0 && paths_[static_cast<std::size_t>(row)].kind == PathKind::Track);
}

PathImportDialog::Choice PathImportDialog::choice() const {
    return {static_cast<std::size_t>(std::max(0, chosenRow())), entries_->value().value_or(FewestTrackEntries)};
}

void PathImportDialog::accept() {
    if (entries_->isEnabled() && !entries_->value()) {
        ui_.showMessage(FormatText(TextId::PathImportEntriesRange,
                                   {NumberText(FewestTrackEntries), NumberText(MostTrackEntries)}),
                        MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
        entries_->selectForCorrection();
        return;
    }
    EffectsDialog::accept();
}

}  // namespace wayloom

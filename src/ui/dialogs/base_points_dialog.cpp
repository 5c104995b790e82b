// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/base_points_dialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

#include "commands/command_ids.h"
#include "base/string_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// Index i labels buttons_[i], which gets control id Fix + i, so this order must match the Control
// enum from Fix to ExportAll and the connect calls on buttons 0 to 6.
constexpr TextId ButtonTexts[] = {TextId::BaseSet, TextId::BaseMoveUp, TextId::BaseMoveDown, TextId::BaseAdd,
                                  TextId::BaseDelete, TextId::BaseDeleteAll, TextId::BaseExportAll};

// A stored side above the minimum is used, within the screen's work area.
int StoredSide(int stored, int available) {
    // A side at or below MinimumSide becomes MinimumSide. A larger side is cut to the work area:
    // with an area 1280 wide, a stored width of 1500 gives 1280, provided MinimumSide is below
    // 1500.
    return stored > BasePointsDialog::MinimumSide ? std::min(stored, available) : BasePointsDialog::MinimumSide;
}

}  // namespace

// Edits are made to the copy list_ and not to the caller's list. OK is enabled only once
// list_.changed is set, and the caller reads the result through list(). Only "Fijar" acts on the
// document at once.
BasePointsDialog::BasePointsDialog(Document& document, BasePlaceList list, QSize storedSize, bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(CommandId::MyBase), fade), document_(document), list_(std::move(list)) {
    setObjectName(QStringLiteral("BasePointsDialog"));
    setWindowTitle(ToQString(Text(TextId::BaseTitle)));
    setSizeGripEnabled(true);
    setMinimumSize(MinimumSide, MinimumSide);

    auto* layout = new QHBoxLayout(this);
    view_ = new QTreeWidget(this);
    SetControlId(*view_, List);
    view_->setRootIsDecorated(false);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setHeaderLabels({ToQString(Text(TextId::ColumnNameTitle)), ToQString(Text(TextId::ColumnLngTitle)),
                            ToQString(Text(TextId::ColumnLatTitle))});
    // The table's column order: latitude first unless longitude first is set.
    if (!document.options[Option::LngFirst]) view_->header()->moveSection(2, 1);
    // The tree's base colour is set to the dialog's window colour.
    QPalette colours = view_->palette();
    colours.setColor(QPalette::Base, palette().color(QPalette::Window));
    view_->setPalette(colours);
    layout->addWidget(view_, 1);

    auto* column = new QVBoxLayout;
    // The button spacing is a third of the outer layout's top margin, and at least 1. For example,
    // a margin of 11 gives 3.
    const int gap = std::max(1, layout->contentsMargins().top() / 3);
    column->setSpacing(gap);
    for (int i = 0; i < 7; ++i) {
        buttons_[i] = new QPushButton(ToQString(Text(ButtonTexts[i])), this);
        // Without auto-default, a list button that has focus does not become the default button
        // that takes Enter.
        buttons_[i]->setAutoDefault(false);
        SetControlId(*buttons_[i], Fix + i);
        column->addWidget(buttons_[i]);
    }
    column->addSpacing(gap);
    ok_ = AddOkCancel(*this, *column);
    // The OK and Cancel buttons are stacked vertically, but only when AddOkCancel placed them in a
    // QDialogButtonBox.
    if (auto* box = qobject_cast<QDialogButtonBox*>(ok_->parentWidget())) box->setOrientation(Qt::Vertical);
    column->addStretch(1);
    layout->addLayout(column);

    connect(buttons_[0], &QPushButton::clicked, this, &BasePointsDialog::fix);
    connect(buttons_[1], &QPushButton::clicked, this, [this] { move(-1); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { move(1); });
    connect(buttons_[3], &QPushButton::clicked, this, &BasePointsDialog::add);
    connect(buttons_[4], &QPushButton::clicked, this, &BasePointsDialog::remove);
    connect(buttons_[5], &QPushButton::clicked, this, &BasePointsDialog::removeAll);
    connect(buttons_[6], &QPushButton::clicked, this, &BasePointsDialog::exportAll);
    connect(view_, &QTreeWidget::itemSelectionChanged, this, &BasePointsDialog::updateStates);
    // A double click acts as "Fijar" only when that button is enabled, which means exactly one row
    // is selected.
    connect(view_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (buttons_[0]->isEnabled()) fix();
    });

    // The stored choice is clamped to the last row. An empty list gives -1, and select() then
    // selects nothing.
    fill(std::min(list_.chosen, static_cast<int>(list_.places.size()) - 1));
    // The work area comes from the parent's screen, or from the primary screen when there is no
    // parent or screen.
    const QRect area = (parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(StoredSide(storedSize.width(), area.width()), StoredSide(storedSize.height(), area.height()));
}

// Signals are blocked so that clearing and refilling does not run updateStates for every step of
// the change. The selection and button states are then set once, at the end.
void BasePointsDialog::fill(int select) {
    const QSignalBlocker quiet(view_);
    view_->clear();
    for (const BasePlace& place : list_.places)
        view_->addTopLevelItem(new QTreeWidgetItem({ToQString(place.name), ToQString(place.lng), ToQString(place.lat)}));
    for (int c = 0; c < 3; ++c) view_->resizeColumnToContents(c);
    // The `this->` is needed because the parameter `select` hides the member function of the same
    // name.
    this->select(select);
    updateStates();
}

// An index outside the rows, such as -1, clears the selection because topLevelItem returns null.
void BasePointsDialog::select(int index) {
    view_->clearSelection();
    if (QTreeWidgetItem* item = view_->topLevelItem(index)) {
        item->setSelected(true);
        view_->setCurrentItem(item);
        // Up to three more items stay in view beyond it.
        view_->scrollToItem(view_->topLevelItem(std::min(index + 3, view_->topLevelItemCount() - 1)));
        // The second scroll makes sure the chosen row itself is in view. For example, with 10 rows
        // and index 8, the view scrolls to row 9 and then to row 8.
        view_->scrollToItem(item);
    }
    updateStates();
}

std::vector<int> BasePointsDialog::selectedIndices() const {
    std::vector<int> indices;
    for (int i = 0; i < view_->topLevelItemCount(); ++i)
        if (view_->topLevelItem(i)->isSelected()) indices.push_back(i);
    return indices;
}

// Example: with 5 places and only row 4 selected, Up is enabled and Down is not. Add needs rows
// selected in the document table and fewer than BasePlaceLimit places. Export is disabled once it
// has run in this dialog.
void BasePointsDialog::updateStates() {
    const std::vector<int> selected = selectedIndices();
    const int count = static_cast<int>(list_.places.size());
    const bool one = selected.size() == 1;
    buttons_[0]->setEnabled(one);
    buttons_[1]->setEnabled(one && selected.front() > 0);
    buttons_[2]->setEnabled(one && selected.front() < count - 1);
    buttons_[3]->setEnabled(document_.table.selectedCount() > 0 && count < BasePlaceLimit);
    buttons_[4]->setEnabled(!selected.empty());
    buttons_[5]->setEnabled(count > 0);
    buttons_[6]->setEnabled(count > 0 && !exported_);
    ok_->setEnabled(list_.changed);
}

// The place is applied to the document at once. The dialog then ends with Fixed rather than
// Accepted, and list_.chosen remembers the row.
void BasePointsDialog::fix() {
    const std::vector<int> selected = selectedIndices();
    if (selected.size() != 1) return;
    FixBasePlace(document_, list_.places[selected.front()]);
    list_.chosen = selected.front();
    done(Fixed);
}

void BasePointsDialog::move(int delta) {
    const std::vector<int> selected = selectedIndices();
    if (selected.size() != 1) return;
    // MovePlace returns the index the moved place now has, so the selection follows it.
    fill(MovePlace(list_, selected.front(), delta));
}

void BasePointsDialog::add() {
    const int first = AddSelectedRows(list_, document_);
    // A negative result means nothing was added, and the view is left as it is.
    if (first >= 0) fill(first);
}

// DeletePlaces returns the index to select after the deletion.
void BasePointsDialog::remove() { fill(DeletePlaces(list_, selectedIndices())); }

void BasePointsDialog::removeAll() {
    ClearPlaces(list_);
    fill(-1);
}

// Sets exported_ so the export button stays disabled for the rest of this dialog.
void BasePointsDialog::exportAll() {
    ExportPlaces(document_, list_.places);
    exported_ = true;
    updateStates();
}

}  // namespace wayloom

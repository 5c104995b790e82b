// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/check_results_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/command_ids.h"
#include "app/settings_profile.h"
#include "base/string_table.h"
#include "commands/command_states.h"
#include "table/column_order.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// These minimum sizes are also the defaults when the profile has no stored size.
constexpr int MinimumWidth = 320;
constexpr int MinimumHeight = 240;
constexpr std::string_view Section = "Check ITN";

// The saved place, pulled back inside the work area; at least the minimum size.
QRect PlaceIn(const QRect& work, const SettingsProfile* profile) {
    // Without a profile, every value falls back to its default.
    const auto read = [&](std::string_view key, int otherwise) { return profile ? profile->readInt(Section, key, otherwise) : otherwise; };
    // The default is the centre of the work area. For the 1024 by 768 fallback area (right 1023,
    // bottom 767), that gives x = (0 + 1023 - 320) / 2 = 351 and y = (0 + 767 - 240) / 2 = 263.
    const int x = std::clamp(read("Left", (work.left() + work.right() - MinimumWidth) / 2), work.left(), work.right() - MinimumWidth);
    const int y = std::clamp(read("Top", (work.top() + work.bottom() - MinimumHeight) / 2), work.top(), work.bottom() - MinimumHeight);
    int width = read("Width", MinimumWidth);
    int height = read("Height", MinimumHeight);
    // A stored width of 2000 at x 351 is cut to 1023 - 351 = 672. A stored width of 300 becomes
    // 320.
    width = width > MinimumWidth ? std::min(width, work.right() - x) : MinimumWidth;
    height = height > MinimumHeight ? std::min(height, work.bottom() - y) : MinimumHeight;
    return {x, y, width, height};
}

}  // namespace

// The window is modeless. It shows what the session's CheckRun reports through the observer calls
// and sends the user's actions back to that run.
CheckResultsWindow::CheckResultsWindow(CommandSession& session, SettingsProfile* profile, QWidget* owner)
    : QDialog(owner), session_(session), profile_(profile) {
    setObjectName(QStringLiteral("CheckResultsWindow"));
    setModal(false);
    setMinimumSize(MinimumWidth, MinimumHeight);
    auto* layout = new QHBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setAllColumnsShowFocus(true);
    list_->setUniformRowHeights(true);
    SetControlId(*list_, ListId);
    list_->setHeaderLabels({ToQString(Text(TextId::ColumnNameTitle)), ToQString(Text(TextId::ColumnLngTitle)),
                            ToQString(Text(TextId::ColumnLatTitle)), ToQString(Text(TextId::ColumnOrdenTitle)),
                            ToQString(Text(TextId::ColumnDistanciaTitle))});
    list_->headerItem()->setTextAlignment(ColumnDistancia, Qt::AlignRight | Qt::AlignVCenter);
    QHeaderView* header = list_->header();
    header->setSectionsClickable(true);
    const auto order = ColumnOrder(session.document.options[Option::LngFirst]);
    // Each logical column is moved to the position ColumnOrder gives it. visualIndex is read again
    // each time because earlier moves shift the columns.
    for (int visual = 0; visual < ColumnCount; ++visual) header->moveSection(header->visualIndex(order[visual]), visual);
    // The Orden column is never shown.
    list_->setColumnHidden(ColumnOrden, true);
    layout->addWidget(list_, 1);

    auto* buttons = new QVBoxLayout;
    const auto addButton = [&](TextId text) {
        auto* button = new QPushButton(ToQString(Text(text)), this);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    continue_ = addButton(TextId::ResultsContinue);
    continue_->setDefault(true);
    delete_ = addButton(TextId::ResultsDelete);
    deleteAll_ = addButton(TextId::ResultsDeleteAll);
    buttons->addSpacing(6);
    goTo_ = addButton(TextId::ResultsGoTo);
    cancel_ = addButton(TextId::ButtonCancel);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(continue_, &QPushButton::clicked, this, &CheckResultsWindow::continueChecks);
    // These buttons only call the run. The list changes later, through the observer calls.
    connect(delete_, &QPushButton::clicked, this, [this] { session_.checkRun.deleteSelected(); });
    connect(deleteAll_, &QPushButton::clicked, this, [this] { session_.checkRun.deleteAll(); });
    connect(goTo_, &QPushButton::clicked, this, &CheckResultsWindow::goToTable);
    connect(cancel_, &QPushButton::clicked, this, [this] { session_.checkRun.close(); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &CheckResultsWindow::selectionChanged);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CheckResultsWindow::goToTable);
    // The sort indicator changes only when the run accepts sorting by that column.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (session_.checkRun.sortBy(column))
            list_->header()->setSortIndicator(column, session_.checkRun.ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
    });

    const QScreen* screen = owner ? owner->screen() : nullptr;
    // Without an owner screen, a 1024 by 768 area at the origin is used.
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    setGeometry(PlaceIn(work, profile_));
    // The window registers as observer last, so the run's callbacks only ever see finished
    // widgets.
    session_.checkRun.setObserver(this);
}

CheckResultsWindow::~CheckResultsWindow() {
    // The window unregisters first, so the run does not call back into a window that is being
    // destroyed.
    session_.checkRun.setObserver(nullptr);
    savePlace();
}

QPushButton* CheckResultsWindow::button(const QString& text) const {
    for (QPushButton* b : {continue_, delete_, deleteAll_, goTo_, cancel_})
        if (QString(b->text()).remove(QLatin1Char('&')) == text) return b;
    return nullptr;
}

// Only the name, longitude, latitude and distance columns are filled. The Orden column stays
// empty.
void CheckResultsWindow::fillItem(QTreeWidgetItem& item, const CheckItem& checkItem) const {
    item.setText(ColumnName, ToQString(checkItem.name));
    item.setText(ColumnLng, ToQString(checkItem.lng));
    item.setText(ColumnLat, ToQString(checkItem.lat));
    item.setText(ColumnDistancia, ToQString(checkItem.distanceText));
    item.setTextAlignment(ColumnDistancia, Qt::AlignRight | Qt::AlignVCenter);
}

void CheckResultsWindow::itemsReset() {
    const CheckRun& run = session_.checkRun;
    // filling_ stops selectionChanged from sending the selection back to the run while the list is
    // rebuilt and the run's selection is copied in.
    filling_ = true;
    list_->setUpdatesEnabled(false);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    for (const CheckItem& checkItem : run.items()) {
        auto* item = new QTreeWidgetItem;
        fillItem(*item, checkItem);
        items.push_back(item);
    }
    list_->addTopLevelItems(items);
    for (int i = 0; i < items.size(); ++i) items[i]->setSelected(run.items()[static_cast<std::size_t>(i)].selected);
    // NoUpdate sets the current row without changing the selection just copied from the run.
    if (!items.empty()) list_->setCurrentItem(items.front(), 0, QItemSelectionModel::NoUpdate);
    if (!run.sortMarked()) list_->header()->setSortIndicatorShown(false);
    else list_->header()->setSortIndicatorShown(true);
    list_->setColumnHidden(ColumnDistancia, run.kind() != CheckKind::NearDistances);
    for (const int column : {ColumnName, ColumnLng, ColumnLat, ColumnDistancia}) list_->resizeColumnToContents(column);
    list_->setUpdatesEnabled(true);
    filling_ = false;
    updateButtons();
    // With no items, the title and showing are skipped, and the window stays as it was.
    if (items.empty()) return;
    setWindowTitle(ToQString(run.title()));
    // Showing and focusing happen only when the window is hidden. A later reset while the window
    // is visible does not take focus.
    if (!isVisible()) {
        show();
        activateWindow();
        list_->setFocus();
    }
    emit tableSelectionChanged();
}

void CheckResultsWindow::itemRemoved(int index) {
    filling_ = true;
    delete list_->takeTopLevelItem(index);
    filling_ = false;
    // With fewer than 2 rows left there is nothing to sort, so the indicator is hidden.
    if (list_->topLevelItemCount() < 2) list_->header()->setSortIndicatorShown(false);
    updateButtons();
}

void CheckResultsWindow::itemChanged(int index) {
    // An index with no row is ignored.
    if (QTreeWidgetItem* item = list_->topLevelItem(index))
        fillItem(*item, session_.checkRun.items()[static_cast<std::size_t>(index)]);
}

void CheckResultsWindow::closed() {
    // The window hides, then deletes itself later. Its destructor then unregisters it and saves
    // its place.
    hide();
    deleteLater();
}

// setSelected emits itemSelectionChanged, so selectionChanged passes the new selection on to the
// run, as it does for a user's clicks.
void CheckResultsWindow::selectItems(const std::vector<int>& indexes) {
    list_->clearSelection();
    for (const int index : indexes)
        if (QTreeWidgetItem* item = list_->topLevelItem(index)) item->setSelected(true);
}

void CheckResultsWindow::selectionChanged() {
    if (filling_) return;
    std::vector<int> selected;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->isSelected()) selected.push_back(i);
    session_.checkRun.select(selected);
    // Only a single selection is shown in the work table.
    if (selected.size() == 1) {
        session_.checkRun.showSelectedInTable();
        emit tableSelectionChanged();
    }
    updateButtons();
}

void CheckResultsWindow::updateButtons() {
    // The selected count comes from the run and the row count from the list.
    const int selected = session_.checkRun.selectedCount();
    delete_->setEnabled(selected > 0);
    deleteAll_->setEnabled(list_->topLevelItemCount() > 0);
    goTo_->setEnabled(selected == 1);
}

void CheckResultsWindow::continueChecks() {
    // The place is saved and the window hidden before the scan continues. The modal command object
    // lasts only for continueScan.
    savePlace();
    hide();
    const ModalCommand modal(session_, CommandId::CheckItns);
    session_.checkRun.continueScan();
}

void CheckResultsWindow::savePlace() {
    // With no profile, nothing is saved.
    if (!profile_) return;
    const QRect place = geometry();
    profile_->writeInt(Section, "Left", place.x());
    profile_->writeInt(Section, "Top", place.y());
    profile_->writeInt(Section, "Width", place.width());
    profile_->writeInt(Section, "Height", place.height());
}

// Escape does not close the window directly. It asks the run to close, which reaches the window
// through closed().
void CheckResultsWindow::reject() { session_.checkRun.close(); }

void CheckResultsWindow::closeEvent(QCloseEvent* event) {
    // The close is ignored so the window goes only through the run's closed() callback.
    event->ignore();
    session_.checkRun.close();
}

}  // namespace wayloom

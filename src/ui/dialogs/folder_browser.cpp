// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/folder_browser.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/command_ids.h"
#include "device/removable_volumes.h"
#include "base/string_table.h"
#include "formats/favorites_format.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// Browses folders for three commands in one dialog class: a QFileSystemModel of folders (and
// drives) shown as a one-column tree, a PathLabel above it naming the current folder, and on the
// buttons' row the conversion's radios and target list or the Favorites box. Each change of
// current index opens that branch, closes the previous one unless it leads to the new one, and
// refreshes the status and OK. The model loads asynchronously, so directoryLoaded and a deferred
// call after show bring the selection back into view. BrowseFolder runs the dialog under a
// template number for scripts.
constexpr int ClientSize = 520;
constexpr int Margin = 10;

// One line that shortens a long path in its middle to fit its width.
class PathLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Only the painted copy is elided, in the middle so both ends stay readable; text() keeps the
    // full path. The Ignored horizontal size policy set on the label lets it grow narrower than
    // its text.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

QString JoinPath(const QString& folder, std::u16string_view name) {
    // A separator is added only when the folder lacks one, so the root "/" gives "/name" and not
    // "//name".
    return folder.endsWith(u'/') ? folder + ToQString(name) : folder + u'/' + ToQString(name);
}

CommandId CommandOf(FolderBrowserKind kind) {
    switch (kind) {
    case FolderBrowserKind::Conversion: return CommandId::ConvertFormats;
    case FolderBrowserKind::Favorites: return CommandId::OpenFavorites;
    case FolderBrowserKind::Legs: return CommandId::SplitIntoLegs;
    }
    // Reached only for a value outside the enumerators, and answers as for Conversion.
    return CommandId::ConvertFormats;
}

// The window's title and the caption before the chosen path.
std::pair<TextId, TextId> TitlesOf(FolderBrowserKind kind) {
    switch (kind) {
    case FolderBrowserKind::Conversion: return {TextId::ConvertFolderTitle, TextId::ConvertFolderBrowseTitle};
    case FolderBrowserKind::Favorites: return {TextId::FavoritesBrowserTitle, TextId::FavoritesBrowseTitle};
    case FolderBrowserKind::Legs: return {TextId::LegsBrowseTitle, TextId::LegsBrowseCaption};
    }
    return {TextId::ConvertFolderTitle, TextId::ConvertFolderBrowseTitle};
}

}  // namespace

FolderBrowser::FolderBrowser(FolderBrowserKind kind, const FolderBrowserChoice& last, bool fade, QWidget* parent,
                             const QString& start)
    : EffectsDialog(parent, ToInt(CommandOf(kind)), fade), kind_(kind), last_(last) {
    const bool conversion = kind == FolderBrowserKind::Conversion;
    setObjectName(conversion                              ? QStringLiteral("ConvertFolderBrowser")
                  : kind == FolderBrowserKind::Favorites ? QStringLiteral("FavoritesBrowser")
                                                          : QStringLiteral("LegsBrowser"));
    setWindowTitle(ToQString(Text(TitlesOf(kind).first)));

    status_ = new PathLabel(this);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    SetControlId(*status_, StatusText);

    folders_ = new QFileSystemModel(this);
    // Only folders are listed, without "." and "..", plus the drive roots.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders_->setRootPath(QDir::rootPath());
    tree_ = new QTreeView(this);
    tree_->setModel(folders_);
    // Only the name column stays visible; the model's size, type and date columns are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->setHeaderHidden(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->sortByColumn(0, Qt::AscendingOrder);
    SetControlId(*tree_, FolderTree);

    auto* row = new QHBoxLayout;
    if (conversion) {
        toItn_ = new QRadioButton(ToQString(Text(TextId::ConvertToItn)), this);
        auto* toTarget = new QRadioButton(ToQString(Text(TextId::ConvertToTarget)), this);
        targets_ = new QComboBox(this);
        for (const ConversionTarget& target : ConversionTargets()) targets_->addItem(ToQString(Text(target.text)));
        // Clamped so that a stored index past the list, or below 0, selects the last or the first
        // target.
        targets_->setCurrentIndex(std::clamp(last.target, 0, targets_->count() - 1));
        SetControlId(*toItn_, ToItnRadio);
        SetControlId(*toTarget, ToTargetRadio);
        SetControlId(*targets_, TargetList);
        connect(toItn_, &QRadioButton::toggled, targets_, [this](bool on) { targets_->setEnabled(!on); });
        // A click on "Convertir a" goes on to the list and opens it.
        connect(toTarget, &QRadioButton::clicked, targets_, [this] {
            targets_->setFocus();
            targets_->showPopup();
        });
        (last.toItn ? toItn_ : toTarget)->setChecked(true);
        // Set directly because toggled fires only on a change: when toTarget is the one checked,
        // toItn_ stays unchecked and emits nothing.
        targets_->setEnabled(!last.toItn);
        row->addWidget(toItn_);
        row->addSpacing(12);
        row->addWidget(toTarget);
        row->addWidget(targets_);
    } else if (kind == FolderBrowserKind::Favorites) {
        homeAndRecent_ = new QCheckBox(ToQString(Text(TextId::IncludeHomeAndRecent)), this);
        homeAndRecent_->setChecked(last.includeHomeAndRecent);
        SetControlId(*homeAndRecent_, HomeAndRecentBox);
        row->addWidget(homeAndRecent_);
    }
    row->addStretch(1);
    // Placed after the stretch, so OK and Cancel sit at the right end of the row.
    ok_ = AddOkCancel(*this, *row);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->setSpacing(Margin);
    layout->addWidget(status_);
    layout->addWidget(tree_, 1);
    layout->addLayout(row);
    resize(ClientSize, ClientSize);

    // Both slots follow the same signal in connection order: the branch is expanded before the
    // status and OK are updated.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderBrowser::expandChosen);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderBrowser::folderChanged);
    // The folders load in the background: the chosen one is brought into view once its parents are there.
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // The prefix test re-scrolls whenever a folder on the way to the chosen one finishes
        // loading.
        if (selectedFolder().startsWith(loaded)) showChosen();
    });
    // Any folder answers the conversion and the legs: they start at the home folder, not among the
    // system's folders; the Favorites file is looked for, so its browser only shows the home folder.
    if ((last.folder.empty() || !selectFolder(ToQString(last.folder))) && (start.isEmpty() || !selectFolder(start)) &&
        (kind == FolderBrowserKind::Favorites || !selectFolder(QDir::homePath()))) {
        // Reached only when no selection took: the last folder, then start, then the home folder
        // (except for Favorites) are each tried only if the one before failed. Home is then
        // scrolled to and expanded but not chosen, so OK stays disabled.
        const QModelIndex home = folders_->index(QDir::homePath());
        tree_->scrollTo(home);
        tree_->expand(home);
    }
    // Called once here because currentChanged fires only on changes; it sets the first status text
    // and OK's state.
    folderChanged();
}

void FolderBrowser::showEvent(QShowEvent* event) {
    EffectsDialog::showEvent(event);
    // Deferred until after the show, so the tree has its final size when it centres the selection.
    QTimer::singleShot(0, this, &FolderBrowser::showChosen);
}

void FolderBrowser::showChosen() {
    const QModelIndex current = tree_->currentIndex();
    if (current.isValid()) tree_->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

// One branch open at a time: the chosen folder opens, the one chosen before closes unless it leads
// to the new one.
void FolderBrowser::expandChosen(const QModelIndex& current, const QModelIndex& previous) {
    bool leadsHere = false;
    // No collapse happens when the previous index is the current one or any of its parents.
    for (QModelIndex up = current; up.isValid() && !leadsHere; up = up.parent()) leadsHere = up == previous;
    if (previous.isValid() && !leadsHere) tree_->collapse(previous);
    tree_->expand(current);
}

QModelIndex FolderIndex(const QFileSystemModel& folders, const QString& path) {
    // A relative path is resolved against the process's current folder and cleaned:
    // "maps/../tracks" from /data becomes /data/tracks. A path to a file gives an invalid index
    // because of the isDir test.
    const QModelIndex index = folders.index(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    return index.isValid() && folders.isDir(index) ? index : QModelIndex();
}

bool FolderBrowser::selectFolder(const QString& path) {
    const QModelIndex index = FolderIndex(*folders_, path);
    if (!index.isValid()) return false;
    tree_->setCurrentIndex(index);
    // Scrolls now; directoryLoaded scrolls again once the parents have loaded.
    showChosen();
    return true;
}

QString FolderBrowser::selectedFolder() const {
    const QModelIndex current = tree_->currentIndex();
    return current.isValid() ? folders_->filePath(current) : QString();
}

// The status text names the chosen folder (the Favorites file in it); OK needs a folder, and for the
// Favorites one that holds the file.
void FolderBrowser::folderChanged() {
    const bool favorites = kind_ == FolderBrowserKind::Favorites;
    const QString title = ToQString(Text(TitlesOf(kind_).second));
    const QString folder = selectedFolder();
    QString shown;
    if (!folder.isEmpty())
        shown = favorites ? JoinPath(folder, FavoritesFileName) : folder;  // the whole path: no two folders look alike
    else if (favorites)
        shown = ToQString(FavoritesFileName);
    status_->setText(shown.isEmpty() ? title : title + QStringLiteral("  ") + shown);
    // For Favorites the file is checked on disk each time the folder changes: a folder without it
    // keeps OK disabled.
    ok_->setEnabled(!folder.isEmpty() && (!favorites || QFileInfo(JoinPath(folder, FavoritesFileName)).isFile()));
}

FolderBrowserChoice FolderBrowser::choice() const {
    // Starting from last_ keeps the fields this kind has no widget for at their earlier values.
    FolderBrowserChoice chosen = last_;
    chosen.folder = ToU16(selectedFolder());
    if (toItn_) chosen.toItn = toItn_->isChecked();
    if (targets_) chosen.target = targets_->currentIndex();
    if (homeAndRecent_) chosen.includeHomeAndRecent = homeAndRecent_->isChecked();
    return chosen;
}

std::optional<FolderBrowserChoice> BrowseFolder(FolderBrowserKind kind, const FolderBrowserChoice& last, bool fade,
                                                QWidget& owner, DialogScript* script) {
    QString start;
    // The constructor tries this start only when last.folder is empty or cannot be selected.
    if (kind == FolderBrowserKind::Favorites)
        if (const std::vector<std::filesystem::path> volumes = RemovableVolumes(); !volumes.empty())
            start = QString::fromStdString(volumes.front().string());
    FolderBrowser dialog(kind, last, fade, &owner, start);
    // The kind picks the template number, so scripts can tell apart three browsers that share one
    // class.
    const int templateId = kind == FolderBrowserKind::Conversion ? FolderBrowser::ConversionTemplateId
                           : kind == FolderBrowserKind::Favorites ? FolderBrowser::FavoritesTemplateId
                                                                 : FolderBrowser::LegsTemplateId;
    if (RunDialog(dialog, templateId, script) != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

}  // namespace wayloom

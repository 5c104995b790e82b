// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder browsers of "Convertir Formatos..." (ConvertFormats), "Abrir Favoritos..."
// (OpenFavorites) and "Dividir en itinerarios..." (SplitIntoLegs): a tree of the file system's
// folders, the chosen path shortened in the status text above it, and on the buttons' row the
// conversion's target (ConvertFormats) or the Favorites' home-and-recent box (OpenFavorites).
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <optional>
#include <string>

#include "app/recent_files.h"
#include "commands/file_ports.h"
#include "ui/dialogs/dialog_effects.h"
#include "ui/dialogs/dialog_script.h"

namespace wayloom {

class FolderBrowser final : public EffectsDialog {
    Q_OBJECT
public:
    // Template numbers for scripts (the browsers have none of their own).
    static constexpr int ConversionTemplateId = 6020;
    static constexpr int FavoritesTemplateId = 6021;
    static constexpr int LegsTemplateId = 6022;
    enum Control {
        FolderTree = 14145,
        StatusText = 14146,
        ToItnRadio = 5000,        // conversion
        ToTargetRadio = 5001,     // conversion
        TargetList = 5002,        // conversion
        HomeAndRecentBox = 5000,  // Favorites
    };

    // `start`: the folder chosen when none was chosen before; when empty, the conversion's and the
    // legs' browsers choose the home folder and the Favorites browser shows it unchosen.
    FolderBrowser(FolderBrowserKind kind, const FolderBrowserChoice& last, bool fade, QWidget* parent,
                  const QString& start = {});

    // The choice as OK would store it.
    FolderBrowserChoice choice() const;
    // The status text in full (it shows shortened to its width).
    QString statusText() const { return status_->text(); }
    // Selects the folder in the tree, as a click would; false when the tree does not hold it.
    bool selectFolder(const QString& path);
    QString selectedFolder() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void folderChanged();
    void expandChosen(const QModelIndex& current, const QModelIndex& previous);
    void showChosen();

    FolderBrowserKind kind_;
    FolderBrowserChoice last_;
    QFileSystemModel* folders_;
    QTreeView* tree_;
    QLabel* status_;
    QPushButton* ok_;
    QRadioButton* toItn_ = nullptr;
    QComboBox* targets_ = nullptr;
    QCheckBox* homeAndRecent_ = nullptr;
};

// The folder's item in the model (a relative path is taken from the current folder); invalid when
// the path names no folder.
QModelIndex FolderIndex(const QFileSystemModel& folders, const QString& path);

// Runs the browser (played by `script` when there is one); the new choice on OK, nullopt on Cancel.
// The Favorites browser starts, the first time, at the first removable volume mounted.
std::optional<FolderBrowserChoice> BrowseFolder(FolderBrowserKind kind, const FolderBrowserChoice& last, bool fade,
                                                QWidget& owner, DialogScript* script);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/command_menus.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "commands/command_ids.h"
#include "commands/command_definitions.h"
#include "ui/commands/command_actions.h"
#include "ui/qt_text.h"
#include "ui/window/status_bar.h"

namespace wayloom {

namespace {

// The pixel width that a recent file's display path is elided to in the File menu, so a long path
// does not widen the menu.
constexpr int RecentItemWidth = 300;

// Only MenuId values below MenuBarCount belong to the menu bar, which matches the index range the
// constructor walks to fill the bar.
bool IsBarMenu(MenuId id) { return static_cast<int>(id) < MenuBarCount; }

}  // namespace

// The menus are parented to the window, and this object is too, so Qt deletes them with the
// window. The bar menus are built first, by casting every index from 0 to MenuBarCount - 1 to a
// MenuId. The three popups are then kept only in menus_ and are opened through popup().
CommandMenus::CommandMenus(CommandSession& session, CommandActions& actions, StatusBar& status, QMainWindow& window)
    : QObject(&window), session_(session), actions_(actions), status_(status), menuBar_(new QMenuBar(&window)) {
    for (int i = 0; i < MenuBarCount; ++i) {
        const auto id = static_cast<MenuId>(i);
        QMenu* menu = buildMenu(id, menuBar_);
        menu->setTitle(ToQString(Text(MenuTitle(id))));
        menuBar_->addMenu(menu);
    }
    for (const MenuId id : {MenuId::ToolbarPopup, MenuId::HeaderPopup, MenuId::ListViewPopup})
        buildMenu(id, &window);
    // AdjacentDistance and BaseDistance show one radio mark between them.
    auto* distances = new QActionGroup(this);
    // ExclusiveOptional allows at most one of the two actions to be checked, but both may also be
    // unchecked; plain Exclusive would keep one mark forever.
    distances->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    distances->addAction(actions_.action(CommandId::AdjacentDistance));
    distances->addAction(actions_.action(CommandId::BaseDistance));
    // The bar is installed only after all of its menus have been added.
    window.setMenuBar(menuBar_);
}

// The Toolbar popup uses the toolbarPopupAction variant of each command, while every other menu
// shares the main actions. The menu is stored under its id for menu(), and its show, hide and
// hover signals drive state updates and status-bar help.
QMenu* CommandMenus::buildMenu(MenuId id, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const CommandId command : MenuItems(id)) {
        if (command == MenuSeparator) menu->addSeparator();
        else menu->addAction(id == MenuId::ToolbarPopup ? actions_.toolbarPopupAction(command) : actions_.action(command));
    }
    menus_[static_cast<int>(id)] = menu;
    connect(menu, &QMenu::aboutToShow, this, [this, id, menu] { prepare(id, *menu); });
    // This ends the status bar's simple mode, which prepare and showHelp enter while a menu is
    // open.
    connect(menu, &QMenu::aboutToHide, this, [this] { status_.leaveSimpleMode(); });
    connect(menu, &QMenu::hovered, this, &CommandMenus::showHelp);
    return menu;
}

void CommandMenus::prepare(MenuId id, QMenu& menu) {
    // If the cell editor rejects its edit, the menu is refused. The close is queued until control
    // returns to the event loop, so it runs after the menu's own show has been handled.
    if (commitEdit && !commitEdit()) {
        QTimer::singleShot(0, &menu, &QMenu::close);
        return;
    }
    const CommandContext now = context ? context() : CommandContext{};
    // The Header and Toolbar popups skip the full recomputation of command states, but
    // applyMenuStates still runs for every menu with the same context.
    if (id != MenuId::HeaderPopup && id != MenuId::ToolbarPopup) UpdateCommandStates(session_, now, &actions_.registry());
    actions_.applyMenuStates(menu, now);
    if (IsBarMenu(id)) status_.enterSimpleMode(ToQString(Text(MenuHelp(id))));
}

void CommandMenus::showHelp(QAction* action) {
    // Recent items carry OpenRecent0 + index as their command, set by rebuildRecentItems. For
    // example, OpenRecent0 + 2 gives recent 2 and the help for the third path. A command with no
    // definition leaves the status bar unchanged.
    const int command = CommandOf(action);
    const int recent = command - ToInt(CommandId::OpenRecent0);
    if (recent >= 0 && recent < RecentCommandCount) {
        status_.enterSimpleMode(recentHelp(recent));
    } else if (const CommandDefinition* texts = FindCommandText(command)) {
        status_.enterSimpleMode(ToQString(texts->help));
    }
}

// Returns the label alone when no file exists at the index. Otherwise the path is middle-elided to
// the status bar's width minus the label's width and 8 pixels. For example, a width of 600 and a
// label of 150 leave 442 pixels for the path.
QString CommandMenus::recentHelp(int index) const {
    const QString label = ToQString(Text(TextId::OpenRecentHelp)) + QLatin1Char(' ');
    if (index >= static_cast<int>(session_.recentFiles.size())) return label;
    const QFontMetrics metrics(status_.font());
    const int room = status_.width() - metrics.horizontalAdvance(label) - 8;
    return label + metrics.elidedText(ToQString(session_.recentFiles[static_cast<std::size_t>(index)]),
                                      Qt::ElideMiddle, room);
}

// The items from the last rebuild, including their trailing separator, are removed and deleted
// first. The new items then go before the action at RecentMenuPosition, and if that position is
// past the end, value() returns null and insertAction appends them.
void CommandMenus::rebuildRecentItems() {
    QMenu* file = menu(MenuId::File);
    for (QAction* item : recentItems_) {
        file->removeAction(item);
        item->deleteLater();
    }
    recentItems_.clear();
    if (session_.recentFiles.empty()) return;
    const QList<QAction*> items = file->actions();
    QAction* before = items.value(RecentMenuPosition);
    const QFontMetrics metrics(status_.font());
    for (std::size_t i = 0; i < session_.recentFiles.size(); ++i) {
        QString shown = metrics.elidedText(ToQString(DisplayPath(session_.recentFiles[i], folders)), Qt::ElideMiddle,
                                           RecentItemWidth);
        // Doubling '&' stops an ampersand in a path from being read as a mnemonic marker.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // A leading "&" plus the 1-based number gives each item its mnemonic. The third file, for
        // instance, shows as "&3 " followed by its path.
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), file);
        const int command = ToInt(CommandId::OpenRecent0) + static_cast<int>(i);
        item->setData(command);
        connect(item, &QAction::triggered, this, [this, command] {
            // If no run callback is set, triggering the item does nothing.
            if (actions_.run) actions_.run(command);
        });
        file->insertAction(before, item);
        recentItems_.push_back(item);
    }
    // The separator is tracked with the items, so the next rebuild removes it as well.
    recentItems_.push_back(file->insertSeparator(before));
}

void CommandMenus::popup(MenuId id, const QPoint& globalPos) { menu(id)->popup(globalPos); }

}  // namespace wayloom

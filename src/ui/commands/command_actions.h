// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One QAction per command, shared by the menus and the toolbar: its text with the key after a tab,
// its toolbar image, its tooltip. The actions mirror the command states the CommandTable holds, so a
// button and its menu item always agree.
#include <QObject>
#include <functional>
#include <unordered_map>

#include "commands/command_registry.h"
#include "commands/command_states.h"

class QAction;
class QMenu;

namespace wayloom {

class CommandActions final : public QObject {
    Q_OBJECT
public:
    CommandActions(CommandSession& session, const CommandRegistry& registry, QObject* parent);
    ~CommandActions() override;

    // The action of a command with a text (New to About, LngFirst to SortColumnDescending), created
    // on first use; the command number is its data().
    QAction* action(int command);
    QAction* action(CommandId command) { return action(ToInt(command)); }
    // The Toolbar popup's own actions for LargeToolbar to CustomizeToolbar, which carry other texts.
    QAction* toolbarPopupAction(CommandId command);
    const CommandRegistry& registry() const { return registry_; }
    // Gives every action of the menu the state MenuItemState computes now.
    // The toolbar images of every action readable on the toolbar's band (ToolbarIcon).
    void showIconsOn(const QColor& band);
    void applyMenuStates(QMenu& menu, const CommandContext& context);
    // Runs a command chosen from a menu, the toolbar or a key.
    std::function<void(int command)> run;

signals:
    // A state bit of a command in the CommandTable changed (the toolbar follows pressed states).
    void stateChanged(int command);

private:
    QAction* makeAction(int command, const QString& text, const QString& keys);
    void followTable(int command);

    CommandSession& session_;
    const CommandRegistry& registry_;
    std::unordered_map<int, QAction*> actions_;
    std::unordered_map<int, QAction*> popupActions_;
};

// The command number of an action made here, or 0.
int CommandOf(const QAction* action);

}  // namespace wayloom

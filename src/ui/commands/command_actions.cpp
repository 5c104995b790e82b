// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commands/command_actions.h"

#include <QAction>
#include <QMenu>

#include "commands/command_definitions.h"
#include "commands/menu_layout.h"
#include "ui/qt_text.h"
#include "ui/toolbar_images.h"

namespace wayloom {

int CommandOf(const QAction* action) { return action ? action->data().toInt() : 0; }

CommandActions::CommandActions(CommandSession& session, const CommandRegistry& registry, QObject* parent)
    : QObject(parent), session_(session), registry_(registry) {
    session_.commands.changed = [this](int command) { followTable(command); };
}

CommandActions::~CommandActions() { session_.commands.changed = nullptr; }

void CommandActions::showIconsOn(const QColor& band) {
    for (const auto* actions : {&actions_, &popupActions_})
        for (const auto& [command, action] : *actions)
            if (const int image = session_.commands.imageOf(command); image >= 0) action->setIcon(ToolbarIcon(image, band));
}

QAction* CommandActions::makeAction(int command, const QString& text, const QString& keys) {
    // QMenu shows the text after a tab in its key column; the keys themselves are the accelerator
    // tables' business, so the action registers no shortcut.
    auto* action = new QAction(keys.isEmpty() ? text : text + QLatin1Char('\t') + keys, this);
    action->setData(command);
    const CommandDefinition* definition = registry_.find(command);
    action->setCheckable(definition && definition->checkable);
    const int image = session_.commands.imageOf(command);
    if (image >= 0) action->setIcon(ToolbarIcon(image));
    if (const CommandDefinition* texts = FindCommandText(command); texts && !texts->tooltipText.empty())
        action->setToolTip(ToQString(Tooltip(*texts)));
    connect(action, &QAction::triggered, this, [this, action, command] {
        // A check mark follows the option the command toggles, not Qt's own toggling.
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        if (run) run(command);
    });
    return action;
}

QAction* CommandActions::action(int command) {
    if (auto found = actions_.find(command); found != actions_.end()) return found->second;
    const CommandDefinition* texts = FindCommandText(command);
    if (!texts) return nullptr;
    QAction* action = makeAction(command, ToQString(texts->menu), ToQString(texts->keys));
    actions_.emplace(command, action);
    followTable(command);
    return action;
}

QAction* CommandActions::toolbarPopupAction(CommandId command) {
    const std::optional<TextId> text = ToolbarPopupText(command);
    if (!text) return action(command);
    if (auto found = popupActions_.find(ToInt(command)); found != popupActions_.end()) return found->second;
    QAction* action = makeAction(ToInt(command), ToQString(Text(*text)), {});
    action->setIcon({});
    popupActions_.emplace(ToInt(command), action);
    return action;
}

void CommandActions::applyMenuStates(QMenu& menu, const CommandContext& context) {
    for (QAction* action : menu.actions()) {
        const int command = CommandOf(action);
        if (command == 0) continue;
        const ItemState state = MenuItemState(command, session_, context, &registry_);
        action->setEnabled(state.enabled);
        if (action->isCheckable()) action->setChecked(state.checked);
    }
}

void CommandActions::followTable(int command) {
    if (auto found = actions_.find(command); found != actions_.end() && session_.commands.imageOf(command) >= 0) {
        found->second->setEnabled(session_.commands.isEnabled(command));
        if (found->second->isCheckable()) found->second->setChecked(session_.commands.isChecked(command));
    }
    emit stateChanged(command);
}

}  // namespace wayloom

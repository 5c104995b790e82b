// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_states.h"

#include "commands/command_registry.h"
#include "commands/command_definitions.h"

namespace wayloom {

namespace {

// Without a registry the built-in rows are used, so code with no window still gets the rules.
std::span<const CommandDefinition> DefinitionsOf(const CommandRegistry* registry) {
    if (registry) return registry->definitions();
    return BuiltInCommandDefinitions();
}

// An absent rule yields `unset`: callers pass true for enabling, so a command without a rule is
// enabled, and false for check marks.
bool RuleHolds(CommandRule rule, const Session& session, const CommandContext& context, bool unset) {
    return rule ? rule(session, context) : unset;
}

}  // namespace

void UpdateCommandStates(CommandSession& session, const CommandContext& context, const CommandRegistry* registry) {
    CommandTable& commands = session.commands;
    for (const CommandDefinition& definition : DefinitionsOf(registry)) {
        const int command = ToInt(definition.id);
        // Commands without a table entry, such as the header popup commands, have no stored state,
        // and MenuItemState evaluates their rules instead.
        if (commands.imageOf(command) < 0) continue;
        // Without a registry every row counts as available.
        const bool available = !registry || definition.run;
        commands.enable(command, available && RuleHolds(definition.enabled, session, context, true));
        // Only rows with a checked rule are touched, so a check mark set elsewhere on other
        // entries stays as it is.
        if (definition.checked) commands.check(command, definition.checked(session, context));
    }
}

ItemState MenuItemState(int command, const CommandSession& session, const CommandContext& context,
                        const CommandRegistry* registry) {
    const CommandDefinition* definition = FindDefinition(DefinitionsOf(registry), command);
    // With a registry, an item with no row or no run is shown disabled and unchecked whatever its
    // rules say.
    if (registry && (!definition || !definition->run)) return {false, false};
    if (session.commands.imageOf(command) >= 0)
        return {session.commands.isEnabled(command), session.commands.isChecked(command)};
    // Without a registry, an unknown number reads as enabled and unchecked.
    if (!definition) return {};
    return {RuleHolds(definition->enabled, session, context, true), RuleHolds(definition->checked, session, context, false)};
}

// The button stays pressed and the depth raised until the destructor runs, even on an early return
// or an exception. Nested modal commands count the depth up.
ModalCommand::ModalCommand(CommandSession& session, int command) : session_(session), command_(command) {
    ++session_.modalDepth;
    session_.commands.press(command_, true);
}

ModalCommand::~ModalCommand() {
    session_.commands.press(command_, false);
    --session_.modalDepth;
}

}  // namespace wayloom

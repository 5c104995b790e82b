// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_states.h"

#include "commands/command_registry.h"
#include "commands/command_specs.h"

namespace wayloom {

namespace {

std::span<const CommandSpec> SpecsOf(const CommandRegistry* registry) {
    if (registry) return registry->specs();
    return BuiltInCommandSpecs();
}

bool RuleHolds(CommandRule rule, const Session& session, const CommandContext& context, bool unset) {
    return rule ? rule(session, context) : unset;
}

}  // namespace

void UpdateCommandStates(Session& session, const CommandContext& context, const CommandRegistry* registry) {
    CommandTable& commands = session.commands;
    for (const CommandSpec& spec : SpecsOf(registry)) {
        const int command = ToInt(spec.id);
        if (commands.imageOf(command) < 0) continue;
        const bool available = !registry || spec.run;
        commands.enable(command, available && RuleHolds(spec.enabled, session, context, true));
        if (spec.checked) commands.check(command, spec.checked(session, context));
    }
}

ItemState MenuItemState(int command, const Session& session, const CommandContext& context,
                        const CommandRegistry* registry) {
    const CommandSpec* spec = FindSpec(SpecsOf(registry), command);
    if (registry && (!spec || !spec->run)) return {false, false};
    if (session.commands.imageOf(command) >= 0)
        return {session.commands.isEnabled(command), session.commands.isChecked(command)};
    if (!spec) return {};
    return {RuleHolds(spec->enabled, session, context, true), RuleHolds(spec->checked, session, context, false)};
}

ModalCommand::ModalCommand(Session& session, int command) : session_(session), command_(command) {
    ++session_.modalDepth;
    session_.commands.press(command_, true);
}

ModalCommand::~ModalCommand() {
    session_.commands.press(command_, false);
    --session_.modalDepth;
}

}  // namespace wayloom

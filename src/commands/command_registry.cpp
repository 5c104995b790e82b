// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_registry.h"

#include <algorithm>

#include "commands/command_specs.h"
#include "commands/command_states.h"

namespace wayloom {

CommandRegistry::CommandRegistry()
    : CommandRegistry(std::vector<CommandSpec>(BuiltInCommandSpecs().begin(), BuiltInCommandSpecs().end())) {}

CommandRegistry::CommandRegistry(std::vector<CommandSpec> specs) : specs_(std::move(specs)) {
    std::sort(specs_.begin(), specs_.end(), [](const CommandSpec& a, const CommandSpec& b) { return a.id < b.id; });
}

const CommandSpec* CommandRegistry::find(int command) const { return FindSpec(specs_, command); }

CommandSpec* CommandRegistry::findMutable(CommandId command) {
    return const_cast<CommandSpec*>(find(command));
}

void CommandRegistry::setRun(CommandId command, CommandRun run) {
    if (CommandSpec* spec = findMutable(command)) spec->run = std::move(run);
}

bool CommandRegistry::isAvailable(int command) const {
    const CommandSpec* spec = find(command);
    return spec && spec->run;
}

RunResult CommandRegistry::run(int command, CommandEnv& env, int param) const {
    const CommandSpec* spec = find(command);
    if (!spec) return RunResult::Unknown;
    if (!spec->run) return RunResult::NotAvailable;
    // A copy: the run may register runs of its own.
    const CommandRun run = spec->run;
    run(env, param);
    UpdateCommandStates(env.session, env.context(), this);
    return RunResult::Ran;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_registry.h"

#include <algorithm>

#include "commands/command_definitions.h"
#include "commands/command_states.h"

namespace wayloom {

// Copies every built-in row, together with any run those rows already carry, and hands the copy to
// the constructor that sorts it.
CommandRegistry::CommandRegistry()
    : CommandRegistry(std::vector<CommandDefinition>(BuiltInCommandDefinitions().begin(), BuiltInCommandDefinitions().end())) {}

CommandRegistry::CommandRegistry(std::vector<CommandDefinition> definitions) : definitions_(std::move(definitions)) {
    // Sorted by id because FindDefinition looks rows up in rows sorted by number.
    std::sort(definitions_.begin(), definitions_.end(), [](const CommandDefinition& a, const CommandDefinition& b) { return a.id < b.id; });
}

const CommandDefinition* CommandRegistry::find(int command) const { return FindDefinition(definitions_, command); }

// The row found lives in this registry's own non-const vector, so writing through the cast pointer
// is allowed.
CommandDefinition* CommandRegistry::findMutable(CommandId command) {
    return const_cast<CommandDefinition*>(find(command));
}

// A number without a row is ignored, so registering a run for a command absent from the rows has
// no effect.
void CommandRegistry::setRun(CommandId command, CommandRun run) {
    if (CommandDefinition* definition = findMutable(command)) definition->run = std::move(run);
}

bool CommandRegistry::isAvailable(int command) const {
    const CommandDefinition* definition = find(command);
    return definition && definition->run;
}

// Unknown for a number without a row, NotAvailable for a row without a run. Only a run that
// actually executed leads to the state update.
RunResult CommandRegistry::run(int command, CommandEnv& env, int param) const {
    const CommandDefinition* definition = find(command);
    if (!definition) return RunResult::Unknown;
    if (!definition->run) return RunResult::NotAvailable;
    // A copy: the run may register runs of its own.
    const CommandRun run = definition->run;
    run(env, param);
    // Recomputed with this registry, so a command without a run shows disabled and whatever the
    // run changed shows at once.
    UpdateCommandStates(env.session, env.context(), this);
    return RunResult::Ran;
}

}  // namespace wayloom

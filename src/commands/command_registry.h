// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one registry of commands: every row of BuiltInCommandDefinitions (or the rows a test gives), each
// with the run its owner registered. A command without a run is disabled everywhere and running it
// reports that it is not available; after every command the states are computed again, however the
// command ran.
#include <vector>

#include "commands/command_env.h"
#include "commands/command_definition.h"

namespace wayloom {

enum class RunResult { Ran, NotAvailable, Unknown };

class CommandRegistry {
public:
    CommandRegistry();
    explicit CommandRegistry(std::vector<CommandDefinition> definitions);

    const std::vector<CommandDefinition>& definitions() const { return definitions_; }
    const CommandDefinition* find(int command) const;
    const CommandDefinition* find(CommandId command) const { return find(ToInt(command)); }

    // The run of a command owned outside the core (the window's, the command bars').
    void setRun(CommandId command, CommandRun run);
    bool isAvailable(int command) const;
    bool isAvailable(CommandId command) const { return isAvailable(ToInt(command)); }

    RunResult run(int command, CommandEnv& env, int param = 0) const;
    RunResult run(CommandId command, CommandEnv& env, int param = 0) const { return run(ToInt(command), env, param); }

private:
    CommandDefinition* findMutable(CommandId command);

    std::vector<CommandDefinition> definitions_;  // by number
};

}  // namespace wayloom

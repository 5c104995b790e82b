// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one registry of commands: every row of BuiltInCommandSpecs (or the rows a test gives), each
// with the run its owner registered. A command without a run is disabled everywhere and running it
// reports that it is not available; after every command the states are computed again, however the
// command ran.
#include <vector>

#include "commands/command_env.h"
#include "commands/command_spec.h"

namespace wayloom {

enum class RunResult { Ran, NotAvailable, Unknown };

class CommandRegistry {
public:
    CommandRegistry();
    explicit CommandRegistry(std::vector<CommandSpec> specs);

    const std::vector<CommandSpec>& specs() const { return specs_; }
    const CommandSpec* find(int command) const;
    const CommandSpec* find(CommandId command) const { return find(ToInt(command)); }

    // The run of a command owned outside the core (the window's, the command bars').
    void setRun(CommandId command, CommandRun run);
    bool isAvailable(int command) const;
    bool isAvailable(CommandId command) const { return isAvailable(ToInt(command)); }

    RunResult run(int command, CommandEnv& env, int param = 0) const;
    RunResult run(CommandId command, CommandEnv& env, int param = 0) const { return run(ToInt(command), env, param); }

private:
    CommandSpec* findMutable(CommandId command);

    std::vector<CommandSpec> specs_;  // by number
};

}  // namespace wayloom

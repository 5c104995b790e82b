// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/options_run.h"

#include <utility>

#include "app/settings_io.h"
#include "commands/command_definitions.h"
#include "commands/command_states.h"

namespace wayloom {

namespace {

void RunBuiltIn(CommandEnv& env, CommandId command) {
    FindDefinition(BuiltInCommandDefinitions(), ToInt(command))->run(env, 0);
}

// The list follows "Recent File" and "File Count" at once: cut to the count, or emptied.
void CutRecentList(CommandSession& session) {
    RecentFiles& list = session.recentFiles;
    const Options& options = session.document.options;
    if (!options[Option::RecentFile]) list.clear();
    else if (static_cast<int>(list.size()) > options.fileCount) list.resize(static_cast<std::size_t>(options.fileCount));
    session.events->recentListChanged();
}

}  // namespace

void ChangeOptions(CommandEnv& env, int) {
    CommandSession& session = env.session;
    std::optional<Options> after;
    {
        const ModalCommand modal(session, CommandId::Options);
        after = env.optionsDialog->askOptions(session.document.options);
    }
    if (!after) return;
    ApplyOptions(env, *after);
    // Written at once, so that a crash does not lose them.
    if (env.written)
        WriteSettings(*env.written, session.document.options, session.document.adjacentDistance, session.recentFiles);
}

void ApplyOptions(CommandEnv& env, const Options& after) {
    CommandSession& session = env.session;
    Options& options = session.document.options;
    const Options before = options;
    options = after;
    const auto changed = [&](Option option) { return before[option] != after[option]; };
    const std::pair<Option, CommandId> toggles[] = {
        {Option::ShowMenuBar, CommandId::ShowMenuBar},   {Option::ShowToolbar, CommandId::ShowToolbar},
        {Option::LargeToolbar, CommandId::LargeToolbar}, {Option::WrapToolbar, CommandId::WrapToolbar},
        {Option::LngFirst, CommandId::LngFirst},         {Option::DmsFormat, CommandId::DmsFormat},
        {Option::CompassDirection, CommandId::CompassDirection}, {Option::ShowDistance, CommandId::ShowDistance},
        {Option::MetricUnit, CommandId::MetricUnit},     {Option::ShowStatusBar, CommandId::ShowStatusBar},
    };
    for (const auto& [option, command] : toggles) {
        if (!changed(option)) continue;
        options.set(option, before[option]);
        RunBuiltIn(env, command);
    }
    if (after[Option::AutoColumn] && !before[Option::AutoColumn]) RunBuiltIn(env, CommandId::FitColumns);
    if (changed(Option::RecentFile) || before.fileCount != after.fileCount) CutRecentList(session);
    session.events->optionsChanged(before);
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/online_commands.h"

#include "app/settings_io.h"
#include "commands/command_states.h"
#include "base/string_table.h"
#include "online/address_lookup.h"
#include "ui/dialogs/auto_route_dialog.h"
#include "ui/dialogs/gps_fix_dialog.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/window/main_window.h"

namespace wayloom {

OnlineCommands::OnlineCommands(MainWindow& window, const SettingsProfile* profile, DialogScript* script)
    : QObject(&window), window_(window), script_(script),
      services_(profile ? ReadOnlineServices(*profile) : OnlineServices{}), web_(&window.ui()),
      cache_(services_.addressCache), nominatimSpacing_(std::chrono::seconds(1)),
      osrmSpacing_(std::chrono::seconds(1)) {
    CommandRegistry& registry = window.registry();
    registry.setRun(CommandId::LookUpAddresses, [this](CommandEnv&, int) { lookUpAddresses(); });
    registry.setRun(CommandId::AutoRoute, [this](CommandEnv&, int) { autoRoute(); });
    registry.setRun(CommandId::QuickGpsFix, [this](CommandEnv&, int) { updateEphemeris(); });
}

void OnlineCommands::lookUpAddresses() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::LookUpAddresses);
    LookUpAddresses(session, {web_, services_, cache_, nominatimSpacing_});
    session.mapPage->syncSelection(session.table.focusedRow());
}

void OnlineCommands::autoRoute() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::AutoRoute);
    const bool fade = session.options[Option::FadeWindow];
    AutoRoute route{web_, services_, routeOptions_,
                    [&](const RouteOptions& stored, bool roadOffered) -> std::optional<RouteOptions> {
                        AutoRouteDialog dialog(stored, roadOffered, fade, &window_);
                        if (RunDialog(dialog, AutoRouteDialog::TemplateId, script_) != QDialog::Accepted)
                            return std::nullopt;
                        return dialog.choice();
                    }};
    route.osrmSpacing = &osrmSpacing_;
    RunAutoRoute(session, route);
}

void OnlineCommands::updateEphemeris() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::QuickGpsFix);
    UiPort& ui = window_.ui();
    ui.showStatus(Text(TextId::GpsFixRunning));
    ui.beginProgress();
    {
        // A download of its own for each running copy: a dialog removes its file when it closes.
        GpsFixDialog dialog({web_, services_.ephemeris, EphemerisCabinetPath(), MountedDrives},
                            session.options[Option::FadeWindow], &window_);
        RunDialog(dialog, GpsFixDialog::TemplateId, script_);
    }
    ui.endProgress();
    session.requestStatusReset();
}

}  // namespace wayloom

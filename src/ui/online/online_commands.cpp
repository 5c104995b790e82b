// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/online_commands.h"

#include "app/settings_io.h"
#include "commands/command_registry.h"
#include "commands/command_session.h"
#include "commands/command_states.h"
#include "base/string_table.h"
#include "online/address_lookup.h"
#include "ui/dialogs/auto_route_dialog.h"
#include "ui/dialogs/gps_fix_dialog.h"
#include "ui/dialogs/dialog_script.h"

namespace wayloom {

// Without a profile the services' defaults are used; the one-second spacings are members, so they
// hold across every run of these commands.
OnlineCommands::OnlineCommands(QWidget& window, CommandSession& session, CommandRegistry& registry, UiPort& ui,
                               const SettingsProfile* profile, DialogScript* script)
    : QObject(&window), window_(window), session_(session), ui_(ui), script_(script),
      services_(profile ? ReadServiceSettings(*profile).online : OnlineServices{}), web_(&ui),
      cache_(services_.addressCache), nominatimSpacing_(std::chrono::seconds(1)),
      osrmSpacing_(std::chrono::seconds(1)) {
    // Each of the three commands runs through a member below.
    registry.setRun(CommandId::LookUpAddresses, [this](CommandEnv&, int) { lookUpAddresses(); });
    registry.setRun(CommandId::AutoRoute, [this](CommandEnv&, int) { autoRoute(); });
    registry.setRun(CommandId::QuickGpsFix, [this](CommandEnv&, int) { updateEphemeris(); });
}

void OnlineCommands::lookUpAddresses() {
    ModalCommand modal(session_, CommandId::LookUpAddresses);
    // The request spacing is passed in, so repeated lookups keep one second between Nominatim
    // requests.
    LookUpAddresses(session_.document, {web_, services_, cache_, nominatimSpacing_});
    // The map page is brought back to the table's focused row after the lookup.
    session_.document.mapPage()->syncSelection(session_.document.table.focusedRow());
}

void OnlineCommands::autoRoute() {
    ModalCommand modal(session_, CommandId::AutoRoute);
    const bool fade = session_.document.options[Option::FadeWindow];
    // The dialog gets the stored options and whether a road route is offered; a cancel returns
    // nullopt.
    AutoRoute route{web_, services_, routeOptions_,
                    [&](const RouteOptions& stored, bool roadOffered) -> std::optional<RouteOptions> {
                        AutoRouteDialog dialog(stored, roadOffered, fade, &window_);
                        if (RunDialog(dialog, AutoRouteDialog::TemplateId, script_) != QDialog::Accepted)
                            return std::nullopt;
                        return dialog.choice();
                    }};
    // Passed by pointer, so the OSRM spacing carries over from one run to the next.
    route.osrmSpacing = &osrmSpacing_;
    RunAutoRoute(session_.document, route);
}

void OnlineCommands::updateEphemeris() {
    ModalCommand modal(session_, CommandId::QuickGpsFix);
    ui_.showStatus(Text(TextId::GpsFixRunning));
    ui_.beginProgress();
    {
        // A download of its own for each running copy: a dialog removes its file when it closes.
        const MountTable mounts = session_.mountTable;
        // The block destroys the dialog, and so removes its downloaded file, before the progress
        // ends.
        GpsFixDialog dialog({web_, services_.ephemeris, EphemerisCabinetPath(),
                             [mounts] { return MountedDrives(mounts); }},
                            session_.document.options[Option::FadeWindow], &window_);
        RunDialog(dialog, GpsFixDialog::TemplateId, script_);
    }
    ui_.endProgress();
    // The status text set at the start is cleared through the document.
    session_.document.requestStatusReset();
}

}  // namespace wayloom

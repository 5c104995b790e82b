// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands that ask web services: "Consultar Direcciones", "Auto Ruta...", "QuickGPSfix..."
// and "Mi ITN Base..." with the automatic base point of an opened file. Their dialogs and the web
// are the desktop's (OnlinePort); what they keep for the run is the session's (OnlineState).
#include <optional>
#include <string>

#include "commands/command_env.h"
#include "device/removable_volumes.h"
#include "files/file_operation.h"
#include "online/base_points.h"

namespace wayloom {

// How "Mi ITN Base"'s dialog ended, with its list and size.
struct BasePlacesAnswer {
    enum class Ending { Cancelled, Accepted, Fixed };
    Ending ending = Ending::Cancelled;
    BasePlaceList list;
    int width = 0;
    int height = 0;
};

// What only the desktop has for the online commands: the web and their dialogs.
class OnlinePort {
public:
    virtual ~OnlinePort() = default;
    // Every request unanswered (NoConnection) unless the desktop gives its web.
    virtual WebFetch& web();
    // Auto Ruta's dialog over the stored options; nullopt: cancelled.
    virtual std::optional<RouteOptions> askRoute(const RouteOptions& /*stored*/, bool /*roadOffered*/) {
        return std::nullopt;
    }
    // QuickGPSfix's dialog, run to its end: finds a device among the removable volumes of `mounts`
    // and installs the ephemeris from `host`.
    virtual void updateEphemeris(WebFetch& /*web*/, const std::string& /*host*/, const MountTable& /*mounts*/) {}
    // "Mi ITN Base"'s dialog over the stored places, at the stored size.
    virtual BasePlacesAnswer editBasePlaces(Document& /*document*/, BasePlaceList list, int width, int height) {
        return {BasePlacesAnswer::Ending::Cancelled, std::move(list), width, height};
    }
};

// The services of the profile (section "Services"), the address cache beside it and the chosen
// base place; the defaults without a profile. Run once, before the first command.
void ReadOnlineSettings(CommandEnv& env);

void LookUpAddressesRun(CommandEnv& env, int param);
void AutoRouteRun(CommandEnv& env, int param);
void UpdateEphemerisRun(CommandEnv& env, int param);
void MyBasePointRun(CommandEnv& env, int param);

// The automatic base entry of a file opened with "Auto BP", for RunFileOperation.
AutomaticBasePoint AutomaticBasePointOf(CommandEnv& env);

}  // namespace wayloom

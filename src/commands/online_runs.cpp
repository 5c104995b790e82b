// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/online_runs.h"

#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "base/string_table.h"
#include "commands/command_states.h"
#include "online/address_lookup.h"
#include "online/auto_route.h"
#include "online/ephemeris.h"

namespace wayloom {

namespace {

class NoWeb final : public WebFetch {
public:
    FetchResult fetch(const FetchRequest&) override { return {}; }
};

}  // namespace

WebFetch& OnlinePort::web() {
    static NoWeb none;
    return none;
}

void ReadOnlineSettings(CommandEnv& env) {
    OnlineState& online = env.session.online;
    if (!env.profile) return;
    online.services = ReadServiceSettings(*env.profile).online;
    online.addressCache = AddressCache(online.services.addressCache);
    online.basePlaceChosen = ReadInsertListIndex(*env.profile);
}

void LookUpAddressesRun(CommandEnv& env, int) {
    CommandSession& session = env.session;
    OnlineState& online = session.online;
    ModalCommand modal(session, CommandId::LookUpAddresses);
    LookUpAddresses(session.document,
                    {env.online->web(), online.services, online.addressCache, online.nominatimSpacing});
    session.document.mapPage()->syncSelection(session.document.table.focusedRow());
}

void AutoRouteRun(CommandEnv& env, int) {
    CommandSession& session = env.session;
    OnlineState& online = session.online;
    ModalCommand modal(session, CommandId::AutoRoute);
    AutoRoute route{env.online->web(), online.services, online.routeOptions,
                    [&env](const RouteOptions& stored, bool roadOffered) {
                        return env.online->askRoute(stored, roadOffered);
                    }};
    route.osrmSpacing = &online.osrmSpacing;
    RunAutoRoute(session.document, route);
}

void UpdateEphemerisRun(CommandEnv& env, int) {
    ModalCommand modal(env.session, CommandId::QuickGpsFix);
    UiPort& ui = env.ui();
    ui.showStatus(Text(TextId::GpsFixRunning));
    ui.beginProgress();
    env.online->updateEphemeris(env.online->web(), env.session.online.services.ephemeris, env.session.mountTable);
    ui.endProgress();
    env.session.document.requestStatusReset();
}

void MyBasePointRun(CommandEnv& env, int) {
    CommandSession& session = env.session;
    Document& document = session.document;
    if (!document.showDistance()) return;
    ModalCommand modal(session, CommandId::MyBase);
    int& chosen = session.online.basePlaceChosen;
    BasePlaceList list;
    list.chosen = chosen;
    int width = BasePlacesMinimumSide;
    int height = BasePlacesMinimumSide;
    if (env.profile) {
        for (const std::u16string& stored : ReadStoredBasePlaces(*env.profile)) {
            // A place without a name is not offered.
            if (!stored.empty() && stored.front() != u'>')
                list.places.push_back(ParseBasePlace(stored, document.display()));
        }
        std::tie(width, height) = ReadBasePointsSize(*env.profile);
    }
    using Ending = BasePlacesAnswer::Ending;
    const BasePlacesAnswer answer = env.online->editBasePlaces(document, std::move(list), width, height);
    if (answer.ending != Ending::Cancelled) chosen = answer.list.chosen;
    if (!env.written) return;
    if (answer.ending == Ending::Fixed) WriteInsertListIndex(*env.written, chosen);
    if (answer.ending != Ending::Cancelled && answer.list.changed) {
        std::vector<std::u16string> stored;
        for (const BasePlace& place : answer.list.places) stored.push_back(FormatBasePlace(place, document.display()));
        WriteStoredBasePlaces(*env.written, stored);
    }
    WriteBasePointsSize(*env.written, answer.width, answer.height);
}

AutomaticBasePoint AutomaticBasePointOf(CommandEnv& env) {
    return [&env](Document& document) {
        if (!document.options[Option::AutoBP]) return;
        int& chosen = env.session.online.basePlaceChosen;
        const std::optional<int> used = InsertStoredBasePoint(document, chosen, [&env](int number) {
            return env.profile ? ReadStoredBasePlace(*env.profile, number) : std::nullopt;
        });
        if (!used) return;
        chosen = *used;
        if (env.written) WriteInsertListIndex(*env.written, chosen);
    };
}

}  // namespace wayloom

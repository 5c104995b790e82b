// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The online commands on the window: "Consultar Direcciones" and "Auto Ruta...", with the web
// access, the services' addresses, Nominatim's cache and spacing, and the route options of the run.
#include <QObject>

#include "online/address_cache.h"
#include "online/auto_route.h"
#include "online/online_services.h"
#include "online/service_wait.h"
#include "ui/online/qt_web_fetch.h"

class QWidget;

namespace wayloom {

class CommandRegistry;
struct CommandSession;
class DialogScript;
class SettingsProfile;
class UiPort;

class OnlineCommands final : public QObject {
    Q_OBJECT
public:
    // The commands run on session and talk through ui; their dialogs open over window, which owns
    // this. `profile` gives section "Services" (may be null: the defaults).
    OnlineCommands(QWidget& window, CommandSession& session, CommandRegistry& registry, UiPort& ui,
                   const SettingsProfile* profile, DialogScript* script);

private:
    void lookUpAddresses();
    void autoRoute();
    void updateEphemeris();

    QWidget& window_;
    CommandSession& session_;
    UiPort& ui_;
    DialogScript* script_;
    OnlineServices services_;
    QtWebFetch web_;
    AddressCache cache_;
    RequestSpacing nominatimSpacing_;
    RequestSpacing osrmSpacing_;  // the routing host's one request a second
    RouteOptions routeOptions_;
};

}  // namespace wayloom

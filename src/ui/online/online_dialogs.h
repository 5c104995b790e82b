// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop side of the online commands: the web through Qt, and the dialogs of "Auto Ruta...",
// "QuickGPSfix..." and "Mi ITN Base...", opened over the window (or played by a batch script).
#include <QObject>

#include "commands/online_runs.h"
#include "ui/online/qt_web_fetch.h"

class QWidget;

namespace wayloom {

class DialogScript;
class UiPort;

class OnlineDialogs final : public QObject, public OnlinePort {
    Q_OBJECT
public:
    // `window` owns this and parents the dialogs; `ui` keeps the window going while the web waits.
    OnlineDialogs(QWidget& window, UiPort& ui, const Options& options, DialogScript* script);

    WebFetch& web() override { return web_; }
    std::optional<RouteOptions> askRoute(const RouteOptions& stored, bool roadOffered) override;
    void updateEphemeris(WebFetch& web, const std::string& host, const MountTable& mounts) override;
    BasePlacesAnswer editBasePlaces(Document& document, BasePlaceList list, int width, int height) override;

private:
    QWidget& window_;
    const Options& options_;
    DialogScript* script_;
    QtWebFetch web_;
};

}  // namespace wayloom

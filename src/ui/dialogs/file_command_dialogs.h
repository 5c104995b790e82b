// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file commands' folder browsers, the route-or-track dialog and the choice of a device, as the
// ports the commands ask (commands/file_ports.h); a script plays them in batch mode.
#include "base/options.h"
#include "base/ui_port.h"
#include "commands/file_ports.h"

class QWidget;

namespace wayloom {

class DialogScript;

class QtFileCommandDialogs final : public FolderBrowserPort, public PathImportPort, public DevicePort {
public:
    // `options` decide the fading; `script` (may be null) plays the dialogs.
    QtFileCommandDialogs(const Options& options, UiPort& ui, QWidget& owner, DialogScript* script)
        : options_(options), ui_(ui), owner_(owner), script_(script) {}

    std::optional<FolderBrowserChoice> browseFolder(FolderBrowserKind kind, const FolderBrowserChoice& last) override;
    std::optional<PathImportChoice> choosePath(const std::vector<GpsPath>& paths, int proposedEntries,
                                               bool metric) override;
    std::optional<std::size_t> chooseDevice(const std::vector<TomTomDevice>& devices) override;

private:
    const Options& options_;
    UiPort& ui_;
    QWidget& owner_;
    DialogScript* script_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop as the window finds it: TomTom HOME counts as present when the desktop has a handler
// for its "tomtomhome:" links, Google Earth when it has one for KML files (xdg-mime, each asked once
// per run); links and files go out through QDesktopServices.
#include "commands/command_env.h"

namespace wayloom {

class QtDesktop final : public DesktopPort {
public:
    bool homeServicePresent() const override;
    bool earthAvailable() const override;
    bool openLink(std::u16string_view link) override;
};

}  // namespace wayloom

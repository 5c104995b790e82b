// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop as the window finds it: TomTom HOME counts as present when the desktop has a handler
// for its "tomtomhome:" links (xdg-mime, asked once per run), and links go out through
// QDesktopServices.
#include "commands/command_env.h"

namespace wayloom {

class QtDesktop final : public DesktopPort {
public:
    bool homeServicePresent() const override;
    void openLink(std::u16string_view link) override;
};

}  // namespace wayloom

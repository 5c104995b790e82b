// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's first showing: where it stands and how it appears.
#include "app/startup_values.h"

class QWidget;

namespace wayloom {

class SettingsProfile;

// The place the profile kept for the window, fitted to the primary screen's free area.
WindowPlacement StartPlacement(const SettingsProfile& profile);
// Shows the window at placement, maximised when it was, faded in when fade is set.
void ShowAtStart(QWidget& window, const WindowPlacement& placement, bool fade);

}  // namespace wayloom

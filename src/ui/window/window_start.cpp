// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/window_start.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/settings_io.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

WindowPlacement StartPlacement(const SettingsProfile& profile) {
    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                         : QRect(0, 0, 1024, 768);
    return RestorePlacement(ReadStoredPlacement(profile), {area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                            ShowNormal);
}

void ShowAtStart(QWidget& window, const WindowPlacement& placement, bool fade) {
    window.setGeometry(placement.x, placement.y, placement.width, placement.height);
    FadeIn(window, WindowAlpha, fade);
    window.setWindowOpacity(1.0);
    if (placement.show == ShowMaximized) window.showMaximized();
    else window.show();
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/online_dialogs.h"

#include "online/ephemeris.h"
#include "ui/dialogs/auto_route_dialog.h"
#include "ui/dialogs/base_points_dialog.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/dialogs/gps_fix_dialog.h"

namespace wayloom {

// Parented to the window, so it is destroyed with it; the Qt fetcher gets the UiPort, so its
// downloads wait through the window's message pump.
OnlineDialogs::OnlineDialogs(QWidget& window, UiPort& ui, const Options& options, DialogScript* script)
    : QObject(&window), window_(window), options_(options), script_(script), web_(&ui) {}

// Anything but Accepted, including a script that ends the dialog otherwise, gives nullopt, so the
// caller keeps its stored options.
std::optional<RouteOptions> OnlineDialogs::askRoute(const RouteOptions& stored, bool roadOffered) {
    AutoRouteDialog dialog(stored, roadOffered, options_[Option::FadeWindow], &window_);
    if (RunDialog(dialog, AutoRouteDialog::TemplateId, script_) != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

// The mount table is captured by value, so the dialog lists the mounted drives whenever it asks
// for them, not once at opening; the dialog's result is not used.
void OnlineDialogs::updateEphemeris(WebFetch& web, const std::string& host, const MountTable& mounts) {
    // A download of its own for each running copy: a dialog removes its file when it closes.
    GpsFixDialog dialog({web, host, EphemerisCabinetPath(), [mounts] { return MountedDrives(mounts); }},
                        options_[Option::FadeWindow], &window_);
    RunDialog(dialog, GpsFixDialog::TemplateId, script_);
}

BasePlacesAnswer OnlineDialogs::editBasePlaces(Document& document, BasePlaceList list, int width, int height) {
    BasePointsDialog dialog(document, std::move(list), QSize(width, height), options_[Option::FadeWindow], &window_);
    // The dialog's own Fixed code is tested before Accepted; any other result counts as Cancelled.
    const int result = RunDialog(dialog, BasePointsDialog::TemplateId, script_);
    using Ending = BasePlacesAnswer::Ending;
    const Ending ending = result == BasePointsDialog::Fixed ? Ending::Fixed
                          : result == QDialog::Accepted     ? Ending::Accepted
                                                            : Ending::Cancelled;
    // The list and size are returned for every ending, so a caller can keep the last size even
    // after a cancel.
    return {ending, dialog.list(), dialog.width(), dialog.height()};
}

}  // namespace wayloom

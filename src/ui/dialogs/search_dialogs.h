// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The find, replace and check dialogs (6004-6006) and the check results window (6007) as the main
// window shows them.
#include <QPointer>
#include <functional>

#include "commands/command_env.h"
#include "ui/dialogs/check_results_window.h"
#include "ui/dialogs/dialog_script.h"

namespace wayloom {

class QtSearchDialogs final : public FindPort {
public:
    // `script` plays the dialogs in batch mode (may be null); `profile` keeps the results window's place.
    QtSearchDialogs(QWidget& owner, CommandSession& session, SettingsProfile* profile, DialogScript* script)
        : owner_(owner), session_(session), profile_(profile), script_(script) {}

    bool askFind(FindSettings& settings, bool replace) override;
    bool askCheck(CheckSettings& settings) override;
    void openCheckResults() override;
    void activateCheckResults() override;

    // The open results window, or null.
    CheckResultsWindow* resultsWindow() const { return results_; }
    // Connects a new results window to the rest of the main window.
    std::function<void(CheckResultsWindow&)> attach;

private:
    QWidget& owner_;
    CommandSession& session_;
    SettingsProfile* profile_;
    DialogScript* script_;
    QPointer<CheckResultsWindow> results_;
};

}  // namespace wayloom

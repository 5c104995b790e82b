// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/search_dialogs.h"

#include "ui/dialogs/check_dialog.h"
#include "ui/dialogs/find_dialog.h"

namespace wayloom {

bool QtSearchDialogs::askFind(FindSettings& settings, bool replace) {
    FindDialog dialog(settings, replace, session_.document.options[Option::FadeWindow], &owner_);
    if (RunDialog(dialog, replace ? FindDialog::ReplaceTemplateId : FindDialog::FindTemplateId, script_) != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

bool QtSearchDialogs::askCheck(CheckSettings& settings) {
    const int rows = session_.document.table.rowCount();
    // The checks between entries need two of them; they stay off until chosen again.
    if (rows < 2) settings.similarNames = settings.nearDistances = false;
    CheckDialog dialog(settings, rows, session_.document.metric(), *session_.document.ui(),
                       session_.document.options[Option::FadeWindow], &owner_);
    if (RunDialog(dialog, CheckDialog::TemplateId, script_) != QDialog::Accepted) return false;
    settings = dialog.settings();
    return true;
}

void QtSearchDialogs::openCheckResults() {
    if (results_) delete results_.data();
    results_ = new CheckResultsWindow(session_, profile_, &owner_);
    if (attach) attach(*results_);
}

void QtSearchDialogs::activateCheckResults() {
    if (!results_) return;
    results_->raise();
    results_->activateWindow();
}

}  // namespace wayloom

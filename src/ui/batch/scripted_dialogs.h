// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch mode's player of dialogs: `fill` lines queue the values of the next dialog with a
// template number, and the dialog takes them instead of waiting for a user.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ui/dialogs/dialog_script.h"

namespace wayloom {

struct DialogFill {
    int dialog = 0;
    std::vector<std::pair<int, std::string>> values;  // control id, value (UTF-8)
    int press = 0;                                    // the button's control id
    std::string screenshot;  // when set, a picture of the filled dialog is saved there (PNG)
    int line = 0;            // the script line that queued it
};

class ScriptedDialogs final : public DialogScript {
public:
    std::deque<DialogFill> fills;
    // The last play's failure, for the line that opened the dialog; empty when it went well.
    std::string failure;

    int run(QDialog& dialog, int templateId) override;
};

// Shows the dialog long enough for its contents and saves a picture of it as PNG at `path`: alone,
// or over the window when a `screenshot` line has shown the window. The failure, or empty.
std::string SaveDialogPicture(QDialog& dialog, const std::string& path);

}  // namespace wayloom

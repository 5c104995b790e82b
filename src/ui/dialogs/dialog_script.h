// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's dialogs that carry a template number run through RunDialog, so that a batch script
// can fill their controls (found by control id) and press a button instead of a user.
#include <QDialog>

namespace wayloom {

// The control ids of the dialog's template, kept on the widgets.
void SetControlId(QWidget& control, int id);
int ControlIdOf(const QWidget& control);
// The dialog's child with that control id, or null.
QWidget* FindControl(QDialog& dialog, int id);

class DialogScript {
public:
    virtual ~DialogScript() = default;
    // Plays the dialog instead of the user; returns its result (QDialog::Accepted or Rejected).
    virtual int run(QDialog& dialog, int templateId) = 0;
};

// exec() for a user; the script's play when there is one.
int RunDialog(QDialog& dialog, int templateId, DialogScript* script);

}  // namespace wayloom

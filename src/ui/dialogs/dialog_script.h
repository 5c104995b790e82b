// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's dialogs that carry a template number run through RunDialog, so that a batch script
// can fill their controls (found by control id) and press a button instead of a user.
#include <QDialog>

class QBoxLayout;
class QPushButton;

namespace wayloom {

// The control ids of the dialog's template, kept on the widgets.
void SetControlId(QWidget& control, int id);
int ControlIdOf(const QWidget& control);
// The dialog's child with that control id, or null.
QWidget* FindControl(QDialog& dialog, int id);

// "Aceptar" (control 1, the default button) and "Cancelar" (control 2) at the end of `layout`,
// accepting and rejecting the dialog; returns "Aceptar".
QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout& layout);

class DialogScript {
public:
    virtual ~DialogScript() = default;
    // Plays the dialog instead of the user; returns its result (QDialog::Accepted or Rejected).
    virtual int run(QDialog& dialog, int templateId) = 0;
};

// exec() for a user; the script's play when there is one.
int RunDialog(QDialog& dialog, int templateId, DialogScript* script);

}  // namespace wayloom

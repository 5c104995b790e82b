// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/dialog_script.h"

#include <QVariant>

namespace wayloom {

namespace {
constexpr char ControlIdProperty[] = "controlId";
}

void SetControlId(QWidget& control, int id) { control.setProperty(ControlIdProperty, id); }

int ControlIdOf(const QWidget& control) {
    const QVariant id = control.property(ControlIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

QWidget* FindControl(QDialog& dialog, int id) {
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (ControlIdOf(*child) == id) return child;
    return nullptr;
}

int RunDialog(QDialog& dialog, int templateId, DialogScript* script) {
    return script ? script->run(dialog, templateId) : dialog.exec();
}

}  // namespace wayloom

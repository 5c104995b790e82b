// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/dialog_script.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVariant>

#include "base/string_table.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {
// Control ids from the dialog templates live as a dynamic property on each widget, so a
// DialogScript can find controls by number. AddOkCancel tags OK and Cancel as 1 and 2 and wires
// them to accept and reject. RunDialog gives the dialog to the script when there is one.
constexpr char ControlIdProperty[] = "controlId";
}

void SetControlId(QWidget& control, int id) { control.setProperty(ControlIdProperty, id); }

int ControlIdOf(const QWidget& control) {
    const QVariant id = control.property(ControlIdProperty);
    // A widget without the property reads as 0.
    return id.isValid() ? id.toInt() : 0;
}

QWidget* FindControl(QDialog& dialog, int id) {
    // findChildren searches recursively, so controls inside group boxes are found too; when two
    // children share an id, the first one in findChildren's order is returned.
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (ControlIdOf(*child) == id) return child;
    return nullptr;
}

QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout& layout) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(ToQString(Text(TextId::ButtonOk)), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(ToQString(Text(TextId::ButtonCancel)), QDialogButtonBox::RejectRole);
    SetControlId(*ok, 1);
    SetControlId(*cancel, 2);
    // The default button is the one that Enter presses.
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout.addWidget(buttons);
    return ok;
}

int RunDialog(QDialog& dialog, int templateId, DialogScript* script) {
    // Only the script receives templateId; exec does not use it.
    return script ? script->run(dialog, templateId) : dialog.exec();
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/scripted_dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

#include "ui/batch/batch_script.h"
#include "ui/batch/window_picture.h"
#include "ui/dialogs/folder_browser.h"
#include "ui/event_wait.h"

namespace wayloom {

namespace {

// Sets one control as a user would; an error text when the value does not fit it.
std::string SetControl(QWidget& control, int id, const std::string& value) {
    if (!control.isEnabled()) return "control " + std::to_string(id) + " is disabled";
    const QString text = QString::fromStdString(value);
    if (auto* list = qobject_cast<QComboBox*>(&control)) {
        int index = list->findText(text);
        if (index < 0) {
            const std::optional<int> number = ParseInteger(value);
            if (number && *number >= 0 && *number < list->count()) index = *number;
        }
        if (index < 0) return "control " + std::to_string(id) + " has no item " + value;
        list->setCurrentIndex(index);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
        edit->setText(text);
    } else if (auto* radio = qobject_cast<QRadioButton*>(&control)) {
        if (value != "1") return "a radio button takes 1";
        radio->setChecked(true);
    } else if (auto* box = qobject_cast<QCheckBox*>(&control)) {
        if (value != "0" && value != "1") return "a check box takes 0 or 1";
        box->setChecked(value == "1");
    } else if (auto* tree = qobject_cast<QTreeView*>(&control);
               tree && qobject_cast<QFileSystemModel*>(tree->model())) {
        // A folder tree: the folder is chosen as a click on it would (relative to the current folder).
        const QModelIndex index = FolderIndex(*static_cast<QFileSystemModel*>(tree->model()), text);
        if (!index.isValid()) return "no folder " + value;
        tree->setCurrentIndex(index);
    } else if (auto* items = qobject_cast<QTreeWidget*>(&control)) {
        // A list: the items to select, by index ("2" or "0,3").
        items->clearSelection();
        for (const QString& part : text.split(u',')) {
            const std::optional<int> index = ParseInteger(part.toStdString());
            QTreeWidgetItem* item = index ? items->topLevelItem(*index) : nullptr;
            if (!item) return "control " + std::to_string(id) + " has no item " + part.toStdString();
            item->setSelected(true);
            items->setCurrentItem(item, 0, QItemSelectionModel::Select);
        }
    } else if (auto* button = qobject_cast<QPushButton*>(&control)) {
        // A button pressed on the way, before the one that ends the dialog.
        if (value != "1") return "a button takes 1";
        button->click();
    } else {
        return "control " + std::to_string(id) + " cannot be filled";
    }
    return {};
}

}  // namespace

// A folder tree loads in the background: the dialog is shown a second before its picture is taken.
std::string SaveDialogPicture(QDialog& dialog, const std::string& path) {
    dialog.show();
    RunEventsUntil({}, 1000);
    QWidget* window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    std::string failure;
    if (window && window->isVisible())
        failure = SaveWindowPicture(*window, path);
    else if (!dialog.grab().save(QString::fromStdString(path), "PNG"))
        failure = "cannot write " + path;
    dialog.hide();
    return failure;
}

int ScriptedDialogs::run(QDialog& dialog, int templateId) {
    failure.clear();
    if (fills.empty() || fills.front().dialog != templateId) {
        failure = "no fill queued for dialog " + std::to_string(templateId);
        return QDialog::Rejected;
    }
    const DialogFill fill = fills.front();
    fills.pop_front();
    for (const auto& [id, value] : fill.values) {
        QWidget* control = FindControl(dialog, id);
        failure = control ? SetControl(*control, id, value) : "dialog " + std::to_string(templateId) + " has no control " + std::to_string(id);
        if (!failure.empty()) return QDialog::Rejected;
    }
    if (!fill.screenshot.empty()) {
        failure = SaveDialogPicture(dialog, fill.screenshot);
        if (!failure.empty()) return QDialog::Rejected;
    }
    auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, fill.press));
    if (!button) {
        failure = "dialog " + std::to_string(templateId) + " has no button " + std::to_string(fill.press);
        return QDialog::Rejected;
    }
    if (!button->isEnabled()) {
        failure = "button " + std::to_string(fill.press) + " is disabled";
        return QDialog::Rejected;
    }
    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&finished] { finished = true; });
    button->click();
    if (!finished) {
        // A refusal (its message box was printed) left the dialog open: a script never waits.
        failure = "button " + std::to_string(fill.press) + " left dialog " + std::to_string(templateId) + " open";
        return QDialog::Rejected;
    }
    return dialog.result();
}

}  // namespace wayloom

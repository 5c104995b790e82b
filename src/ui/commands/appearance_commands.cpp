// SPDX-License-Identifier: GPL-3.0-or-later
// The appearance commands of the command bars: TableFont, BackgroundPicture, ToolbarColour, the Help
// menu's addresses (HelpTomTom to HelpMail) and the about box (About).
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include "commands/command_ids.h"
#include "app/settings_profile.h"
#include "base/string_table.h"
#include "ui/dialogs/about_box.h"
#include "ui/commands/command_bars.h"
#include "ui/commands/command_actions.h"
#include "ui/commands/command_toolbar.h"
#include "ui/window/qt_translations.h"
#include "ui/dialogs/dialog_effects.h"
#include "ui/window/main_area.h"
#include "ui/window/window_host.h"
#include "ui/qt_text.h"
#include "ui/window/status_bar.h"
#include "ui/table/table_font.h"
#include "ui/table/work_table_model.h"
#include "ui/table/table_view_port.h"
#include "ui/table/work_table_view.h"

namespace wayloom {

namespace {

Colour FromQColor(const QColor& colour) { return Rgb(colour.red(), colour.green(), colour.blue()); }

// The colour dialog's apply button takes Alt+A: the add-to-custom-colours button gives up its "&A".
void FreeMnemonicA(QColorDialog& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        QString text = button->text();
        if (text.startsWith(QStringLiteral("&A"))) {
            text.remove(0, 1);
        } else if (text.endsWith(QStringLiteral("(&A)"))) {
            text.chop(4);
            text = text.trimmed();
        } else {
            continue;
        }
        button->setText(text);
    }
}

}  // namespace

void CommandBars::setTableFont(const QFont& font, Colour colour) {
    WorkTableView& view = window_.tableView();
    window_.applyTableFont(font);
    const TableColours colours = ChooseTableColours(QApplication::palette(&view), colour);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Text, colours.text);
    palette.setColor(QPalette::Active, QPalette::Highlight, colours.selection);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, colours.inactiveSelection);
    view.setPalette(palette);
    view.workModel().setBaseRowColour(colours.baseRow);
    view.viewport()->update();
}

bool CommandBars::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &widget_ && event->type() == QEvent::ApplicationPaletteChange) {
        setTableFont(window_.tableView().font(), font_.colour);
        actions_->showIconsOn(toolbar_->bandColour());
    }
    return QObject::eventFilter(watched, event);
}

void CommandBars::applyTableFont(const QFont& font, Colour colour) {
    CommandSession& session = window_.session();
    window_.statusPanes().setMessage(ToQString(Text(TextId::FontApplying)));
    setTableFont(font, colour);
    StoreFont(font_, font, colour);
    window_.area().layoutChildren(true);
    window_.tableViewPort().fitColumnWidths(AllColumns, false, false);
    session.document.requestStatusReset();
}

void CommandBars::runTableFont() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::TableFont);
    TableFontDialog dialog(window_.tableView().font(), font_.colour, session.document.options[Option::FadeWindow],
                           &window_.widget());
    dialog.apply = [this](const QFont& font, Colour colour) { applyTableFont(font, colour); };
    // Cancel leaves the font as it stands, including one applied with the apply button.
    if (dialog.exec() == QDialog::Accepted) applyTableFont(dialog.currentFont(), dialog.colour());
}

bool CommandBars::setBackgroundPicture(const QString& path) {
    const QPixmap picture(path);
    if (picture.isNull()) {
        removeBackgroundPicture();
        return false;
    }
    window_.tableView().setBackgroundPicture(picture);
    font_.picture = ToU16(path);
    return true;
}

void CommandBars::removeBackgroundPicture() {
    window_.tableView().setBackgroundPicture({});
}

void CommandBars::runBackgroundPicture() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::BackgroundPicture);
    if (window_.tableView().showsBackgroundPicture()) {
        removeBackgroundPicture();
        return;
    }
    const bool fade = session.document.options[Option::FadeWindow];
    WithFadeOut<QFileDialog> dialog(fade, &window_.widget(), ToQString(Text(TextId::PictureTitle)));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SpeakSpanish(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ToQString(Text(TextId::PictureFilter)) + QStringLiteral(" (*.*)"));
    const QFileInfo current(ToQString(font_.picture));
    if (current.isFile()) dialog.setDirectory(current.absolutePath());
    if (!font_.picture.empty()) dialog.selectFile(current.fileName());
    AttachDialogEffects(dialog, ToInt(CommandId::BackgroundPicture), fade);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (QFileInfo(chosen).isFile()) setBackgroundPicture(chosen);
}

void CommandBars::runToolbarColour() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::ToolbarColour);
    if (profile_) customColours_ = ReadToolbarColours(*profile_).custom;
    for (int i = 0; i < CustomColourCount; ++i)
        QColorDialog::setCustomColor(i, ToQColor(customColours_[static_cast<std::size_t>(i)]));
    // Compared with the colour at opening, so that a colour applied with "&Aplicar" and then
    // confirmed with OK is written too.
    const Colour before = toolbar_->colour();
    const bool fade = session.document.options[Option::FadeWindow];
    WithFadeOut<QColorDialog> dialog(fade, ToQColor(before), &window_.widget());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    AttachDialogEffects(dialog, ToInt(CommandId::ToolbarColour), fade);
    FreeMnemonicA(dialog);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* apply = buttons->addButton(ToQString(Text(TextId::ApplyButton)), QDialogButtonBox::ApplyRole);
        connect(apply, &QPushButton::clicked, this,
                [this, &dialog] { toolbar_->setColour(FromQColor(dialog.currentColor())); });
    }
    if (dialog.exec() != QDialog::Accepted) return;
    const Colour chosen = FromQColor(dialog.selectedColor());
    toolbar_->setColour(chosen);
    actions_->showIconsOn(toolbar_->bandColour());
    for (int i = 0; i < CustomColourCount; ++i)
        customColours_[static_cast<std::size_t>(i)] = FromQColor(QColorDialog::customColor(i));
    if (!profile_) return;
    if (chosen != before) WriteToolbarColour(*profile_, chosen);
    WriteCustomColours(*profile_, customColours_);
}

void CommandBars::runAbout() {
    CommandSession& session = window_.session();
    ModalCommand modal(session, CommandId::About);
    AboutBox box(session.document.options[Option::FadeWindow], &window_.widget());
    box.exec();
}

}  // namespace wayloom

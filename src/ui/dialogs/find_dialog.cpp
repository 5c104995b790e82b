// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/find_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "commands/command_ids.h"
#include "base/string_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

// Builds the find dialog, or the replace dialog when replace is set, from FindSettings: the fields
// and the three boxes start from the settings and carry the template's control ids so a script can
// fill them. OK stays disabled while the find text is empty. settings() copies the stored settings
// and overwrites only the fields shown, so in the find dialog the replacement text passes through
// unchanged.
FindDialog::FindDialog(const FindSettings& settings, bool replace, bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(replace ? CommandId::Replace : CommandId::Find), fade), settings_(settings) {
    setObjectName(replace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(ToQString(Text(replace ? TextId::ReplaceTitle : TextId::FindTitle)));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(ToQString(Text(TextId::FindTextGroup)), this);
    auto* form = new QFormLayout(group);
    const auto addEdit = [&](TextId label, const std::u16string& text, int id) {
        auto* edit = new QLineEdit(group);
        // A saved text longer than FindTextLimit is cut to that length when setText shows it.
        edit->setMaxLength(FindTextLimit);
        edit->setText(ToQString(text));
        SetControlId(*edit, id);
        form->addRow(ToQString(Text(label)), edit);
        return edit;
    };
    find_ = addEdit(TextId::FindLabel, settings.findText, FindText);
    // Selected, so typing replaces the previous search.
    find_->selectAll();
    if (replace) replace_ = addEdit(TextId::ReplaceLabel, settings.replaceText, ReplaceText);
    layout->addWidget(group);
    const auto addBox = [&](TextId text, bool checked, int id) {
        auto* box = new QCheckBox(ToQString(Text(text)), this);
        box->setChecked(checked);
        SetControlId(*box, id);
        layout->addWidget(box);
        return box;
    };
    caseSensitive_ = addBox(TextId::FindCaseSensitive, settings.caseSensitive, CaseSensitive);
    nameOnly_ = addBox(TextId::FindNameOnly, settings.nameOnly, NameOnly);
    // The label depends on the mode, but both set the same all field.
    all_ = addBox(replace ? TextId::ReplaceAllMatches : TextId::FindSelectAll, settings.all, All);

    ok_ = AddOkCancel(*this, *layout);
    const auto updateOk = [this] { ok_->setEnabled(!find_->text().isEmpty()); };
    connect(find_, &QLineEdit::textChanged, this, updateOk);
    // Run once here so the first state matches the text passed in; an empty findText starts with
    // OK disabled.
    updateOk();
    find_->setFocus();
}

FindSettings FindDialog::settings() const {
    FindSettings chosen = settings_;
    chosen.findText = ToU16(find_->text());
    if (replace_) chosen.replaceText = ToU16(replace_->text());
    chosen.caseSensitive = caseSensitive_->isChecked();
    chosen.nameOnly = nameOnly_->isChecked();
    chosen.all = all_->isChecked();
    return chosen;
}

}  // namespace wayloom

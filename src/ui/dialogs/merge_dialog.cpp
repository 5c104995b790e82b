// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/merge_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "commands/command_ids.h"
#include "base/string_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// Box lengths: a text may be up to 255 characters, a serial up to 9 digits.
constexpr int TextLimit = 255;
constexpr int SerialLimit = 9;

// The empty string is returned only for a value outside the three parts.
QString PartText(MergePart part) {
    switch (part) {
    case MergePart::Text: return ToQString(Text(TextId::MergePartText));
    case MergePart::Serial: return ToQString(Text(TextId::MergePartSerial));
    case MergePart::Name: return ToQString(Text(TextId::ColumnNameTitle));
    }
    return {};
}

// Only ASCII 0–9 count, and empty text passes. For example, "01" is true and "1a" is false.
bool AllDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

// Each list stores its part as item data, which PartOf reads back. Front lists Text first and end
// lists Name first, so the dialog opens as "@" before the name.
MergeDialog::MergeDialog(bool fade, QWidget* parent) : EffectsDialog(parent, ToInt(CommandId::CombineColumns), fade) {
    setObjectName(QStringLiteral("MergeDialog"));
    setWindowTitle(ToQString(Text(TextId::MergeTitle)));
    auto* layout = new QVBoxLayout(this);
    const auto makeSide = [&](TextId title, std::initializer_list<MergePart> parts, int listId, int textId) {
        auto* group = new QGroupBox(ToQString(Text(title)), this);
        auto* row = new QHBoxLayout(group);
        Side side{new QComboBox(group), new QLineEdit(group)};
        for (const MergePart part : parts) side.list->addItem(PartText(part), static_cast<int>(part));
        SetControlId(*side.list, listId);
        SetControlId(*side.text, textId);
        row->addWidget(side.list);
        row->addWidget(side.text, 1);
        layout->addWidget(group);
        return side;
    };
    front_ = makeSide(TextId::MergeFrontGroup, {MergePart::Text, MergePart::Serial, MergePart::Name}, FrontList, FrontText);
    end_ = makeSide(TextId::MergeEndGroup, {MergePart::Name, MergePart::Text, MergePart::Serial}, EndList, EndText);

    ok_ = AddOkCancel(*this, *layout);

    // Side holds only pointers, so each lambda keeps its own copy. The call to partChosen sets
    // each side's first text and the OK state.
    for (const Side& side : {front_, end_}) {
        connect(side.list, &QComboBox::currentIndexChanged, this, [this, side] { partChosen(side); });
        connect(side.text, &QLineEdit::textChanged, this, &MergeDialog::updateOk);
        partChosen(side);
    }
}

MergePart MergeDialog::PartOf(const Side& side) { return static_cast<MergePart>(side.list->currentData().toInt()); }

// Choosing a part puts its starting text in the box beside it: "@" for a text, "01" for a serial.
void MergeDialog::partChosen(const Side& side) {
    const MergePart part = PartOf(side);
    // The old validator is dropped first, so leaving Serial does not make "@" or a typed text fail
    // the digit check.
    side.text->setValidator(nullptr);
    side.text->setMaxLength(part == MergePart::Serial ? SerialLimit : TextLimit);
    if (part == MergePart::Serial)
        side.text->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), side.text));
    // Name empties and disables its box; choice() then ignores that box.
    side.text->setText(part == MergePart::Text ? QStringLiteral("@") : part == MergePart::Serial ? QStringLiteral("01") : QString());
    side.text->setEnabled(part != MergePart::Name);
    updateOk();
}

void MergeDialog::updateOk() {
    const MergeChoice chosen = choice();
    // OK needs a valid pair of parts and text that is not blank after trimming, and only digits
    // when either side is a serial. For example, front Serial "01" with end Name passes, but front
    // Text "  " does not.
    bool ok = IsValidMerge(chosen) && !chosen.text.empty();
    if (ok) {
        const QString text = ToQString(chosen.text).trimmed();
        const bool serial = chosen.front == MergePart::Serial || chosen.end == MergePart::Serial;
        ok = !text.isEmpty() && (!serial || AllDigits(ToQString(chosen.text)));
    }
    ok_->setEnabled(ok);
}

MergeChoice MergeDialog::choice() const {
    MergeChoice chosen{PartOf(front_), PartOf(end_), {}};
    // The text is read from the front box unless the front is Name, in which case it comes from
    // the end box. A disabled box gives empty text.
    const Side& withText = chosen.front != MergePart::Name ? front_ : end_;
    if (withText.text->isEnabled()) chosen.text = ToU16(withText.text->text());
    return chosen;
}

}  // namespace wayloom

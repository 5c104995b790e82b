// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/check_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "commands/command_ids.h"
#include "base/string_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

// The dialog edits the copy settings_, which the caller reads through settings(). The similar
// names and near distances checks compare rows in pairs, so with fewer than 2 rows they are forced
// off and their boxes are disabled.
CheckDialog::CheckDialog(const CheckSettings& settings, int rows, bool metric, UiPort& ui, bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(CommandId::CheckItns), fade), settings_(settings), metric_(metric), ui_(ui) {
    setObjectName(QStringLiteral("CheckDialog"));
    setWindowTitle(ToQString(Text(TextId::CheckTitle)));
    const bool pairs = rows >= 2;
    // This is cleared before the boxes are built, so those boxes start unchecked.
    if (!pairs) settings_.similarNames = settings_.nearDistances = false;

    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(ToQString(Text(TextId::CheckGroup)), this);
    auto* column = new QVBoxLayout(group);
    // Each box added here re-runs updateEnabling when toggled, so OK and the distance controls
    // follow the boxes.
    const auto addBox = [&](TextId text, bool checked, int id) {
        auto* box = new QCheckBox(ToQString(Text(text)), group);
        box->setChecked(checked);
        SetControlId(*box, id);
        column->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &CheckDialog::updateEnabling);
        return box;
    };
    similar_ = addBox(TextId::CheckSimilarNames, settings_.similarNames, SimilarNames);
    near_ = addBox(TextId::CheckNearDistances, settings_.nearDistances, NearDistances);
    auto* distanceRow = new QHBoxLayout;
    // Shows the stored number. Its length is capped at DistanceTextLimit characters.
    distance_ = new QLineEdit(QString::number(settings_.distanceNumber), group);
    distance_->setMaxLength(DistanceTextLimit);
    SetControlId(*distance_, Distance);
    // The unit labels follow `metric`: kilometres and metres, or miles and feet. Either way they
    // stand for DistanceUnit::Large and DistanceUnit::Small.
    large_ = new QRadioButton(ToQString(Text(metric ? TextId::UnitKilometres : TextId::UnitMiles)), group);
    small_ = new QRadioButton(ToQString(Text(metric ? TextId::UnitMetres : TextId::UnitFeet)), group);
    SetControlId(*large_, LargeUnit);
    SetControlId(*small_, SmallUnit);
    (settings_.unit == DistanceUnit::Large ? large_ : small_)->setChecked(true);
    // The 20-pixel spacing indents the distance row under the near distances box.
    distanceRow->addSpacing(20);
    distanceRow->addWidget(distance_, 1);
    distanceRow->addWidget(large_);
    distanceRow->addWidget(small_);
    column->addLayout(distanceRow);
    empty_ = addBox(TextId::CheckEmptyCoordinates, settings_.emptyCoordinates, EmptyCoordinates);
    similar_->setEnabled(pairs);
    near_->setEnabled(pairs);
    layout->addWidget(group);
    ok_ = AddOkCancel(*this, *layout);
    updateEnabling();
}

void CheckDialog::updateEnabling() {
    // OK needs at least one check chosen. For example, with only the empty coordinates box
    // checked, OK is enabled and the distance controls are disabled.
    ok_->setEnabled(similar_->isChecked() || near_->isChecked() || empty_->isChecked());
    for (QWidget* control : {static_cast<QWidget*>(distance_), static_cast<QWidget*>(large_), static_cast<QWidget*>(small_)})
        control->setEnabled(near_->isChecked());
}

// The distance is parsed only when near distances is checked. If the number cannot be parsed, a
// message is shown, the text is selected and given focus, and the dialog stays open.
void CheckDialog::accept() {
    settings_.similarNames = similar_->isChecked();
    settings_.nearDistances = near_->isChecked();
    settings_.emptyCoordinates = empty_->isChecked();
    // When near distances is unchecked, the stored number, unit and threshold are kept unchanged.
    if (settings_.nearDistances) {
        const std::optional<int> number = ParseDistanceNumber(ToU16(distance_->text()));
        if (!number) {
            ui_.showMessage(Text(TextId::BadDistanceNumber), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
            distance_->selectAll();
            distance_->setFocus();
            return;
        }
        settings_.distanceNumber = *number;
        settings_.unit = large_->isChecked() ? DistanceUnit::Large : DistanceUnit::Small;
        // The threshold is derived from the number, the chosen unit and the measurement system.
        settings_.threshold = ThresholdMetres(*number, settings_.unit, metric_);
    }
    EffectsDialog::accept();
}

}  // namespace wayloom

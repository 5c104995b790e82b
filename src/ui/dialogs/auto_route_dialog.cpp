// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/auto_route_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QVBoxLayout>

#include "commands/command_ids.h"
#include "base/string_table.h"
#include "ui/dialogs/dialog_script.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

// Creates a control of type Control labelled with the string-table text, tags it with the dialog
// control id, and adds it to the layout. A nonzero indent becomes a left contents margin, which is
// how the note labels sit under their option. The parent widget owns the control.
template <class Control>
Control* Make(QWidget* parent, QBoxLayout& layout, TextId text, int id, int indent = 0) {
    auto* control = new Control(ToQString(Text(text)), parent);
    SetControlId(*control, id);
    if (indent) control->setContentsMargins(indent, 0, 0, 0);
    layout.addWidget(control);
    return control;
}

}  // namespace

// The controls are built first, then their checked states are set from `stored`, and only then are
// the toggled signals connected. This order lets the final updateStates call set the note and
// check box enabling to match the stored choice before the dialog is shown.
AutoRouteDialog::AutoRouteDialog(const RouteOptions& stored, bool roadOffered, bool fade, QWidget* parent)
    : EffectsDialog(parent, ToInt(CommandId::AutoRoute), fade) {
    setObjectName(QStringLiteral("AutoRouteDialog"));
    setWindowTitle(ToQString(Text(TextId::RouteTitle)));
    auto* layout = new QVBoxLayout(this);
    constexpr int Indent = 20;

    // Each note label sits under its option, indented by Indent pixels. It is greyed out by
    // updateStates when the option it explains is not in effect.
    auto* mode = new QGroupBox(ToQString(Text(TextId::RouteModeGroup)), this);
    auto* modeLayout = new QVBoxLayout(mode);
    loop_ = Make<QRadioButton>(mode, *modeLayout, TextId::RouteLoop, Loop);
    loopNote_ = Make<QLabel>(mode, *modeLayout, TextId::RouteLoopNote, LoopNote, Indent);
    oneWay_ = Make<QRadioButton>(mode, *modeLayout, TextId::RouteOneWay, OneWay);
    oneWayNote_ = Make<QLabel>(mode, *modeLayout, TextId::RouteOneWayNote, OneWayNote, Indent);
    fixedEnd_ = Make<QCheckBox>(mode, *modeLayout, TextId::RouteFixedEnd, FixedEnd);
    fixedEndNote_ = Make<QLabel>(mode, *modeLayout, TextId::RouteFixedEndNote, FixedEndNote, Indent);
    layout->addWidget(mode);

    auto* basis = new QGroupBox(ToQString(Text(TextId::RouteDistanceGroup)), this);
    auto* basisLayout = new QVBoxLayout(basis);
    road_ = Make<QRadioButton>(basis, *basisLayout, TextId::RouteRoad, Road);
    straight_ = Make<QRadioButton>(basis, *basisLayout, TextId::RouteStraight, Straight);
    layout->addWidget(basis);
    // The optimise box sits outside both groups, directly in the dialog layout.
    optimise_ = Make<QCheckBox>(this, *layout, TextId::RouteOptimize, Optimise);
    AddOkCancel(*this, *layout);

    // Two groups of radio buttons in one dialog.
    auto* modes = new QButtonGroup(this);
    modes->addButton(loop_);
    modes->addButton(oneWay_);
    auto* bases = new QButtonGroup(this);
    bases->addButton(road_);
    bases->addButton(straight_);

    (stored.loop ? loop_ : oneWay_)->setChecked(true);
    fixedEnd_->setChecked(stored.fixedEnd);
    (stored.road && roadOffered ? road_ : straight_)->setChecked(true);
    // When road distances are not offered, the line above has already checked straight_, so
    // choice() reports road as false even if the stored choice was road.
    road_->setEnabled(roadOffered);
    optimise_->setChecked(stored.optimise);
    // Only loop_ needs a connection for the mode, because checking oneWay_ unchecks loop_ through
    // their exclusive group and so also emits loop_'s toggled signal.
    connect(loop_, &QRadioButton::toggled, this, &AutoRouteDialog::updateStates);
    connect(fixedEnd_, &QCheckBox::toggled, this, &AutoRouteDialog::updateStates);
    updateStates();
}

// For example, one-way with the fixed end unchecked enables the one-way note and the fixed end
// box, and disables the loop note and the fixed end note. In loop mode the fixed end box is only
// disabled, not unchecked, so its checked state survives a switch back.
void AutoRouteDialog::updateStates() {
    const bool loop = loop_->isChecked();
    loopNote_->setEnabled(loop);
    oneWayNote_->setEnabled(!loop);
    fixedEnd_->setEnabled(!loop);
    fixedEndNote_->setEnabled(!loop && fixedEnd_->isChecked());
}

// Builds RouteOptions in field order loop, fixedEnd, road, optimise. fixedEnd is reported as
// checked even while its box is disabled in loop mode.
RouteOptions AutoRouteDialog::choice() const {
    return {loop_->isChecked(), fixedEnd_->isChecked(), road_->isChecked(), optimise_->isChecked()};
}

}  // namespace wayloom

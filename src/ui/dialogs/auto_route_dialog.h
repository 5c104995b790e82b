// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6008 "Auto Ruta ITNs": loop or one way (with a fixed end), road or straight-line distances,
// and whether to optimise.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "online/auto_route.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class AutoRouteDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6008;
    enum Control {
        Loop = 5300, LoopNote = 5301, OneWay = 5302, OneWayNote = 5303, FixedEnd = 5304, FixedEndNote = 5305,
        Road = 5306, Straight = 5307, Optimise = 5308,
    };

    // `roadOffered` false: the road option is disabled and straight-line chosen.
    AutoRouteDialog(const RouteOptions& stored, bool roadOffered, bool fade, QWidget* parent);
    RouteOptions choice() const;

private:
    void updateStates();

    QRadioButton* loop_;
    QLabel* loopNote_;
    QRadioButton* oneWay_;
    QLabel* oneWayNote_;
    QCheckBox* fixedEnd_;
    QLabel* fixedEndNote_;
    QRadioButton* road_;
    QRadioButton* straight_;
    QCheckBox* optimise_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog 6009 "Mi ITN Base": the saved places, their order, adding the table's selected rows,
// deleting, exporting them into the table, and "Fijar", which puts one in front of the itinerary.
#include <QPushButton>
#include <QTreeWidget>

#include "online/base_points.h"
#include "ui/dialogs/dialog_effects.h"

namespace wayloom {

class BasePointsDialog final : public EffectsDialog {
    Q_OBJECT
public:
    static constexpr int TemplateId = 6009;
    static constexpr int MinimumSide = BasePlacesMinimumSide;
    enum Control {
        List = 5350, Fix = 5351, MoveUp = 5352, MoveDown = 5353, Add = 5354, Delete = 5355, DeleteAll = 5356,
        ExportAll = 5357,
    };
    // The dialog's ending through "Fijar" (Accepted is "Aceptar").
    static constexpr int Fixed = 2;

    // `storedSize`: the profile's width and height.
    BasePointsDialog(Document& document, BasePlaceList list, QSize storedSize, bool fade, QWidget* parent);
    const BasePlaceList& list() const { return list_; }

private:
    void fill(int select);
    void updateStates();
    std::vector<int> selectedIndices() const;
    void select(int index);
    void fix();
    void move(int delta);
    void add();
    void remove();
    void removeAll();
    void exportAll();

    Document& document_;
    BasePlaceList list_;
    bool exported_ = false;
    QTreeWidget* view_;
    QPushButton* buttons_[7];
    QPushButton* ok_;
};

}  // namespace wayloom

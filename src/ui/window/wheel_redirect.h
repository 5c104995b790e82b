// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every mouse-wheel turn over the main window scrolls the work table, wherever the pointer is
// (the toolbar, the header, the status bar, the map pane's place).
#include <QObject>

namespace wayloom {

class WorkTableView;

class WheelRedirect final : public QObject {
    Q_OBJECT
public:
    WheelRedirect(QWidget& window, WorkTableView& table);
    ~WheelRedirect() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    WorkTableView& table_;
};

}  // namespace wayloom

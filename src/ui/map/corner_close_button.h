// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small close button that keeps to the top right corner of the widget it sits on, above whatever
// the widget's layout places there (the map pane's browser).
#include <QToolButton>

namespace wayloom {

class CornerCloseButton final : public QToolButton {
    Q_OBJECT
public:
    CornerCloseButton(const QString& tip, QWidget& parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/corner_close_button.h"

#include <QEvent>
#include <QStyle>

namespace wayloom {

namespace {
constexpr int Inset = 4;  // from the corner, clear of the pane's border
}

CornerCloseButton::CornerCloseButton(const QString& tip, QWidget& parent) : QToolButton(&parent) {
    setObjectName(QStringLiteral("MapPaneClose"));
    setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    setToolTip(tip);
    setAutoRaise(true);
    setCursor(Qt::ArrowCursor);
    parent.installEventFilter(this);
    place();
}

bool CornerCloseButton::eventFilter(QObject* watched, QEvent* event) {
    // A child added later (the browser) would cover the button: it is raised again.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded ||
                                      event->type() == QEvent::LayoutRequest))
        place();
    return false;
}

void CornerCloseButton::place() {
    adjustSize();
    move(parentWidget()->width() - width() - Inset, Inset);
    raise();
}

}  // namespace wayloom

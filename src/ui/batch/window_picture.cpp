// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/window_picture.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

namespace wayloom {

namespace {

// The window as the screen would show it: its picture, with the program's other open windows (the
// check results window, a modeless dialog) drawn over it where they stand.
QPixmap WindowPicture(QWidget& window) {
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    const QPoint origin = window.geometry().topLeft();
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !other->isWindow() || other->inherits("QMenu")) continue;
        // Without a window manager (offscreen) nothing draws a frame: a plain title bar stands in.
        const QRect place(other->geometry().topLeft() - origin, other->size());
        const QRect titleBar(place.left(), place.top() - 22, place.width(), 22);
        painter.fillRect(titleBar, other->palette().color(QPalette::Highlight));
        painter.setPen(other->palette().color(QPalette::HighlightedText));
        painter.drawText(titleBar.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, other->windowTitle());
        painter.drawPixmap(place.topLeft(), other->grab());
        painter.setPen(other->palette().color(QPalette::Dark));
        painter.drawRect(place.united(titleBar).adjusted(0, 0, -1, -1));
    }
    return picture;
}

}  // namespace

std::string SaveWindowPicture(QWidget& window, const std::string& path) {
    if (!WindowPicture(window).save(QString::fromStdString(path), "PNG")) return "cannot write " + path;
    return {};
}

std::string SetPalette(const std::string& name) {
    if (name == "light") {
        QApplication::setPalette(QApplication::style()->standardPalette());
        return {};
    }
    if (name != "dark") return "palette takes dark or light";
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(42, 100, 170));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    dark.setColor(QPalette::Link, QColor(110, 170, 255));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 120, 120));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
    QApplication::setPalette(dark);
    return {};
}

}  // namespace wayloom

#include "ui/window/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace wayloom {

QtClipboard::QtClipboard() {
    read();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &QtClipboard::read);
}

void QtClipboard::read() {
    hasEntries_ = false;
    hasText_ = false;
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
        hasEntries_ = data->hasFormat(QLatin1String(OwnEntriesMime)) || data->hasFormat(QLatin1String(SiblingEntriesMime));
        hasText_ = data->hasText();
    }
}

}  // namespace wayloom

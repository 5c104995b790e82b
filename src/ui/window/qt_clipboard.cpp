// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ui/qt_text.h"

namespace wayloom {

namespace {

const QMimeData* Contents() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

// The clipboard takes ownership of the data.
bool Put(QMimeData* data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        delete data;
        return false;
    }
    clipboard->setMimeData(data);
    return true;
}

}  // namespace

QtClipboard::QtClipboard() {
    read();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &QtClipboard::read);
}

void QtClipboard::read() {
    hasEntries_ = false;
    hasText_ = false;
    if (const QMimeData* data = Contents()) {
        hasEntries_ = data->hasFormat(QLatin1String(OwnEntriesMime)) || data->hasFormat(QLatin1String(SiblingEntriesMime));
        hasText_ = data->hasText();
    }
    emit changed();
}

std::optional<ClipboardPort::Entries> QtClipboard::entries() const {
    const QMimeData* data = Contents();
    if (!data) return std::nullopt;
    for (const bool sibling : {false, true}) {
        const QLatin1String mime(sibling ? SiblingEntriesMime : OwnEntriesMime);
        if (data->hasFormat(mime)) return Entries{data->data(mime).toStdString(), sibling};
    }
    return std::nullopt;
}

std::optional<std::u16string> QtClipboard::text() const {
    const QMimeData* data = Contents();
    if (!data || !data->hasText()) return std::nullopt;
    return ToU16(data->text());
}

bool QtClipboard::putEntries(const std::string& ownBytes, const std::u16string& text) {
    auto* data = new QMimeData;
    data->setData(QLatin1String(OwnEntriesMime), QByteArray(ownBytes.data(), static_cast<qsizetype>(ownBytes.size())));
    data->setText(ToQString(text));
    return Put(data);
}

bool QtClipboard::putText(const std::u16string& text) {
    auto* data = new QMimeData;
    data->setText(ToQString(text));
    return Put(data);
}

}  // namespace wayloom

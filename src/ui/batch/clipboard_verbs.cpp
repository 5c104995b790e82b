// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/clipboard_verbs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "base/text_codec.h"
#include "ui/batch/batch_script.h"
#include "ui/qt_text.h"
#include "ui/window/qt_clipboard.h"

namespace wayloom {

namespace {

// Bytes as lower-case hex digits, two per byte.
std::string Hex(const QByteArray& bytes) { return bytes.toHex().toStdString(); }

std::optional<QByteArray> FromHex(const std::string& text) {
    if (text.size() % 2 != 0 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    return QByteArray::fromHex(QByteArray::fromStdString(text));
}

}  // namespace

std::string PrintClipboard(std::ostream& out) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return {};
    if (data->hasText()) out << "clipboard: text/plain " << EscapeLine(ToUtf8(ToU16(data->text()))) << '\n';
    for (const char* mime : {OwnEntriesMime, SiblingEntriesMime}) {
        const QLatin1String format(mime);
        if (data->hasFormat(format)) out << "clipboard: " << mime << ' ' << Hex(data->data(format)) << '\n';
    }
    return {};
}

std::string SetClipboard(const std::string& mime, const std::string& value) {
    auto data = std::make_unique<QMimeData>();
    if (mime == "text/plain") {
        data->setText(ToQString(FromUtf8(value)));
    } else if (mime == OwnEntriesMime || mime == SiblingEntriesMime) {
        const std::optional<QByteArray> bytes = FromHex(value);
        if (!bytes) return "not hex digits: " + value;
        data->setData(QString::fromStdString(mime), *bytes);
    } else {
        return "unknown clipboard format: " + mime + " (text/plain, " + OwnEntriesMime + " or " + SiblingEntriesMime + ")";
    }
    QGuiApplication::clipboard()->setMimeData(data.release());
    return {};
}

}  // namespace wayloom

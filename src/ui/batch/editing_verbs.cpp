// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/editing_verbs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include "base/text_codec.h"
#include "ui/batch/batch_script.h"
#include "ui/qt_text.h"
#include "ui/table/cell_editor.h"
#include "ui/table/work_table_model.h"
#include "ui/table/work_table_view.h"
#include "app/session.h"

namespace wayloom {

namespace {

// The widget a user's key would reach: the editor while it is open, else the table.
QWidget& KeyTarget(CellEditor& editor, QWidget& table) {
    if (editor.isOpen()) return editor;
    return table;
}

// The text a key types, for the keys that type one.
QString KeyText(QKeyCombination key) {
    if (key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    default: break;
    }
    const int code = key.key();
    if (code >= 0x20 && code < 0x110000 && code < Qt::Key_Escape) {
        const QString text(QChar(static_cast<char16_t>(code)));
        return key.keyboardModifiers() & Qt::ShiftModifier ? text : text.toLower();
    }
    return {};
}

void SendKey(QWidget& target, QKeyCombination key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text);
    QApplication::sendEvent(&target, &release);
}

std::optional<QKeyCombination> ParseKeys(std::string keys) {
    // The names a script is likely to use that Qt spells otherwise.
    for (const auto& [from, to] : {std::pair{"Escape", "Esc"}, std::pair{"PageUp", "PgUp"}, std::pair{"PageDown", "PgDown"},
                                   std::pair{"Insert", "Ins"}, std::pair{"Delete", "Del"}}) {
        const std::size_t at = keys.find(from);
        if (at != std::string::npos) keys.replace(at, std::string(from).size(), to);
    }
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(keys), QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) return std::nullopt;
    QKeyCombination key = sequence[0];
    // Shift+Tab arrives as Backtab, as from a keyboard.
    if (key.key() == Qt::Key_Tab && key.keyboardModifiers() & Qt::ShiftModifier)
        key = QKeyCombination(key.keyboardModifiers(), Qt::Key_Backtab);
    return key;
}

}  // namespace

std::string EditCell(Session& session, CellEditor& editor, const std::string& rowWord, const std::string& columnWord,
                     const std::string* text) {
    const std::optional<int> row = ParseInteger(rowWord);
    const std::optional<int> column = ParseInteger(columnWord);
    if (!row || !session.document.table.isValidRow(*row)) return "no row " + rowWord;
    if (!column || *column < ColumnName || *column > ColumnLat) return "column is 0 (Nombre), 1 (Lng) or 2 (Lat)";
    if (!editor.commit()) return "the open editor refused its text";
    session.document.currentColumn = *column;
    editor.open(*row);
    if (text) {
        editor.setText(ToQString(FromUtf8(*text)).left(editor.maxLength()));
        SendKey(editor, QKeyCombination(Qt::Key_Return), QStringLiteral("\r"));
    } else {
        SendKey(editor, QKeyCombination(Qt::Key_Escape), QStringLiteral("\x1b"));
    }
    return {};
}

std::string TypeIntoEditor(CellEditor& editor, const std::string& text) {
    if (!editor.isOpen()) return "no cell editor is open";
    for (const QChar c : ToQString(FromUtf8(text))) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        SendKey(editor, QKeyCombination(c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, static_cast<Qt::Key>(key)),
                QString(c));
    }
    return {};
}

std::string PressKeys(CellEditor& editor, QWidget& table, const std::string& keys) {
    const std::optional<QKeyCombination> key = ParseKeys(keys);
    if (!key) return "not a key: " + keys;
    SendKey(KeyTarget(editor, table), *key, KeyText(*key));
    return {};
}

std::string EditorLine(const CellEditor& editor) {
    if (!editor.isOpen()) return "editor: closed";
    return "editor: " + std::to_string(editor.row()) + ' ' + std::to_string(editor.column()) + ' ' +
           EscapeLine(ToUtf8(ToU16(editor.text())));
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/scripted_user.h"

#include <algorithm>

#include "base/string_table.h"
#include "base/text_codec.h"
#include <QMessageBox>

#include "ui/batch/batch_script.h"
#include "ui/batch/scripted_dialogs.h"
#include "ui/qt_text.h"
#include "ui/window/qt_ui_port.h"

namespace wayloom {

namespace {

std::vector<int> ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return {1};
    case MessageButtons::OkCancel: return {1, 2};
    case MessageButtons::YesNo: return {6, 7};
    case MessageButtons::YesNoCancel: return {6, 7, 2};
    }
    return {1};
}

}  // namespace

MessageAnswer ScriptedUser::showMessage(std::u16string_view text, MessageIcon icon, MessageButtons buttons,
                                        MessageAnswer defaultButton) {
    out_ << "message: " << EscapeLine(ToUtf8(text)) << '\n';
    if (!boxScreenshot.empty()) {
        const std::unique_ptr<QMessageBox> box = MakeMessageBox(owner, ToQString(text), icon, buttons, defaultButton);
        if (const std::string failure = SaveDialogPicture(*box, boxScreenshot); !failure.empty()) {
            out_ << "error: " << failure << '\n';
            lineFailed = true;
        }
        boxScreenshot.clear();
    }
    return static_cast<MessageAnswer>(nextAnswer(ButtonsOf(buttons), static_cast<int>(defaultButton)));
}

DuplicateAnswer ScriptedUser::askDuplicateName(std::u16string_view name) {
    out_ << "dialog: " << ToUtf8(Text(TextId::DuplicateDialogTitle)) << ": " << EscapeLine(ToUtf8(name)) << '\n';
    return static_cast<DuplicateAnswer>(nextAnswer({5002, 5003, 5004, 2}, static_cast<int>(DuplicateAnswer::KeepAll)));
}

SameFileAnswer ScriptedUser::askSameFile(std::u16string_view fileName) {
    out_ << "dialog: " << ToUtf8(Text(TextId::SameFileDialogTitle)) << ": " << EscapeLine(ToUtf8(fileName)) << '\n';
    return static_cast<SameFileAnswer>(nextAnswer({6, 5002, 7, 5003, 2}, static_cast<int>(SameFileAnswer::Cancel)));
}

std::optional<FileDialogAnswer> ScriptedUser::askFilePath(const FileDialogRequest& request) {
    out_ << "dialog: " << ToUtf8(Text(DialogTitle(request.operation))) << '\n';
    if (commandPath) {
        FileDialogAnswer answer{*commandPath, request.filterEntry};
        commandPath.reset();
        return answer;
    }
    if (dialogOperation != request.operation) {
        out_ << "note: no path for this dialog, cancelled\n";
        return std::nullopt;
    }
    dialogOperation.reset();
    return dialogAnswer;
}

int ScriptedUser::nextAnswer(const std::vector<int>& allowed, int defaultAnswer) {
    if (answers.empty()) {
        out_ << "note: no answer queued, default " << defaultAnswer << '\n';
        return defaultAnswer;
    }
    const int answer = answers.front();
    answers.pop_front();
    if (std::find(allowed.begin(), allowed.end(), answer) == allowed.end()) {
        out_ << "error: answer " << answer << " is not a button of this box, default " << defaultAnswer << '\n';
        lineFailed = true;
        return defaultAnswer;
    }
    return answer;
}

}  // namespace wayloom

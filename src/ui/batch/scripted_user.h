// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user of a batch run, played by the script: message boxes and the small question dialogs take
// the queued answers, the file dialogs the path of the line being run; everything asked is printed.
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/file_commands.h"
#include "base/ui_port.h"

class QWidget;

namespace wayloom {

class ScriptedUser final : public UiPort, public FileDialogPort {
public:
    explicit ScriptedUser(std::ostream& out) : out_(out) {}

    std::deque<int> answers;
    std::optional<FileDialogOperation> dialogOperation;  // the file dialog the current line answers
    FileDialogAnswer dialogAnswer;
    // `command ID PATH`: the path for the first file dialog the command opens, whatever its operation.
    std::optional<std::u16string> commandPath;
    bool lineFailed = false;
    // `answer ... screenshot=PATH`: the next message box is drawn as the window shows it, over
    // `owner`, and saved as a PNG picture there before it takes its answer.
    std::string boxScreenshot;
    QWidget* owner = nullptr;

    MessageAnswer showMessage(std::u16string_view text, MessageIcon, MessageButtons buttons,
                              MessageAnswer defaultButton) override;
    DuplicateAnswer askDuplicateName(std::u16string_view name) override;
    SameFileAnswer askSameFile(std::u16string_view fileName) override;
    std::optional<FileDialogAnswer> askFilePath(const FileDialogRequest& request) override;

private:
    // The queued answer when it is one of `allowed`, else the default (a wrong one fails the line).
    int nextAnswer(const std::vector<int>& allowed, int defaultAnswer);

    std::ostream& out_;
};

}  // namespace wayloom

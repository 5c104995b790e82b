// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt side of what commands ask of the user: message boxes, dialogs 6000 and 6001, the file
// dialogs, and progress in the status bar with the message pump.
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "app/file_commands.h"
#include "app/session.h"
#include "base/ui_port.h"

class QMessageBox;

namespace wayloom {

class StatusBar;
class MessagePump;

class QtUiPort final : public UiPort {
public:
    QtUiPort(Session& session, QWidget& window, StatusBar& status, MessagePump& pump);

    // The housekeeping tick, run at once by each progress report shown.
    std::function<void()> runTick;
    // Progress is shown at most once in this time (and always at 100 %): each showing repaints the
    // window, and a fast read reports a hundred percentages in a fraction of a second.
    std::chrono::milliseconds progressInterval{40};

    MessageAnswer showMessage(std::u16string_view text, MessageIcon icon, MessageButtons buttons,
                              MessageAnswer defaultButton) override;
    DuplicateAnswer askDuplicateName(std::u16string_view name) override;
    SameFileAnswer askSameFile(std::u16string_view fileName) override;

    void beginProgress() override;
    void endProgress() override;
    void showProgress(std::u16string_view text, int percent) override;
    void showStatus(std::u16string_view text) override;
    void showNote(std::u16string_view text) override;
    bool pumpMessages(bool allowEscape) override;

private:
    Session& session_;
    QWidget& window_;
    StatusBar& status_;
    MessagePump& pump_;
    QElapsedTimer progressShown_;  // since the last progress shown; invalid before the first
};

// A message box with the product name as caption and the program's Spanish button texts.
MessageAnswer ShowMessageBox(QWidget* parent, const QString& text, MessageIcon icon, MessageButtons buttons,
                             MessageAnswer defaultButton);
// The same box, made but not shown (a batch script saves a picture of it).
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text, MessageIcon icon,
                                            MessageButtons buttons, MessageAnswer defaultButton);

class QtFileDialogs final : public FileDialogPort {
public:
    QtFileDialogs(const Session& session, QWidget& window) : session_(session), window_(window) {}
    std::optional<FileDialogAnswer> askFilePath(const FileDialogRequest& request) override;

private:
    const Session& session_;
    QWidget& window_;
};

}  // namespace wayloom

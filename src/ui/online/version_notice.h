// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check for a newer version at start: the request runs on its own thread, so a slow or missing
// network never holds up the window; a newer version shows a balloon at a tray icon, and a click
// on it opens the product's page (HelpProduct).
#include <QObject>
#include <QThread>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

namespace wayloom {

class SettingsProfile;

class VersionNotice final : public QObject {
    Q_OBJECT
public:
    // `profile` gives and keeps "Last Notify"; `window` owns this and lends the tray icon its icon; a
    // click on the notice calls openProductPage.
    VersionNotice(QWidget& window, std::function<void()> openProductPage, SettingsProfile& profile, std::string url,
                  std::u16string programVersion);
    ~VersionNotice() override;

    // Shows the notice; false when it could not be shown (no system tray): then it counts as not
    // given. Tests replace it.
    std::function<bool(const std::u16string& text)> announce;

    // Starts the check unless a notice was given within the last seven days.
    void start();

signals:
    // The check has ended, with or without a notice.
    void finished();

private:
    void done();
    bool showBalloon(const std::u16string& text);

    QWidget& window_;
    std::function<void()> openProductPage_;
    SettingsProfile& profile_;
    std::string url_;
    std::u16string program_;
    QThread* thread_ = nullptr;
    std::optional<std::u16string> notice_;  // written by the thread, read after it ended
};

// "v" and the program's version.
std::u16string ProgramVersionText();

}  // namespace wayloom

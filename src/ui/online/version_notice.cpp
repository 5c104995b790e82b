// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/version_notice.h"

#include <QSystemTrayIcon>
#include <QTimer>
#include <chrono>

#include "app/settings_io.h"
#include "base/string_table.h"
#include "online/version_check.h"
#include "ui/online/qt_web_fetch.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {
constexpr int BalloonTime = 10000;
constexpr int BalloonTextLimit = 255;
}  // namespace

std::u16string ProgramVersionText() { return u"v" + ToU16(QStringLiteral(WAYLOOM_VERSION)); }

VersionNotice::VersionNotice(QWidget& window, std::function<void()> openProductPage, SettingsProfile& profile,
                             std::string url, std::u16string programVersion)
    : QObject(&window), window_(window), openProductPage_(std::move(openProductPage)), profile_(profile), url_(std::move(url)), program_(std::move(programVersion)) {
    announce = [this](const std::u16string& text) { return showBalloon(text); };
}

VersionNotice::~VersionNotice() {
    if (!thread_) return;
    // The window may close while the request waits: its wait ends now.
    thread_->disconnect(this);
    thread_->requestInterruption();
    thread_->quit();
    thread_->wait();
    delete thread_;
}

void VersionNotice::start() {
    if (thread_ || !VersionCheckDue(VersionTimeStamp(std::chrono::system_clock::now()), ReadLastNotify(profile_))) {
        emit finished();
        return;
    }
    thread_ = QThread::create([this] {
        QtWebFetch web(nullptr);
        notice_ = CheckForNewerVersion(web, url_, program_);
    });
    connect(thread_, &QThread::finished, this, &VersionNotice::done, Qt::QueuedConnection);
    thread_->start();
}

void VersionNotice::done() {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    if (notice_ && announce(*notice_)) WriteLastNotify(profile_, VersionTimeStamp(std::chrono::system_clock::now()));
    emit finished();
}

bool VersionNotice::showBalloon(const std::u16string& text) {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages()) return false;
    auto* icon = new QSystemTrayIcon(window_.windowIcon(), this);
    icon->show();
    const QString message = ToQString(text + std::u16string(Text(TextId::VersionNewClick))).left(BalloonTextLimit);
    icon->showMessage(ToQString(Text(TextId::VersionNewTitle)), message, QSystemTrayIcon::Information, BalloonTime);
    connect(icon, &QSystemTrayIcon::messageClicked, this, [this, icon] {
        icon->deleteLater();
        openProductPage_();
    });
    QTimer::singleShot(BalloonTime, icon, &QObject::deleteLater);
    return true;
}

}  // namespace wayloom

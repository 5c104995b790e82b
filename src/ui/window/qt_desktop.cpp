// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/qt_desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "ui/qt_text.h"

namespace wayloom {

namespace {

// The desktop file of the "tomtomhome:" handler; none without xdg-utils or without a handler.
bool HasHomeLinkHandler() {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                            QStringLiteral("x-scheme-handler/tomtomhome")});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return false;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

bool QtDesktop::homeServicePresent() const {
    static const bool present = HasHomeLinkHandler();
    return present;
}

void QtDesktop::openLink(std::u16string_view link) { QDesktopServices::openUrl(QUrl(ToQString(link))); }

}  // namespace wayloom

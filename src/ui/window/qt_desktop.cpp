// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window/qt_desktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "ui/qt_text.h"

namespace wayloom {

namespace {

// Whether the desktop has a default application for a MIME type (or a link scheme's
// x-scheme-handler type); never without xdg-utils.
bool HasDefaultHandler(const QString& type) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        return false;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

bool QtDesktop::homeServicePresent() const {
    static const bool present = HasDefaultHandler(QStringLiteral("x-scheme-handler/tomtomhome"));
    return present;
}

bool QtDesktop::earthAvailable() const {
    static const bool present = HasDefaultHandler(QStringLiteral("application/vnd.google-earth.kml+xml"));
    return present;
}

bool QtDesktop::openLink(std::u16string_view link) { return QDesktopServices::openUrl(QUrl(ToQString(link))); }

}  // namespace wayloom

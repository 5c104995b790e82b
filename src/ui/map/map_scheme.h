// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map page's own origin, "wayloom://map": the page is served from memory (no file of it exists
// anywhere another user could read or replace), and its libraries and images from the page folder
// and from nowhere else. The origin is neither local nor file:, so the page cannot read file: URLs
// at all, and it reaches the web services as any web page does (CORS).
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace wayloom {

// "wayloom://map", where the page's resources are, and the page itself.
QString MapOrigin();
QUrl MapPageUrl();
// What the status bar shows for a link of the page under the pointer: the address it opens, or
// nothing for one that stays on the page (its scripts' "#" links); the page's scripts ("javascript:")
// are named by MapStatusText.
QString HoveredLinkText(const QString& url);

// Before the application object exists (QtWebEngine takes schemes only then).
void RegisterMapScheme();

// The page folder's file that `url` names, or an empty text when the URL is not of our origin or
// leads out of the folder (".." or a link going elsewhere) or to no regular file.
QString MapResourcePath(const QString& pageFolder, const QUrl& url);

class MapSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    MapSchemeHandler(QString pageFolder, QObject* parent);
    // The page served at MapPageUrl() from now on.
    void setPage(QByteArray page) { page_ = std::move(page); }
    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QString pageFolder_;
    QByteArray page_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_scheme.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace wayloom {

namespace {

// The scheme RegisterMapScheme registers and MapResourcePath requires of every resource URL;
// MapOrigin spells the same name with the host "map".
constexpr const char* Scheme = "wayloom";

// Picks the type by the path's ending, first match wins; any other file, a font for instance, goes
// out as application/octet-stream.
QByteArray MimeType(const QString& path) {
    static const std::pair<const char*, const char*> Types[] = {
        {".js", "text/javascript"}, {".css", "text/css"},     {".png", "image/png"},
        {".svg", "image/svg+xml"},  {".json", "application/json"}};
    for (const auto& [suffix, type] : Types)
        if (path.endsWith(QLatin1String(suffix))) return type;
    return "application/octet-stream";
}

}  // namespace

QString MapOrigin() { return QStringLiteral("wayloom://map"); }

QUrl MapPageUrl() { return QUrl(MapOrigin() + QStringLiteral("/page.htm")); }

QString HoveredLinkText(const QString& url) {
    return QUrl(url).scheme() == MapPageUrl().scheme() ? QString() : url;
}

void RegisterMapScheme() {
    QWebEngineUrlScheme scheme(Scheme);
    // Host syntax: the URLs carry a host ("map") and a path, and no port.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // No flags: not local (no file: access, no QtWebEngine local-content rules), not secure (the
    // profile may name plain http services), not reachable from other origins.
    scheme.setFlags({});
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString MapResourcePath(const QString& pageFolder, const QUrl& url) {
    // Nothing is served without a folder, or for another scheme or host.
    if (pageFolder.isEmpty() || url.scheme() != QLatin1String(Scheme) || url.host() != QLatin1String("map"))
        return {};
    // canonicalFilePath resolves symbolic links and "..", and is empty for a path that does not
    // exist, so a link inside the folder that leads elsewhere no longer starts with the folder and
    // is refused.
    const QString folder = QFileInfo(pageFolder).canonicalFilePath();
    const QString path = QFileInfo(pageFolder + QDir::cleanPath(QLatin1Char('/') + url.path())).canonicalFilePath();
    // The added '/' keeps a neighbour such as "/opt/map2" from passing as inside "/opt/map";
    // directories are refused by isFile.
    if (folder.isEmpty() || !path.startsWith(folder + QLatin1Char('/')) || !QFileInfo(path).isFile()) return {};
    return path;
}

MapSchemeHandler::MapSchemeHandler(QString pageFolder, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), pageFolder_(std::move(pageFolder)) {}

void MapSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl url = job->requestUrl();
    const QUrl initiator = job->initiator();
    // Only the view (no initiator) and the page itself ask for these.
    if (job->requestMethod() != "GET" || (!initiator.isEmpty() && initiator.toString() != MapOrigin())) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QByteArray bytes;
    QByteArray type = "text/html";
    // The query and fragment are dropped first, so "page.htm?x#y" still gets the page held in
    // memory by setPage, never a file.
    if (url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == MapPageUrl()) {
        bytes = page_;
    } else {
        const QString path = MapResourcePath(pageFolder_, url);
        QFile file(path);
        // A refused path and a file that cannot be opened both answer UrlNotFound.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        bytes = file.readAll();
        type = MimeType(path);
    }
    // The buffer is a child of the job and is deleted with it.
    auto* buffer = new QBuffer(job);
    buffer->setData(bytes);
    job->reply(type, buffer);
}

}  // namespace wayloom

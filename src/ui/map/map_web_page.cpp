// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_web_page.h"

#include <QWebEngineNewWindowRequest>

#include "ui/map/map_scheme.h"

namespace wayloom {

namespace {

// Only valid http and https addresses go to the desktop's browser.
bool IsWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

}  // namespace

NavigationVerdict JudgeNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) {
    // Frames are refused before anything else, even when they name the map page.
    if (!isMainFrame) return NavigationVerdict::Refuse;
    // The fragment is dropped, so the page's "#" links stay on it.
    if (url.adjusted(QUrl::RemoveFragment) == MapPageUrl()) return NavigationVerdict::Follow;
    // The blank page is followed only when loaded directly, not from a link or a script.
    if (type == QWebEnginePage::NavigationTypeTyped && url == QUrl(QStringLiteral("about:blank")))
        return NavigationVerdict::Follow;
    if (type == QWebEnginePage::NavigationTypeLinkClicked && IsWebAddress(url)) return NavigationVerdict::OpenOutside;
    return NavigationVerdict::Refuse;
}

MapWebPage::MapWebPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> openOutside, QObject* parent)
    : QWebEnginePage(profile, parent), openOutside_(std::move(openOutside)) {
    // Not opened in the request: the window is refused.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        // The request is never accepted here, so the new window is not created; only a user's
        // click to a web address reaches the desktop's browser.
        if (request.isUserInitiated() &&
            JudgeNavigation(request.requestedUrl(), NavigationTypeLinkClicked, true) == NavigationVerdict::OpenOutside)
            openOutside_(request.requestedUrl());
    });
}

bool MapWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    const NavigationVerdict verdict = JudgeNavigation(url, type, isMainFrame);
    // Returns false for OpenOutside too: the view stays on the map page while the browser opens
    // the link.
    if (verdict == NavigationVerdict::OpenOutside) openOutside_(url);
    return verdict == NavigationVerdict::Follow;
}

}  // namespace wayloom

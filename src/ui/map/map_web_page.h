// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map view's page: it stays on the program's own map page. Links the user follows to the web
// (the attribution, a Wikipedia article) open in the desktop's browser, as do the new windows the
// user asks for; every other navigation and window is refused.
#include <QWebEnginePage>
#include <functional>

namespace wayloom {

enum class NavigationVerdict { Follow, Refuse, OpenOutside };

// Follow: the map page itself, or the blank page the host loads when the pane closes. OpenOutside:
// a link clicked in the page to an http or https address (QtWebEngine reports a script setting
// `location` so too: the caller checks that the user acted). Refuse: everything else (a
// script sending the view elsewhere, file: addresses, frames).
NavigationVerdict JudgeNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);

class MapWebPage final : public QWebEnginePage {
public:
    // `openOutside` hands a web address to the desktop's browser.
    MapWebPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> openOutside, QObject* parent);
    // QWebEnginePage's destructor answers the scripts still running, when its view may be half
    // destroyed: `destroying` runs before that, so that the answers can be told apart.
    ~MapWebPage() override {
        if (destroying) destroying();
    }
    std::function<void()> destroying;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    std::function<void(const QUrl&)> openOutside_;
};

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_web_profile.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <unistd.h>

#include "base/string_table.h"
#include "ui/online/qt_web_fetch.h"
#include "ui/map/map_scheme.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

const QString Homepage = QStringLiteral("https://") + ToQString(Text(TextId::AboutAddress));

class RefererInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        // An https Referer on a plain http request makes Chromium cancel it (a local test server).
        if (scheme == QLatin1String("https"))
            info.setHttpHeader("Referer", Homepage.toUtf8());
        else if (scheme == QLatin1String("http"))
            info.setHttpHeader("Referer", QByteArray("http://wayloom.invalid/"));
    }
};

}  // namespace

void PrepareWebEngine(bool offscreen) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (offscreen && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    // QtWebEngine reports its whole set-up on every start.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    RegisterMapScheme();
}

QWebEngineProfile* MapWebProfile(QObject* parent) {
    auto* profile = new QWebEngineProfile(QStringLiteral("map"), parent);
    profile->setCachePath(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/map"));
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setHttpUserAgent(QString::fromUtf8(ProgramUserAgent()));
    profile->setUrlRequestInterceptor(new RefererInterceptor(profile));
    // The page is no local content (it comes from "wayloom://map", map_scheme.h): it may read no
    // file: URL, reaches the web services as a web page does, and a file dropped on the view does
    // not replace it.
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    return profile;
}

}  // namespace wayloom

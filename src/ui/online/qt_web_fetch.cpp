// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/online/qt_web_fetch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "online/online_services.h"

namespace wayloom {

QByteArray ProgramUserAgent() { return QByteArray::fromStdString(ProgramUserAgent(WAYLOOM_VERSION)); }

FetchResult QtWebFetch::fetch(const FetchRequest& request) {
    FetchResult result;
    QNetworkAccessManager manager;  // one per use, gone when the use ends
    QNetworkRequest ask(QUrl::fromEncoded(QByteArray::fromStdString(request.url)));
    ask.setHeader(QNetworkRequest::UserAgentHeader, ProgramUserAgent());
    if (request.noCache) {
        ask.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        ask.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    }
    // A server that stops sending ends the wait also on the window's thread, where Escape may be
    // unavailable (a dialog's download, the batch mode).
    ask.setTransferTimeout(static_cast<int>(timeout_.count()));
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply = manager.get(ask);

    bool full = false;
    bool refused = false;
    const auto take = [&] {
        while (!full && !refused && reply->bytesAvailable() > 0) {
            qint64 room = 1024;
            if (request.limit) room = std::min<qint64>(room, static_cast<qint64>(request.limit - result.bytes));
            const QByteArray piece = reply->read(room);
            if (piece.isEmpty()) break;
            result.bytes += static_cast<std::uint64_t>(piece.size());
            if (request.sink) refused = !request.sink(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
            else result.body.append(piece.constData(), static_cast<std::size_t>(piece.size()));
            full = request.limit && result.bytes >= request.limit;
        }
    };

    bool cancelled = false;
    bool late = false;
    if (ui_) {
        while (!reply->isFinished() && !full && !refused) {
            if (ui_->pumpMessages(request.cancellable)) {
                cancelled = true;
                break;
            }
            if (clock.hasExpired(deadline_.count())) {
                late = true;
                break;
            }
            // The network's own events, also where the pump lets none through (batch runs); the user's
            // input waits for the pump.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            take();
            if (!reply->isFinished()) QThread::msleep(2);
        }
    } else {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
            take();
            if (full || refused) loop.quit();
        });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(deadline_, &loop, [&] {
            late = true;
            loop.quit();
        });
        if (!reply->isFinished()) loop.exec();
    }
    if (!late) take();
    const QNetworkReply::NetworkError error = reply->error();
    reply->abort();
    delete reply;

    // Cut off at the deadline, the body is incomplete: nothing of it is used.
    if (late) result.body.clear();
    if (cancelled) result.status = FetchStatus::Cancelled;
    else if (late) result.status = FetchStatus::NoConnection;
    else if (refused) result.status = FetchStatus::SinkFailed;
    // A failing read ends the body: what came before a broken connection counts.
    else if (result.bytes > 0) result.status = FetchStatus::Ok;
    else if (error == QNetworkReply::NoError || error >= QNetworkReply::ContentAccessDenied)
        result.status = FetchStatus::Empty;  // the server answered, with nothing (or an HTTP error without body)
    else result.status = FetchStatus::NoConnection;
    return result;
}

}  // namespace wayloom

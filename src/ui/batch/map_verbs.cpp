// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/map_verbs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QVariant>
#include <optional>

#include "base/text_codec.h"
#include "ui/batch/batch_script.h"
#include "ui/map/map_pane.h"
#include "ui/qt_text.h"

namespace wayloom {

namespace {

constexpr qint64 PageTimeout = 30000;

// Runs the event loop until `done` holds or the page's time is up.
template <typename Done>
bool WaitUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > PageTimeout) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

std::optional<QVariant> Evaluate(MapPane& pane, const QString& script) {
    if (!pane.onOwnPage()) return std::nullopt;
    std::optional<QVariant> result;
    pane.runScript(script, [&result](const QVariant& value) { result = value; });
    if (!WaitUntil([&] { return result.has_value(); })) return std::nullopt;
    return result;
}

}  // namespace

std::string ShowMap(const std::function<void()>& showMap, MapPane& pane, std::ostream& out) {
    bool terminated = false;
    const QMetaObject::Connection connection =
        QObject::connect(&pane, &MapPane::terminated, [&terminated] { terminated = true; });
    showMap();
    const bool ready = WaitUntil([&] {
        if (!pane.shown() || terminated || pane.ready()) return true;
        pane.poll();
        return false;
    });
    QObject::disconnect(connection);
    if (!ready) return "the map page did not report ready within 30 s";
    if (!pane.ready()) return "the map page did not start";
    out << "map: ready\n";
    return {};
}

std::string WaitForMap(MapPane& pane) {
    if (!pane.shown()) return "the map is not shown";
    const bool settled = WaitUntil([&] { return pane.pendingScripts() == 0; });
    pane.poll();
    if (!settled || !WaitUntil([&] { return pane.pendingScripts() == 0; })) return "the map page does not answer";
    return {};
}

std::string PrintMarkers(MapPane& pane, std::ostream& out) {
    const std::optional<QVariant> markers = Evaluate(pane, QStringLiteral("DescribeMarkers()"));
    if (!markers) return "the map page does not answer";
    for (const QVariant& marker : markers->toList()) {
        const QVariantList fields = marker.toList();
        std::string line = "marker:";
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant& field = fields[i];
            line += i == 0 ? ' ' : '\t';
            line += EscapeLine(field.typeId() == QMetaType::QString ? field.toString().toStdString()
                                                                    : QString::number(field.toLongLong()).toStdString());
        }
        out << line << '\n';
    }
    return {};
}

std::string HandMessage(MapPane& pane, const std::string& text) {
    if (!pane.shown()) return "the map is not shown";
    std::string message;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 't') {
            message += '\t';
            ++i;
        } else {
            message += text[i];
        }
    }
    pane.handleMessage(FromUtf8(message));
    return {};
}

std::string EvaluateInMap(MapPane& pane, const std::string& expression, std::ostream& out) {
    const std::optional<QVariant> json =
        Evaluate(pane, QStringLiteral("JSON.stringify(%1)").arg(QString::fromStdString(expression)));
    if (!json) return "the map page does not answer";
    out << "map: " << json->toString().toStdString() << '\n';
    return {};
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// The web access against a local HTTP server: bodies, limits, empty answers, a server that never
// answers, and Nominatim's spacing of one request a second.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "support/scripted_ui.h"
#include "online/address_lookup.h"
#include "support/rows.h"
#include "ui/online/qt_web_fetch.h"
#include "local_server.h"
#include "web_fetch_contract.h"

using wayloom::test::LocalServer;

namespace wayloom {
namespace {

// The window's pump: events run; Escape comes at the given pump.
class PumpingUi final : public test::ScriptedUi {
public:
    int escapeAt = -1;
    bool pumpMessages(bool allowEscape) override {
        QCoreApplication::processEvents();
        return allowEscape && escapeAt >= 0 && pumps_++ == escapeAt;
    }

private:
    int pumps_ = 0;
};

TEST(QtWebFetch, AnswersAsTheConvertersWebDoes) {
    PumpingUi ui;
    QtWebFetch web(&ui);
    test::ExpectTheWebFetchContract([&](const FetchRequest& request) { return web.fetch(request); });

    // A server that never answers: Escape ends the wait.
    LocalServer silent([](const QByteArray&) -> std::optional<QByteArray> { return std::nullopt; });
    ui.escapeAt = 50;
    EXPECT_EQ(web.fetch({.url = silent.url("/silent")}).status, FetchStatus::Cancelled);
}

// A server that sends one byte every 2 s is never idle for the 30 s without data: the deadline from
// the request's start ends it as a failed connection, on the window's pump and on the version
// check's own loop alike, and "Consultar Direcciones" says it cannot connect.
TEST(QtWebFetch, ASlowServerEndsAtTheDeadline) {
    const test::DrippingServer slow(2000);
    const std::string url = slow.url();
    PumpingUi ui;
    for (UiPort* port : {static_cast<UiPort*>(&ui), static_cast<UiPort*>(nullptr)}) {
        QtWebFetch web(port, std::chrono::seconds(30), std::chrono::seconds(2));
        const FetchResult result = web.fetch({.url = url});
        EXPECT_EQ(result.status, FetchStatus::NoConnection);
        EXPECT_EQ(result.body, "");
    }

    QtWebFetch web(&ui, std::chrono::seconds(30), std::chrono::seconds(2));
    Document document;
    document.attachPorts({.ui = &ui});
    test::AddRows(document, {{u"a", u"1.00000", u"2.00000"}});
    OnlineServices services;
    services.nominatim = url;
    AddressCache cache;
    RequestSpacing spacing(std::chrono::seconds(1));
    LookUpAddresses(document, {web, services, cache, spacing});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, ToUtf8(Text(TextId::LookupNoConnectionNominatim)));
    EXPECT_EQ(test::Names(document.table), u"a");
}

TEST(QtWebFetch, NominatimIsAskedAtMostOnceASecondAndNeverTwiceForAPoint) {
    LocalServer server([](const QByteArray&) -> std::optional<QByteArray> {
        return LocalServer::Ok(R"({"display_name":"Calle 1, Madrid, España"})");
    });
    PumpingUi ui;
    QtWebFetch web(&ui);
    Document document;
    document.attachPorts({.ui = &ui});
    test::AddRows(document, {{u"a", u"1.00000", u"2.00000"}, {u"b", u"1.10000", u"2.00000"}, {u"c", u"1.00000", u"2.00000"},
                             {u"d", u"1.20000", u"2.00000"}});
    OnlineServices services;
    services.nominatim = server.url("/");
    AddressCache cache;
    RequestSpacing spacing(std::chrono::seconds(1));
    LookUpAddresses(document, {web, services, cache, spacing});
    EXPECT_EQ(test::Names(document.table), u"a@Calle 1, Madrid,b@Calle 1, Madrid,c@Calle 1, Madrid,d@Calle 1, Madrid");
    ASSERT_EQ(server.times.size(), 3u);
    for (std::size_t i = 1; i < server.times.size(); ++i) EXPECT_GE(server.times[i] - server.times[i - 1], 1000);
}

}  // namespace
}  // namespace wayloom

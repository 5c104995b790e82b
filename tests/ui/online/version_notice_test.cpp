// SPDX-License-Identifier: GPL-3.0-or-later
// The version check on its own thread against a local server.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>

#include "app/settings_io.h"
#include "app/settings_profile.h"
#include "local_server.h"
#include "ui/online/version_notice.h"
#include "ui_fixture.h"

namespace wayloom {
namespace {

using test::LocalServer;

// Fixture for the version check: a shown window plus a settings profile kept in a temporary
// folder. `folder` is declared before `profile` so it already exists when the profile's path is
// built, because members are initialised in declaration order.
struct VersionWindow : ::testing::Test, test::WindowFixture {
    QTemporaryDir folder;
    SettingsProfile profile{folder.filePath(QStringLiteral("wayloom.ini")).toStdString()};
    // Collects every announced text. It is not cleared by `check`, so a test must clear it between
    // checks that should each start empty.
    std::vector<std::u16string> shown;

    // Runs one check to its end; returns whether it announced.
    bool check(const LocalServer& server, const char* path) {
        VersionNotice notice(*window, [] {}, profile, server.url(path), u"v2.1.5.1");
        // Replaces the real announcement so the texts are recorded instead of shown.
        notice.announce = [this](const std::u16string& text) {
            shown.push_back(text);
            return true;
        };
        bool finished = false;
        QEventLoop loop;
        // The flag guards against `finished` being emitted inside `start()` itself; the loop is
        // then never entered, and a quit sent before `exec` would otherwise be lost.
        QObject::connect(&notice, &VersionNotice::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        // Bounds the wait at 20 s if `finished` never comes; `check` then reports whatever `shown`
        // holds.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        notice.start();
        if (!finished) loop.exec();
        return !shown.empty();
    }
};

TEST_F(VersionWindow, AnswersOfTheServer) {
    LocalServer server([](const QByteArray& line) -> std::optional<QByteArray> {
        if (line.contains("/newer")) return LocalServer::Ok("v2.1.10.0 Nueva");
        if (line.contains("/same")) return LocalServer::Ok("v2.1.5.1 igual");
        if (line.contains("/missing")) return LocalServer::Ok("<html>not found</html>", "404 Not Found");
        if (line.contains("/empty")) return LocalServer::Ok("");
        if (line.contains("/long")) return LocalServer::Ok("v9.0 " + QByteArray(400, 'x'));
        // Announces more than it sends, then closes.
        return QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nv9.0 cortado");
    });
    // None of these answers is announced, and Last Notify stays 0 after each one, so the weekly
    // wait never starts.
    for (const char* path : {"/same", "/missing", "/empty", "/long"}) {
        EXPECT_FALSE(check(server, path)) << path;
        EXPECT_EQ(ReadLastNotify(profile), 0u);
    }
    // The last branch above claims 100 bytes but sends fewer and closes. The failed read still
    // yields "v9.0 cortado", which is newer and is announced.
    EXPECT_TRUE(check(server, "/truncated"));  // a failing read ends the body
    shown.clear();
    // Resets Last Notify, because the notice just given would otherwise keep `/newer` from being
    // asked within the week.
    profile.writeInt("Profile", "Last Notify", 0);
    EXPECT_TRUE(check(server, "/newer"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front(), u"v2.1.10.0 Nueva");
    EXPECT_NE(ReadLastNotify(profile), 0u);

    // Within the week after a notice the server is not asked.
    const std::size_t asked = server.requests.size();
    shown.clear();
    EXPECT_FALSE(check(server, "/newer"));
    EXPECT_EQ(server.requests.size(), asked);
}

TEST_F(VersionWindow, AServerThatNeverAnswersDoesNotHoldTheWindow) {
    LocalServer server([](const QByteArray&) -> std::optional<QByteArray> { return std::nullopt; });
    {
        // The notice lives only inside this block, so it is destroyed while its request is still
        // pending.
        VersionNotice notice(*window, [] {}, profile, server.url("/never"), u"v2.1.5.1");
        notice.announce = [this](const std::u16string& text) {
            shown.push_back(text);
            return true;
        };
        // Pumping until the server logs the request makes sure the request is in flight when the
        // block ends.
        notice.start();
        while (server.requests.empty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }  // the window goes while the request waits
    EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map pane at the right of the table: a browser (created the first time the map is shown)
// showing the assembled map page, kept in step with the table through the page's two functions:
// the host calls PutGoogleMaps and polls GetGoogleMaps when the page's title says it has left
// something. Attached to the main window like the command bars; it runs "Google Maps" (GoogleMaps)
// and "Google Earth" (GoogleEarth).
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QWebEngineView>
#include <QString>
#include <functional>

#include "map/page_messages.h"
#include "table/document_ports.h"

class QVariant;
class QWebEngineProfile;
class QUrl;
class QWidget;

namespace wayloom {

class WindowHost;
class CellEditor;
class MapSchemeHandler;
class CommandBars;
class SettingsProfile;
struct CommandSession;

// The folder of the page's libraries and images: "map" beside the executable (the build tree), or
// share/wayloom/map of its prefix; empty when neither holds the page's library.
QString DefaultMapPageFolder();

class MapPane final : public QObject, public MapPagePort {
    Q_OBJECT
public:
    // profile may be null (the services' defaults); it is only read.
    MapPane(WindowHost& window, const SettingsProfile* profile, const CommandBars& bars,
            QString pageFolder = DefaultMapPageFolder());
    ~MapPane() override;

    // The host's side of the page.
    void sendCommand(int command) override;
    void refresh() override;
    void syncSelection(int row) override;
    void shutDown() override;

    // Asks the page for its message and status text now (again as soon as a poll under way answers).
    void poll();
    // A page message, as if the poll had returned it.
    void handleMessage(const std::u16string& text);
    // Runs a script in the page; `done` gets its value. Nothing runs, and no answer is taken, unless
    // the view shows the program's own page: the itinerary goes to no other page, and no other page
    // changes the table.
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});

    // The trip sheet's arrival at each marker (by marker, from 1), shown in the info windows with each
    // leg's road while the sheet is open; empty: the sheet closed. Sent again to a page that loads later.
    void setArrivalTimes(const QStringList& arrivals);
    // The trip sheet chose the leg between these rows: its road fills the map.
    void showLeg(int fromRow, int toRow);

    bool shown() const override;
    bool onOwnPage() const;
    bool ready() const { return host_.pageReady; }
    // Scripts sent that have not answered yet, polls included.
    int pendingScripts() const { return pending_; }
    // The page answered the last poll after the ready message; for callers that wait on the page.
    QWebEngineView* view() const { return view_; }

signals:
    void terminated();  // the page could not start its map: the pane closed

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void tick();
    bool createView();
    void fail();
    void applyOutcome(const PageMessageOutcome& outcome);
    void flush();
    void showStatusText(const QString& text);
    void showNote(const QString& text);
    void openOutside(const QUrl& url);
    void sendArrivalTimes();

    WindowHost& window_;
    CommandSession& session_;  // outlives the window, which goes before its children
    const SettingsProfile* profile_;
    const CommandBars& bars_;
    QPointer<QWidget> pane_;
    QWebEngineProfile* webProfile_ = nullptr;
    MapSchemeHandler* pages_ = nullptr;  // serves the page and its folder; the profile owns it
    QPointer<QWebEngineView> view_;  // a child of the pane: it may go first
    CellEditor& editor_;  // kept from the start: the window may be going when focus moves
    QString pageFolder_;
    MapHostState host_;
    unsigned readyCount_ = 0;
    int pending_ = 0;
    int generation_ = 0;  // counts the pages loaded: answers of an earlier page are dropped
    bool polling_ = false;
    bool pollDue_ = false;  // asked for while a poll was under way
    QElapsedTimer lastPoll_;
    QElapsedTimer userActed_;  // since the user's last click or key in the map
    QStringList arrivals_;     // the trip sheet's, while it is open
};

}  // namespace wayloom

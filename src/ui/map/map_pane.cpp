// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_pane.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "commands/command_ids.h"
#include "app/settings_io.h"
#include "commands/command_states.h"
#include "base/string_table.h"
#include "map/map_page_assembly.h"
#include "map/map_status_text.h"
#include "map/marker_list.h"
#include "ui/commands/command_bars.h"
#include "ui/map/map_scheme.h"
#include "ui/map/map_web_page.h"
#include "ui/map/map_web_profile.h"
#include "ui/qt_text.h"
#include "ui/table/table_font.h"
#include "ui/table/work_table_view.h"
#include "ui/table/cell_editor.h"
#include "ui/window/main_area.h"
#include "ui/window/window_host.h"
#include "ui/window/status_bar.h"

namespace wayloom {

namespace {

constexpr const char* PollScript =
    "typeof GetGoogleMaps == 'function' ? [GetGoogleMaps(), typeof TakeStatusText == 'function' ? "
    "TakeStatusText() : ''] : ['', '']";

// A page that has said nothing is still asked now and then, so that nothing it leaves waits for
// ever should its title's change go astray.
constexpr qint64 IdlePollMs = 10000;

// Every pending marker change, applied as "Actualizar" would, its change message collected.
constexpr const char* FlushScript =
    "(function () { var changes = []; var r = PutGoogleMaps(18); "
    "while (r) { changes.push(GetGoogleMaps()); r = PutGoogleMaps(18 + r); } return changes; })()";

}  // namespace

QString DefaultMapPageFolder() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    for (const QString& folder : {programFolder + QStringLiteral("/map"),
                                  programFolder + QStringLiteral("/../share/wayloom/map")})
        if (QFileInfo::exists(folder + QStringLiteral("/leaflet.js"))) return QDir(folder).absolutePath();
    return {};
}

MapPane::MapPane(WindowHost& window, const SettingsProfile* profile, const CommandBars& bars, QString pageFolder)
    : QObject(&window.widget()), window_(window), session_(window.session()), profile_(profile), bars_(bars), pane_(window.area().mapPane()),
      editor_(window.cellEditor()), pageFolder_(std::move(pageFolder)) {
    window.session().document.attachPorts({.mapPage = this});
    auto* layout = new QVBoxLayout(pane_);
    // The pane's border stays visible along its left and top edges.
    layout->setContentsMargins(1, 1, 0, 0);
    // A small close button in a row of its own at the pane's top right, doing what a double click on
    // the splitter does. Laid over the browser it would make every repaint of the map slower.
    auto* close = new QToolButton(pane_);
    close->setObjectName(QStringLiteral("MapPaneClose"));
    close->setIcon(close->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setIconSize(QSize(12, 12));
    close->setToolTip(ToQString(Text(TextId::MapPaneCloseTip)));
    close->setAutoRaise(true);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 2, 0);
    top->addStretch();
    top->addWidget(close);
    layout->addLayout(top);
    layout->setAlignment(top, Qt::AlignTop);  // the browser, added when the map is first shown, fills the rest
    connect(close, &QToolButton::clicked, this, [this] {
        if (window_.area().closeMapPane) window_.area().closeMapPane();
    });
    CommandRegistry& registry = window.registry();
    registry.setRun(CommandId::GoogleMaps, [this](CommandEnv&, int) { show(); });
    window.pollPage = [this] { tick(); };
    // The keyboard going into the map ends an edit of the table.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (pane_ && now && pane_->isAncestorOf(now) && editor_.isOpen()) editor_.cancel();
    });
    qApp->installEventFilter(this);
}

MapPane::~MapPane() {
    session_.document.detachPorts({.mapPage = this});
    delete view_;  // its page goes before the profile it uses
}

bool MapPane::shown() const { return view_ && pane_ && !pane_->isHidden(); }

bool MapPane::onOwnPage() const { return view_ && view_->url().adjusted(QUrl::RemoveFragment) == MapPageUrl(); }

bool MapPane::createView() {
    if (view_) return true;
    if (!webProfile_) {
        webProfile_ = MapWebProfile(this);
        pages_ = new MapSchemeHandler(pageFolder_, webProfile_);
        webProfile_->installUrlSchemeHandler(MapPageUrl().scheme().toLatin1(), pages_);
    }
    view_ = new QWebEngineView(pane_);
    auto* page = new MapWebPage(webProfile_, [this](const QUrl& url) { openOutside(url); }, view_);
    // Answers of a page being destroyed no longer count.
    page->destroying = [this] { ++generation_; };
    view_->setPage(page);
    // The page has its own context menu; Qt's Back/Reload menu must not appear where it has none.
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    static_cast<QVBoxLayout*>(pane_->layout())->addWidget(view_, 1);
    connect(view_->page(), &QWebEnginePage::linkHovered, this,
            [this](const QString& url) { showStatusText(HoveredLinkText(url)); });
    // The page changes its title whenever it leaves a message or a status text.
    connect(view_->page(), &QWebEnginePage::titleChanged, this, &MapPane::poll);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool) { showStatusText(ToQString(Text(TextId::StatusReady))); });
    return true;
}

void MapPane::fail() {
    window_.area().hideMapPane();
    window_.ui().showMessage(Text(TextId::MapUnavailable), MessageIcon::Information, MessageButtons::Ok,
                             MessageAnswer::Ok);
    session_.document.requestStatusReset();
}

void MapPane::show() {
    CommandSession& session = session_;
    const ModalCommand modal(session, ToInt(CommandId::GoogleMaps));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window_.statusPanes().setStatusText(Text(TextId::MapShowing));
    if (pageFolder_.isEmpty() || !createView()) {
        fail();
    } else {
        MainArea& area = window_.area();
        if (area.mapPane()->isHidden()) {
            const int width = area.mapPaneWidth();
            const int half = area.width() / 2;
            area.showMapPane(width > 0 ? width : profile_ ? ReadMapPaneWidth(*profile_, half) : half);
            area.layoutChildren(false);
        }
        const QFont tableFont = window_.tableView().font();
        const QColor text = ChooseTableColours(window_.tableView().palette(), bars_.fontSettings().colour).text;
        MapPageSettings settings;
        settings.folderUrl = ToU16(MapOrigin());
        // The face the table really shows: Qt's generic names ("Sans Serif") mean nothing to the page.
        settings.font = {tableFont.italic(), tableFont.weight(), LogicalFontHeight(tableFont),
                         ToU16(QFontInfo(tableFont).family())};
        settings.red = text.red();
        settings.green = text.green();
        settings.blue = text.blue();
        if (profile_) settings.services = ReadServiceSettings(*profile_).map;
        settings.language = session.document.options.mapLanguage;
        // The page is served from memory: no file of it exists for anyone to read or replace.
        pages_->setPage(QByteArray::fromStdString(AssembleMapPage(session.document, settings)));
        host_ = {};
        // Scripts sent to the page being left may never answer, and their answers no longer
        // count: the new page starts with none outstanding.
        ++generation_;
        pending_ = 0;
        polling_ = false;
        pollDue_ = false;
        view_->load(MapPageUrl());
    }
    QApplication::restoreOverrideCursor();
}

void MapPane::runScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (!onOwnPage()) return;
    ++pending_;
    view_->page()->runJavaScript(script, [this, generation = generation_, done = std::move(done)](const QVariant& value) {
        if (generation != generation_) return;
        --pending_;
        if (done && onOwnPage()) done(value);
    });
}

void MapPane::sendCommand(int command) {
    if (shown() && host_.pageReady) runScript(QStringLiteral("PutGoogleMaps(%1)").arg(command));
}

void MapPane::refresh() {
    if (shown() && host_.pageReady && !host_.flushRunning)
        runScript(ToQString(MarkerListScript(session_.document)));
}

void MapPane::syncSelection(int row) {
    if (shown() && host_.pageReady)
        runScript(QStringLiteral("PutGoogleMaps(1,%1)").arg(MarkerNumber(session_.document.table, row)));
}

void MapPane::setArrivalTimes(const QStringList& arrivals) {
    if (arrivals == arrivals_) return;
    arrivals_ = arrivals;
    sendArrivalTimes();
}

void MapPane::sendArrivalTimes() {
    if (!shown() || !host_.pageReady) return;
    const QString list = arrivals_.isEmpty()
                             ? QStringLiteral("null")
                             : QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(arrivals_)).toJson(QJsonDocument::Compact));
    runScript(QStringLiteral("SetArrivalTimes(%1)").arg(list));
}

void MapPane::showLeg(int fromRow, int) {
    const int marker = MarkerNumber(session_.document.table, fromRow);
    if (shown() && host_.pageReady && marker > 0) runScript(QStringLiteral("ShowLeg(%1)").arg(marker));
}

void MapPane::shutDown() {
    if (!view_) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && pane_->isAncestorOf(focus)) window_.widget().setFocus();
    host_ = {};
    view_->setUrl(QUrl(QStringLiteral("about:blank")));
    window_.area().hideMapPane();
    window_.area().layoutChildren(false);
    session_.document.requestStatusReset();
}

// At every tick of the window: a page that is loading is asked each time, a page that has started
// only when it has something to say (its title tells at once) or now and then.
void MapPane::tick() {
    if (!host_.pageReady || pollDue_ || !lastPoll_.isValid() || lastPoll_.elapsed() >= IdlePollMs) poll();
}

void MapPane::poll() {
    if (!shown() || !onOwnPage()) return;
    if (polling_) {
        pollDue_ = true;
        return;
    }
    polling_ = true;
    pollDue_ = false;
    lastPoll_.start();
    runScript(QLatin1String(PollScript), [this](const QVariant& value) {
        polling_ = false;
        const QVariantList answer = value.toList();
        if (answer.size() == 2) {
            const QString status = answer[1].toString();
            if (!status.isEmpty()) showNote(status);
            handleMessage(ToU16(answer[0].toString()));
        }
        if (pollDue_) poll();
    });
}

void MapPane::handleMessage(const std::u16string& text) {
    if (text.empty()) return;
    const bool wasReady = host_.pageReady;
    applyOutcome(HandlePageMessage(session_.document, host_, text, window_.cellEditor().isOpen()));
    // An edit from the map can be undone at once, as one from a command can.
    window_.updateCommandStates();
    if (!wasReady && host_.pageReady) sendArrivalTimes();
    if (!wasReady && host_.syncRequested) {
        // The page has loaded: it shows the selected entry at once.
        host_.syncRequested = false;
        const int row = session_.document.table.nextSelected();
        if (row >= 0) syncSelection(row);
    }
}

void MapPane::applyOutcome(const PageMessageOutcome& outcome) {
    if (outcome.closePane) {
        shutDown();
        emit terminated();
    }
    if (outcome.cancelEdit) window_.cellEditor().cancel();
    if (outcome.startFlush) flush();
    if (outcome.editRow >= 0) {
        session_.document.currentColumn = outcome.editColumn;
        window_.cellEditor().open(outcome.editRow);
    }
}

void MapPane::flush() {
    host_.flushRunning = true;
    runScript(QLatin1String(FlushScript), [this](const QVariant& value) {
        std::vector<std::u16string> changes;
        for (const QVariant& change : value.toList()) changes.push_back(ToU16(change.toString()));
        ApplyFlush(session_.document, host_, changes);
    });
}

bool MapPane::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonRelease || type == QEvent::KeyPress) && watched->isWidgetType() && pane_ &&
        pane_->isAncestorOf(static_cast<QWidget*>(watched)))
        userActed_.start();
    return false;
}

// QtWebEngine reports a script setting `location` as a link click: a web address goes to the
// desktop's browser only just after the user clicked or pressed a key in the map.
void MapPane::openOutside(const QUrl& url) {
    constexpr qint64 UserActionMs = 2000;
    if (userActed_.isValid() && userActed_.elapsed() < UserActionMs)
        window_.env().desktop->openLink(ToU16(url.toString()));
}

void MapPane::showStatusText(const QString& text) {
    if (window_.cellEditor().isOpen() || window_.area().splitterHighlighted()) return;
    const std::optional<std::u16string> shown = MapStatusText(ToU16(text), readyCount_);
    if (shown) {
        window_.statusPanes().showHint(ToQString(*shown), session_.document.statusResetPending());
        session_.document.clearStatusReset();
    }
    else window_.statusPanes().endHint();
}

// What the page itself has to say (its offline world map) stays through the links' hints.
void MapPane::showNote(const QString& text) {
    if (window_.cellEditor().isOpen()) return;
    window_.statusPanes().setNote(text);
    session_.document.clearStatusReset();
}

}  // namespace wayloom

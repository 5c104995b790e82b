// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/map/map_pane.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/command_ids.h"
#include "app/settings_io.h"
#include "commands/command_states.h"
#include "base/string_table.h"
#include "map/earth_view.h"
#include "map/map_page_assembly.h"
#include "map/map_status_text.h"
#include "map/marker_list.h"
#include "ui/commands/command_bars.h"
#include "ui/map/map_web_profile.h"
#include "ui/qt_text.h"
#include "ui/table/table_font.h"
#include "ui/table/work_table_view.h"
#include "ui/table/cell_editor.h"
#include "ui/window/main_area.h"
#include "ui/window/main_window.h"
#include "ui/window/status_bar.h"

namespace wayloom {

namespace {

// A name in the temporary folder that no other run uses: "WLM" and a unique part, ".htm".
QString UniquePagePath() {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/WLMXXXXXX.htm"));
    file.setAutoRemove(true);
    return file.open() ? file.fileName() : QString();
}

constexpr const char* PollScript =
    "typeof GetGoogleMaps == 'function' ? [GetGoogleMaps(), typeof TakeStatusText == 'function' ? "
    "TakeStatusText() : ''] : ['', '']";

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

MapPane::MapPane(MainWindow& window, const SettingsProfile* profile, const CommandBars& bars, QString pageFolder)
    : QObject(&window), window_(window), session_(window.session()), profile_(profile), bars_(bars), pane_(window.area().mapPane()),
      previousPort_(window.session().mapPage), pageFolder_(std::move(pageFolder)), pagePath_(UniquePagePath()),
      earthPath_(QDir::tempPath() + QStringLiteral("/WLMtmp.kml")) {
    window.session().mapPage = this;
    auto* layout = new QVBoxLayout(pane_);
    // The pane's border stays visible along its left and top edges.
    layout->setContentsMargins(1, 1, 0, 0);
    CommandRegistry& registry = window.registry();
    registry.setRun(CommandId::GoogleMaps, [this](CommandEnv&, int) { show(); });
    registry.setRun(CommandId::GoogleEarth, [this](CommandEnv&, int) { showEarth(); });
    window.pollPage = [this] { poll(); };
    // The keyboard going into the map ends an edit of the table.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (pane_ && now && pane_->isAncestorOf(now) && window_.cellEditor().isOpen()) window_.cellEditor().cancel();
    });
}

MapPane::~MapPane() {
    session_.mapPage = previousPort_;
    delete view_;  // its page goes before the profile it uses
    if (!pagePath_.isEmpty()) QFile::remove(pagePath_);
    if (earthWritten_) QFile::remove(earthPath_);
}

bool MapPane::shown() const { return view_ && pane_ && !pane_->isHidden(); }

bool MapPane::createView() {
    if (view_) return true;
    if (!webProfile_) webProfile_ = MapWebProfile(this);
    view_ = new QWebEngineView(pane_);
    view_->setPage(new QWebEnginePage(webProfile_, view_));
    // The page has its own context menu; Qt's Back/Reload menu must not appear where it has none.
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    pane_->layout()->addWidget(view_);
    connect(view_->page(), &QWebEnginePage::linkHovered, this, &MapPane::showStatusText);
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool) { showStatusText(ToQString(Text(TextId::StatusReady))); });
    return true;
}

void MapPane::fail() {
    window_.area().hideMapPane();
    window_.ui().showMessage(Text(TextId::MapUnavailable), MessageIcon::Information, MessageButtons::Ok,
                             MessageAnswer::Ok);
    session_.statusReset = 1;
}

void MapPane::show() {
    Session& session = session_;
    const ModalCommand modal(session, ToInt(CommandId::GoogleMaps));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window_.statusPanes().setStatusText(Text(TextId::MapShowing));
    if (pageFolder_.isEmpty() || pagePath_.isEmpty() || !createView()) {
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
        settings.folder = ToU16(pageFolder_);
        // The face the table really shows: Qt's generic names ("Sans Serif") mean nothing to the page.
        settings.font = {tableFont.italic(), tableFont.weight(), LogicalFontHeight(tableFont),
                         ToU16(QFontInfo(tableFont).family())};
        settings.red = text.red();
        settings.green = text.green();
        settings.blue = text.blue();
        if (profile_) settings.services = ReadMapServices(*profile_);
        settings.language = session.options.mapLanguage;
        const std::string page = AssembleMapPage(session, settings);
        QFile file(pagePath_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(page.data(), static_cast<qint64>(page.size())) != static_cast<qint64>(page.size())) {
            window_.ui().showMessage(FormatText(TextId::DiskWriteDenied, {ToU16(pagePath_)}), MessageIcon::Information,
                                     MessageButtons::Ok, MessageAnswer::Ok);
            session.statusReset = 1;
        } else {
            file.close();
            host_ = {};
            // Scripts sent to the page being left may never answer, and their answers no longer
            // count: the new page starts with none outstanding.
            ++generation_;
            pending_ = 0;
            polling_ = false;
            view_->load(QUrl::fromLocalFile(pagePath_));
        }
    }
    QApplication::restoreOverrideCursor();
}

void MapPane::showEarth() {
    // The command is enabled only when a program opens KML files (asked of the desktop when the
    // commands' states are first worked out, not at start-up).
    earthWritten_ = true;
    if (WriteEarthFile(session_, ToU16(earthPath_)))
        window_.env().desktop->openLink(FileUrl(ToU16(earthPath_)));
}

void MapPane::runScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (!view_) return;
    ++pending_;
    view_->page()->runJavaScript(script, [this, generation = generation_, done = std::move(done)](const QVariant& value) {
        if (generation != generation_) return;
        --pending_;
        if (done) done(value);
    });
}

void MapPane::sendCommand(int command) {
    if (shown() && host_.pageReady) runScript(QStringLiteral("PutGoogleMaps(%1)").arg(command));
}

void MapPane::refresh() {
    if (shown() && host_.pageReady && !host_.flushRunning)
        runScript(ToQString(MarkerListScript(session_)));
}

void MapPane::syncSelection(int row) {
    if (shown() && host_.pageReady)
        runScript(QStringLiteral("PutGoogleMaps(1,%1)").arg(MarkerNumber(session_.table, row)));
}

void MapPane::shutDown() {
    if (!view_) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus && pane_->isAncestorOf(focus)) window_.setFocus();
    host_ = {};
    view_->setUrl(QUrl(QStringLiteral("about:blank")));
    window_.area().hideMapPane();
    window_.area().layoutChildren(false);
    session_.statusReset = 1;
}

void MapPane::poll() {
    if (!shown() || polling_) return;
    polling_ = true;
    runScript(QLatin1String(PollScript), [this](const QVariant& value) {
        polling_ = false;
        const QVariantList answer = value.toList();
        if (answer.size() != 2) return;
        const QString status = answer[1].toString();
        if (!status.isEmpty()) showStatusText(status);
        handleMessage(ToU16(answer[0].toString()));
    });
}

void MapPane::handleMessage(const std::u16string& text) {
    if (text.empty()) return;
    const bool wasReady = host_.pageReady;
    applyOutcome(HandlePageMessage(session_, host_, text, window_.cellEditor().isOpen()));
    // An edit from the map can be undone at once, as one from a command can.
    window_.updateCommandStates();
    if (!wasReady && host_.syncRequested) {
        // The page has loaded: it shows the selected entry at once.
        host_.syncRequested = false;
        const int row = session_.table.nextSelected();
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
        session_.currentColumn = outcome.editColumn;
        window_.cellEditor().open(outcome.editRow);
    }
}

void MapPane::flush() {
    host_.flushRunning = true;
    runScript(QLatin1String(FlushScript), [this](const QVariant& value) {
        std::vector<std::u16string> changes;
        for (const QVariant& change : value.toList()) changes.push_back(ToU16(change.toString()));
        ApplyFlush(session_, host_, changes);
    });
}

void MapPane::showStatusText(const QString& text) {
    Session& session = session_;
    if (window_.cellEditor().isOpen() || window_.area().splitterHighlighted()) return;
    session.statusReset = 1;
    const std::optional<std::u16string> shown = MapStatusText(ToU16(text), readyCount_);
    if (!shown) return;
    window_.statusPanes().setMessage(ToQString(*shown));
    session.statusReset = 0;
}

}  // namespace wayloom

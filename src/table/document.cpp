// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/document.h"

#include "base/string_table.h"

namespace wayloom {

namespace {
TableViewPort noView;
CheckResultsPort noCheckResults;
MapPagePort noMapPage;
UiPort noUi;
DocumentEvents noEvents;
}  // namespace

Document::Document()
    : ports_{.view = &noView,
             .checkResults = &noCheckResults,
             .mapPage = &noMapPage,
             .ui = &noUi,
             .events = &noEvents} {
    table.addObserver(&tableEvents_);
}

Document::Document(const DocumentPorts& ports) : Document() { attachPorts(ports); }

Document::~Document() { table.removeObserver(&tableEvents_); }

void Document::attachPorts(const DocumentPorts& ports) {
    if (ports.view) ports_.view = ports.view;
    if (ports.checkResults) ports_.checkResults = ports.checkResults;
    if (ports.mapPage) ports_.mapPage = ports.mapPage;
    if (ports.ui) ports_.ui = ports.ui;
    if (ports.events) ports_.events = ports.events;
}

void Document::detachPorts(const DocumentPorts& ports) {
    if (ports.view && ports_.view == ports.view) ports_.view = &noView;
    if (ports.checkResults && ports_.checkResults == ports.checkResults) ports_.checkResults = &noCheckResults;
    if (ports.mapPage && ports_.mapPage == ports.mapPage) ports_.mapPage = &noMapPage;
    if (ports.ui && ports_.ui == ports.ui) ports_.ui = &noUi;
    if (ports.events && ports_.events == ports.events) ports_.events = &noEvents;
}

void Document::baseRowAfterRemoval(int row) {
    if (row == baseRow_)
        baseRow_ = -1;
    else if (row < baseRow_)
        --baseRow_;
}

void Document::takeFile(std::u16string path, std::u16string title, FileKind kind) {
    file_.path = std::move(path);
    file_.title = std::move(title);
    file_.kind = kind;
    file_.unconfirmed = false;
    requestTitle();
}

void Document::takeRecoveredFile(FileIdentity identity) {
    identity.unconfirmed = !identity.path.empty();
    file_ = std::move(identity);
    markUnlikeFile();
    requestTitle();
}

void Document::becomeUntitled() {
    table.clear();
    journal.Reset();
    file_ = FileIdentity{.title = std::u16string(Text(TextId::Untitled))};
    clearBase();
    markSaved();
    requestTitle();
}

void Document::followJournal() { setModified(journal.DiffersFromSavePoint()); }

void Document::markSaved() {
    journal.MarkSaved();
    setModified(false);
}

void Document::markUnlikeFile() {
    journal.ForgetSavePoint();
    setModified(true);
}

void Document::setModified(bool modified) {
    if (modified == modified_) return;
    modified_ = modified;
    ports_.events->modifiedChanged();
}

void Document::requestStatusReset() {
    statusReset_ = true;
    ports_.events->statusResetRequested();
}

}  // namespace wayloom

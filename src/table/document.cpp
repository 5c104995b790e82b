// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/document.h"

namespace wayloom {

namespace {
TableViewPort noView;
CheckResultsPort noCheckResults;
MapPagePort noMapPage;
UiPort noUi;
DocumentEvents noEvents;
}  // namespace

Document::Document()
    : view(&noView), checkResults(&noCheckResults), mapPage(&noMapPage), ui(&noUi), events(&noEvents) {
    table.addObserver(&tableEvents_);
}

Document::~Document() { table.removeObserver(&tableEvents_); }

void Document::setModified(bool modified) {
    if (modified == modified_) return;
    modified_ = modified;
    events->modifiedChanged();
}

void Document::requestStatusReset() {
    statusReset_ = true;
    events->statusResetRequested();
}

}  // namespace wayloom

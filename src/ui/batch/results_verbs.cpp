// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/batch/results_verbs.h"

#include "base/text_codec.h"
#include "ui/batch/batch_script.h"
#include "ui/dialogs/search_dialogs.h"
#include "ui/qt_text.h"
#include "app/session.h"

namespace wayloom {

namespace {

CheckResultsWindow* OpenResults(QtSearchDialogs& dialogs, const Session& session) {
    CheckResultsWindow* results = dialogs.resultsWindow();
    return results && session.checkRun.isOpen() ? results : nullptr;
}

}  // namespace

std::string PressResultsButton(QtSearchDialogs& dialogs, const Session& session, const std::string& text) {
    CheckResultsWindow* results = OpenResults(dialogs, session);
    if (!results) return "the check results window is not open";
    QPushButton* button = results->button(ToQString(FromUtf8(text)));
    if (!button) return "the check results window has no button " + text;
    if (!button->isEnabled()) return "button " + text + " is disabled";
    button->click();
    return {};
}

std::string SelectResults(QtSearchDialogs& dialogs, const Session& session, const std::string& list) {
    CheckResultsWindow* results = OpenResults(dialogs, session);
    if (!results) return "the check results window is not open";
    const int count = static_cast<int>(session.checkRun.items().size());
    std::vector<int> indexes;
    if (list == "all" || list == "none") {
        if (list == "all")
            for (int i = 0; i < count; ++i) indexes.push_back(i);
    } else {
        const std::optional<std::vector<int>> parsed = ParseRowList(list);
        if (!parsed) return "not a list of items: " + list;
        for (const int index : *parsed)
            if (index < 0 || index >= count) return "no item " + std::to_string(index);
        indexes = *parsed;
    }
    results->selectItems(indexes);
    return {};
}

std::string ResultsLines(QtSearchDialogs& dialogs, const Session& session) {
    if (!OpenResults(dialogs, session)) return "results: closed\n";
    std::string lines = "results: " + ToUtf8(session.checkRun.title()) + '\n';
    for (const CheckItem& item : session.checkRun.items()) {
        lines += std::to_string(session.document.table.findRow(item.id));
        for (const std::u16string* text : {&item.name, &item.lng, &item.lat, &item.distanceText})
            lines += '\t' + EscapeLine(ToUtf8(*text));
        lines += item.selected ? "\t*\n" : "\t-\n";
    }
    return lines;
}

}  // namespace wayloom

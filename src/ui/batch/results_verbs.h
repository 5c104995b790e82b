// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch lines of the check results window: pressing its buttons, selecting its items, printing
// it: the results window of `dialogs` while the session's check run has it open. Each returns an
// error text, or an empty one.
#include <string>

namespace wayloom {

class QtSearchDialogs;
struct Session;

// Presses the button whose text, without its "&", is `text` ("Continuar", "Borrar Todo").
std::string PressResultsButton(QtSearchDialogs& dialogs, const Session& session, const std::string& text);
// Selects exactly the listed items ("0,2-3"), as a user's clicks would.
std::string SelectResults(QtSearchDialogs& dialogs, const Session& session, const std::string& list);
// "results: TITLE" and one line per item, or "results: closed".
std::string ResultsLines(QtSearchDialogs& dialogs, const Session& session);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch lines of the check results window: pressing its buttons, selecting its items, printing
// it. Each returns an error text, or an empty one.
#include <string>

namespace wayloom {

class MainWindow;

// Presses the button whose text, without its "&", is `text` ("Continuar", "Borrar Todo").
std::string PressResultsButton(MainWindow& window, const std::string& text);
// Selects exactly the listed items ("0,2-3"), as a user's clicks would.
std::string SelectResults(MainWindow& window, const std::string& list);
// "results: TITLE" and one line per item, or "results: closed".
std::string ResultsLines(MainWindow& window);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch lines that drive the map pane: show the map and wait for its page, wait for the page to
// catch up, print its markers, hand it a message, evaluate a script in it. Each returns an error
// text, or an empty one.
#include <functional>
#include <ostream>
#include <string>

namespace wayloom {

class MapPane;

// Runs showMap ("Google Maps") and waits (at most 30 s) for the page's ready message: "map: ready".
std::string ShowMap(const std::function<void()>& showMap, MapPane& pane, std::ostream& out);
// Until every script sent has answered and a poll has run after them.
std::string WaitForMap(MapPane& pane);
// "marker: K<TAB>TITLE<TAB>LNG<TAB>LAT<TAB>DEST<TAB>STATE" for every entry marker of the page.
std::string PrintMarkers(MapPane& pane, std::ostream& out);
// TEXT as if the page had left it ("\t" stands for a TAB).
std::string HandMessage(MapPane& pane, const std::string& text);
// "map: " and the JSON of the expression's value.
std::string EvaluateInMap(MapPane& pane, const std::string& expression, std::ostream& out);

}  // namespace wayloom

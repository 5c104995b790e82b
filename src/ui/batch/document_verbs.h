// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch lines that print the document: its rows, and its state. Each returns an error text, or
// an empty one.
#include <ostream>
#include <string>

namespace wayloom {

struct Session;

// One line per row: its number, name, Lng, Lat, mark, Orden, the shown Distancia and '*' when
// selected, separated by TABs.
std::string PrintRows(const Session& session, std::ostream& out);
// "modified=M title=TITLE baseRow=B baseRowInserted=I undo=U redo=R rows=N".
std::string PrintState(const Session& session, const std::string& title, std::ostream& out);

}  // namespace wayloom

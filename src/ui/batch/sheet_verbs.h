// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch lines of the trip sheet: its rows as the export writes them, after an optional departure,
// and the export itself.
#include <QWidget>
#include <string>

namespace wayloom {

// "sheet: closed" when no trip sheet is open among the children of `window`; else, with
// `departure` ("YYYY-MM-DD HH:MM", empty: as it is) set first, one "sheet: " line per CSV line;
// `departure` "close" closes the sheet as its "Cerrar" button does. `error` is set for a departure
// that is not one.
std::string SheetLines(const QWidget& window, const std::string& departure, std::string& error);
// "sheet export PATH": the open sheet written to PATH as its "Exportar..." writes it, a PDF when PATH
// ends in ".pdf", else CSV. The error, or empty.
std::string ExportSheet(const QWidget& window, const std::string& path);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries for the Google Earth view: a temporary KML file of numbered placemarks, which the
// system then opens with the program registered for KML files.
#include <string>

#include "table/document.h"

namespace wayloom {

// Writes the rows the view shows to `path` with the export progress text. False, after the
// writer's message naming the file, when it could not be written.
bool WriteEarthFile(Document& document, const std::u16string& path);

}  // namespace wayloom

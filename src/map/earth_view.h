// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries for the Google Earth view: a temporary KML file of numbered placemarks, which the
// system then opens with the program registered for KML files.
#include <string>

#include "table/document.h"

namespace wayloom {

// Writes the rows the view shows to "folder/name" with the export progress text. `folder` is the
// user's private runtime folder: the file is made anew there (never an existing file, never through
// a link, mode 0600) and replaces an earlier one of the name. False, after the message naming the
// file, when it could not be written.
bool WriteEarthFile(Document& document, const std::string& folder, const std::string& name);

}  // namespace wayloom

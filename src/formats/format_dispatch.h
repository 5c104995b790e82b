// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry points of every reader and writer (see file_io.h for how they use their context). The
// table of formats (file_formats.h) chooses among them.
#include <string_view>

#include "formats/file_io.h"

namespace wayloom {

FileResult ReadItn(ReadContext& context, std::string_view data);
FileResult WriteItn(WriteContext& context);

// context.kind csv, asc, poi or txt on entry; its encoding set to the one found.
FileResult ReadCommaText(ReadContext& context, std::string_view data);
FileResult ReadTabText(ReadContext& context, std::string_view data);
FileResult WriteCommaText(WriteContext& context, FileKind kind);
FileResult WriteTabText(WriteContext& context, FileKind kind);

FileResult ReadGpx(ReadContext& context, std::string_view data);
FileResult WriteGpx(WriteContext& context);

FileResult ReadKml(ReadContext& context, std::string_view data);
// numbered: the Google Earth view's placemark names; files are written without numbering.
FileResult WriteKml(WriteContext& context, bool numbered = false);

FileResult ReadGpi(ReadContext& context, std::string_view data);

FileResult ReadFavorites(ReadContext& context, std::string_view data, bool includeHomeAndRecent);

}  // namespace wayloom

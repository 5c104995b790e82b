// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/tomtom_home_link.h"

#include "files/table_entries.h"
#include "online/url_encode.h"

namespace wayloom {

std::u16string TomTomHomeLink(const Document& document, int row) {
    std::u16string name = document.table.text(row, ColumnName);
    // The link's own separators may not appear in the name, and UrlEncode leaves them as they are.
    for (char16_t& c : name)
        if (c == u'%' || c == u'&') c = u' ';
    return u"tomtomhome:geo:lat=" + PlainCoordinate(document, row, ColumnLat) + u"&long=" +
           PlainCoordinate(document, row, ColumnLng) + u"&name=" + UrlEncode(name);
}

}  // namespace wayloom

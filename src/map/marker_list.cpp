// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/marker_list.h"

#include "base/string_table.h"
#include "files/table_entries.h"
#include "map/script_text.h"
#include "model/entry_name.h"

namespace wayloom {

std::u16string MarkerListScript(const Document& document) {
    const WorkTable& table = document.table;
    std::u16string script;
    std::u16string lng, lat;
    int sent = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.isCellEmpty(row, ColumnName) || !table.hasBothCoordinates(row)) continue;
        const std::u16string name = table.text(row, ColumnName);
        script += u"PutGoogleMaps(0," + NumberText(++sent) + u',' +
                  ScriptString(std::u16string_view(name).substr(0, MaxNameLength)) + u",\"" +
                  std::u16string(PlainCoordinate(document, row, ColumnLng, lng)) + u"\",\"" +
                  std::u16string(PlainCoordinate(document, row, ColumnLat, lat)) + u"\"," +
                  ((table.mark(row) & DestinationBit) ? u"1" : u"0") + u");";
    }
    script += u"PutGoogleMaps(0,-" + NumberText(sent + 1) + u");";
    return script;
}

int MarkerNumber(const WorkTable& table, int row) {
    if (!table.isValidRow(row) || !table.hasBothCoordinates(row)) return 0;
    int number = 0;
    for (int r = 0; r <= row; ++r) number += table.hasBothCoordinates(r) ? 1 : 0;
    return number;
}

}  // namespace wayloom

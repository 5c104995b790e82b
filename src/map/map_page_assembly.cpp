// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_page_assembly.h"

#include <algorithm>

#include "base/string_table.h"
#include "base/text_codec.h"
#include "files/table_entries.h"
#include "map/map_page_resources.h"
#include "map/script_text.h"

namespace wayloom {

namespace {

constexpr std::string_view BodyStyle =
    "<style type=\"text/css\">\r\nhtml, body, #Map\r\n{\r\n\tmargin:   0px;\r\n\twidth:    100%;\r\n"
    "\theight:   100%;\r\n\tfont:     12px Arial;\r\n\toverflow: hidden;\r\n}\r\n";

// The option variables, padded so that their equal signs line up.
constexpr std::pair<std::string_view, Option> OptionVariables[] = {
    {"var e_bLngFirst      = ", Option::LngFirst},         {"var e_bDmsFormat     = ", Option::DmsFormat},
    {"var e_bCompassDir    = ", Option::CompassDirection}, {"var e_bMetricUnit    = ", Option::MetricUnit},
    {"var e_bUseCookie     = ", Option::GoogleMapsCookie}, {"var e_bUpdateName    = ", Option::GoogleMapsName},
    {"var e_bFlashRoute    = ", Option::GoogleMapsRoute},
};

std::string Hex2(int value) {
    static constexpr char Digits[] = "0123456789abcdef";
    value = std::clamp(value, 0, 255);
    return {Digits[value >> 4], Digits[value & 15]};
}

std::string FontRule(const MapPageSettings& settings) {
    const MapPageFont& font = settings.font;
    return "#InfoWnd, #IqrDirInfo\r\n{\r\n\tfont:  " + std::string(font.italic ? "italic" : "normal") + " " +
           std::to_string(font.weight) + " " + std::to_string(MapFontPixels(font.height)) + "px " +
           ToUtf8(font.face) + ";\r\n\tcolor: #" + Hex2(settings.red) + Hex2(settings.green) + Hex2(settings.blue) +
           ";\r\n}\r\n";
}

std::string LibraryLine(const std::u16string& folderUrl) {
    const std::string url = ToUtf8(folderUrl);
    std::string line = "<link rel=\"stylesheet\" href=\"" + url + "/leaflet.css\"/>";
    for (const char* script : {"leaflet.js", "topojson-client.min.js", "world.js"})
        line += "<script src=\"" + url + "/" + script + "\" type=\"text/javascript\"></script>";
    return line + "\r\n";
}

std::string ServicesLine(const MapServices& services) {
    std::u16string line = u"var e_jServices = {\"tiles\":[";
    for (std::size_t i = 0; i < services.tiles.size(); ++i) line += (i ? u"," : u"") + ScriptString(services.tiles[i]);
    line += u"],\"nominatim\":" + ScriptString(services.nominatim) + u",\"osrm\":" + ScriptString(services.osrm) +
            u",\"wikipedia\":" + ScriptString(services.wikipedia) + u",\"elevation\":" +
            ScriptString(services.elevation) + u"};\r\n";
    return ToUtf8(line);
}

}  // namespace

std::u16string FileUrl(std::u16string_view path) {
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    std::u16string url = u"file://";
    if (path.empty() || path.front() != u'/') url += u'/';
    for (const char16_t c : path) {
        if (c == u'\\') {
            url += u'/';
        } else if (c == u' ' || c == u'#' || c == u'%' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c < 0x20) {
            url += u'%';
            url += Hex[(c >> 4) & 15];
            url += Hex[c & 15];
        } else {
            url += c;
        }
    }
    return url;
}

int MapFontPixels(int height) { return height > 0 ? height * 96 / 72 : height < 0 ? -height : 13; }

std::u16string MarkerLine(const Document& document, int row) {
    const WorkTable& table = document.table;
    if (!table.hasBothCoordinates(row)) return {};
    const std::u16string lat = PlainCoordinate(document, row, ColumnLat);
    const std::u16string lng = PlainCoordinate(document, row, ColumnLng);
    return u"\tAddMarker('" + EscapeMarkerName(table.text(row, ColumnName)) + u"', " + lat + u", " + lng + u", " +
           ((table.mark(row) & DestinationBit) ? u"true" : u"false") + u", true);\r\n";
}

std::string AssembleMapPage(const Document& document, const MapPageSettings& settings) {
    std::string page(MapPageHead());
    page += LibraryLine(settings.folderUrl);
    page += BodyStyle;
    page += FontRule(settings);
    page += MapPageScript();
    page += "var e_szMarkerImgUrl = \"" + ToUtf8(settings.folderUrl) + "/MarkerImage/\";\r\n";
    for (const auto& [line, option] : OptionVariables)
        page += std::string(line) + (document.options[option] ? "true" : "false") + ";\r\n";
    page += ServicesLine(settings.services);
    page += "function LoadMarker(jYahooTileLayer)\r\n{\r\n";
    const WorkTable& table = document.table;
    std::u16string lines;
    for (int row = 0; row < table.rowCount(); ++row) lines += MarkerLine(document, row);
    ToUtf8(lines, page);
    page += MapPageTail(std::clamp(settings.language, 0, MapLanguageCount - 1));
    return page;
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/route_distances.h"

#include <charconv>
#include <cmath>

#include "base/text_codec.h"
#include "model/coordinate_text.h"
#include "model/distance.h"
#include "online/address_answer.h"
#include "online/json_value.h"

namespace wayloom {

namespace {

std::string Decimals(double value) { return ToUtf8(FormatFiveDecimals(value)); }

// Builds an n-by-n matrix of zeros. The failure field keeps its default, which only matters if the
// matrix is later dropped.
RoadMatrix Sized(int n) {
    RoadMatrix read;
    read.matrix = RouteMatrix{n, std::vector<std::int32_t>(static_cast<std::size_t>(n) * n, 0)};
    return read;
}

}  // namespace

std::vector<RoutePoint> RoutePoints(const Document& document) {
    std::vector<RoutePoint> points;
    const CoordinateDisplay display = document.display();
    for (int row = 0; row < document.table.rowCount(); ++row)
        points.push_back({ReadDisplayedCoordinate(document.table.text(row, ColumnLat), display),
                          ReadDisplayedCoordinate(document.table.text(row, ColumnLng), display)});
    return points;
}

// Only the upper triangle is computed, and each value is written to both (i,j) and (j,i); the
// diagonal stays 0. The stop query is checked once after each outer row, so a stop ends the work
// between rows.
std::optional<RouteMatrix> StraightLineMatrix(const std::vector<RoutePoint>& points, const StopQuery& stop) {
    const int n = static_cast<int>(points.size());
    RouteMatrix matrix{n, std::vector<std::int32_t>(static_cast<std::size_t>(n) * n, 0)};
    std::vector<PointTrig> trig;
    for (const RoutePoint& p : points) trig.push_back(MakePointTrig(p.lng, p.lat));
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const std::int32_t metres = DistanceMetres(trig[static_cast<std::size_t>(i)], trig[static_cast<std::size_t>(j)]);
            matrix.d[static_cast<std::size_t>(i) * n + j] = matrix.d[static_cast<std::size_t>(j) * n + i] = metres;
        }
        if (stop && stop()) return std::nullopt;
    }
    return matrix;
}

std::string RoadMatrixAddress(const OnlineServices& services, const std::vector<RoutePoint>& points) {
    std::string list;
    // Google takes "lat,lng" pairs joined by "|" and sends the same list as both origins and
    // destinations. OSRM below takes "lng,lat" pairs joined by ";".
    if (services.routeProvider == RouteProvider::Google) {
        for (const RoutePoint& p : points) list += (list.empty() ? "" : "|") + Decimals(p.lat) + "," + Decimals(p.lng);
        std::string url =
            JoinAddress(services.google, "maps/api/distancematrix/xml?origins=" + list + "&sensor=false&destinations=" + list);
        if (!services.googleKey.empty()) url += "&key=" + services.googleKey;
        return url;
    }
    for (const RoutePoint& p : points) list += (list.empty() ? "" : ";") + Decimals(p.lng) + "," + Decimals(p.lat);
    return JoinAddress(services.routeOsrm, "table/v1/driving/" + list + "?annotations=distance");
}

RoadMatrix ReadDistanceMatrixXml(std::string_view bytes, int n) {
    const std::u16string body = FromUtf8(bytes);
    const std::size_t status = FindNoCase(body, u"<status>");
    // status + 8 is the position just past "<status>", so the text there must start with "OK<" in
    // any letter case; anything else, or no status at all, gives an empty RoadMatrix carrying
    // RouteNoInformation.
    if (status == std::u16string::npos || FindNoCase(body, u"OK<", status + 8) != status + 8) return {};
    RoadMatrix read = Sized(n);
    std::size_t at = status;
    // Reads n*n elements in document order; element k fills d[k], which is row i = k / n, column j
    // = k % n.
    for (std::size_t k = 0; k < read.matrix->d.size(); ++k) {
        const std::size_t element = FindNoCase(body, u"<element>", at);
        if (element == std::u16string::npos) return {};
        const std::size_t end = FindNoCase(body, u"/element>", element);
        const std::size_t distance = FindNoCase(body, u"distance>", element);
        // An element with no distance tag before its own closing tag means no road between that
        // pair, and this stops the whole read.
        if (distance == std::u16string::npos || (end != std::u16string::npos && end < distance))
            return {std::nullopt, TextId::RouteNoRoad};
        const std::size_t value = FindNoCase(body, u"<value>", distance);
        if (value == std::u16string::npos) return {};
        std::string digits;
        // Takes an optional leading minus and then decimal digits right after "<value>"; if no
        // digits follow, metres stays 0.
        for (std::size_t i = value + 7; i < body.size() && ((body[i] >= u'0' && body[i] <= u'9') || (digits.empty() && body[i] == u'-')); ++i)
            digits += static_cast<char>(body[i]);
        std::int32_t metres = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), metres);
        read.matrix->d[k] = metres;
        // The next element is searched for from this element's closing tag, or from its value when
        // there is no closing tag.
        at = end == std::u16string::npos ? value : end;
    }
    return read;
}

RoadMatrix ReadOsrmTable(std::string_view body, int n) {
    const std::optional<JsonValue> answer = ParseJson(body);
    if (!answer || answer->type != JsonValue::Type::Object) return {};
    const JsonValue* code = answer->find("code");
    if (!code || code->text != "Ok") return {};
    const JsonValue* rows = answer->find("distances");
    if (!rows || rows->type != JsonValue::Type::Array || static_cast<int>(rows->items.size()) != n) return {};
    RoadMatrix read = Sized(n);
    for (int i = 0; i < n; ++i) {
        const JsonValue& row = rows->items[static_cast<std::size_t>(i)];
        if (row.type != JsonValue::Type::Array || static_cast<int>(row.items.size()) != n) return {};
        for (int j = 0; j < n; ++j) {
            const JsonValue& cell = row.items[static_cast<std::size_t>(j)];
            if (cell.type == JsonValue::Type::Null) return {std::nullopt, TextId::RouteNoRoad};  // no route between them
            // The !(>= 0) test also rejects NaN, and the 2e9 cap keeps the value inside int32_t.
            // lround rounds halves away from zero, so 1234.5 becomes 1235.
            if (cell.type != JsonValue::Type::Number || !(cell.number >= 0) || cell.number > 2e9) return {};
            read.matrix->d[static_cast<std::size_t>(i) * n + j] = static_cast<std::int32_t>(std::lround(cell.number));
        }
    }
    return read;
}

}  // namespace wayloom

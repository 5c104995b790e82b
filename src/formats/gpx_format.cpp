// SPDX-License-Identifier: GPL-3.0-or-later
// GPS Exchange (GPX 1.1) files as lists of waypoints: one top-level `wpt` element with a name per
// entry. The file is read as XML (xml_tokens.h); element names are matched without case.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "formats/byte_scan.h"
#include "formats/format_dispatch.h"
#include "formats/gpx_points.h"
#include "formats/markup_text.h"
#include "formats/xml_tokens.h"
#include "base/text_codec.h"

namespace wayloom {

namespace {

using std::string_view;

constexpr string_view GpxHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<gpx version=\"1.1\" creator=\"Wayloom\" xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\r\n";
// The same with Garmin's trip extensions declared, for points that carry their marks.
constexpr string_view GpxTripHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
    "<gpx version=\"1.1\" creator=\"Wayloom\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:trp=\"http://www.garmin.com/xmlschemas/TripExtensions/v1\" "
    "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd "
    "http://www.garmin.com/xmlschemas/TripExtensions/v1 http://www.garmin.com/xmlschemas/TripExtensionsv1.xsd\">\r\n";

// The waypoint being read.
struct GpxWaypoint {
    std::size_t depth = 0;  // the number of open elements inside it; 0 outside a waypoint
    string_view lat;
    string_view lon;
    bool named = false;   // its first <name> was met
    bool inName = false;  // inside that name
    std::string name;     // its text, gathered
    // A name written as one simple element without entities, as nearly every one is: its text as it
    // stands, which is what gathering it gives.
    std::optional<string_view> plainName;
};

// Reads lat and lon (the last of each counts); false when one is missing. Other attributes are data
// the entries do not keep.
bool ReadWaypointAttributes(const XmlToken& token, GpxWaypoint& waypoint, bool& otherAttributes) {
    string_view lat, lon;
    bool hasLat = false, hasLon = false;
    ForEachXmlAttribute(token, [&](string_view name, string_view value) {
        if (SameXmlName(name, "lat")) {
            lat = value;
            hasLat = true;
        } else if (SameXmlName(name, "lon")) {
            lon = value;
            hasLon = true;
        } else {
            otherAttributes = true;
        }
    });
    waypoint.lat = lat;
    waypoint.lon = lon;
    return hasLat && hasLon;
}

bool Named(string_view name, string_view expected) { return SameXmlName(name, expected); }

// A waypoint as nearly every file writes it, `<wpt lat="…" lon="…"><name>…</name></wpt>` (the two
// attributes either way round, blanks between the elements), read in one go: reading it token by
// token costs three times as much. Anything else (other attributes or children, other quotes or
// case, markup inside the name) comes back empty, and the tokens read it.
struct PlainWaypoint {
    string_view lat, lon, name;
};

// The bytes of `expected` at `at`; a template, so that each is compared as the words it fits.
template <std::size_t N>
bool Takes(string_view text, std::size_t& at, const char (&expected)[N]) {
    constexpr std::size_t size = N - 1;
    if (text.size() - at < size || std::memcmp(text.data() + at, expected, size) != 0) return false;
    at += size;
    return true;
}

// `name="value"` at `at` after at least one blank.
bool TakesAttribute(string_view text, std::size_t& at, const char (&nameAndQuote)[6], string_view& value) {
    const std::size_t from = at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    if (at == from || !Takes(text, at, nameAndQuote)) return false;
    const std::size_t close = FindByte(text, at, '"');
    if (close == text.size()) return false;
    value = text.substr(at, close - at);
    at = close + 1;
    return true;
}

std::optional<PlainWaypoint> TakePlainWaypoint(string_view text, std::size_t& at) {
    PlainWaypoint plain;
    std::size_t p = FindByte(text, at, '<');  // the character data before it is passed over
    if (!Takes(text, p, "<wpt")) return std::nullopt;
    const bool latFirst = TakesAttribute(text, p, "lat=\"", plain.lat);
    if (!(latFirst ? TakesAttribute(text, p, "lon=\"", plain.lon)
                   : TakesAttribute(text, p, "lon=\"", plain.lon) && TakesAttribute(text, p, "lat=\"", plain.lat)))
        return std::nullopt;
    if (!Takes(text, p, ">")) return std::nullopt;
    p = FindByte(text, p, '<');
    if (!Takes(text, p, "<name>")) return std::nullopt;
    const std::size_t nameEnd = FindByte(text, p, '<');
    plain.name = text.substr(p, nameEnd - p);
    p = nameEnd;
    if (!Takes(text, p, "</name>")) return std::nullopt;
    p = FindByte(text, p, '<');
    if (!Takes(text, p, "</wpt>")) return std::nullopt;
    at = p;
    return plain;
}

}  // namespace

FileResult ReadGpx(ReadContext& context, std::string_view data) {
    MarkupScan scan(data);
    std::vector<string_view> open;  // the open elements, outermost first
    std::size_t inMetadata = 0;     // open elements from the file's metadata on, whose content is not missed
    bool routeOrTrack = false;
    GpxWaypoint waypoint;
    std::u16string name;
    CoordinateTextRoom lng, lat;
    // An element that the entries do not keep: routes, tracks, a waypoint's other children
    // (elevation, time, symbol, ...).
    const auto unkeptElement = [&](string_view element) {
        context.unkeptData = true;
        if (Named(element, "rtept") || Named(element, "trkpt")) routeOrTrack = true;
    };
    // A child of the waypoint starts: true when it is its first <name>, which gives the entry's name.
    const auto waypointChild = [&](string_view element) {
        if (!waypoint.named && Named(element, "name")) return waypoint.named = true;
        unkeptElement(element);
        return false;
    };
    // The text of a waypoint's name written as one simple element.
    const auto simpleName = [&](string_view text) {
        if (FindByte(text, 0, '&') == text.size()) waypoint.plainName = text;
        else AppendMarkupText(text, waypoint.name);
    };
    // A waypoint has ended: it makes an entry when it has a usable name.
    const auto finishWaypoint = [&] {
        waypoint.depth = 0;
        MarkupName(waypoint.plainName.value_or(waypoint.name), name);
        if (!waypoint.named) {
            context.unkeptData = true;  // a waypoint without a name is left behind
        } else if (AcceptName(context, name)) {
            AppendMarkupEntry(context, name, waypoint.lon, waypoint.lat, lng, lat);
        }
    };
    for (std::size_t at = 0;;) {
        if (waypoint.depth == 0 && inMetadata == 0 && open.size() == 1 && Named(open.front(), "gpx")) {
            if (const std::optional<PlainWaypoint> plain = TakePlainWaypoint(scan.textFrom(at), at)) {
                waypoint.lat = plain->lat;
                waypoint.lon = plain->lon;
                waypoint.named = true;
                waypoint.name.clear();
                waypoint.plainName.reset();
                simpleName(plain->name);
                finishWaypoint();
                context.Advance(data.size(), at);
                if (context.stopped()) return std::nullopt;
                continue;
            }
        }
        // Character data counts only inside a waypoint's name: elsewhere it is passed over here. A
        // waypoint's simple children, `<name>Plaza</name>` or `<ele>12</ele>`, come whole.
        const XmlToken token = scan.next(at, waypoint.depth == 1, !waypoint.inName);
        if (token.simple) {
            if (waypointChild(token.name)) simpleName(token.text);
            continue;
        }
        switch (token.kind) {
        case XmlKind::Done:
            if (scan.zeroInside() || !open.empty()) return context.Failure(TextId::FileContentWrong);
            if (routeOrTrack && context.yieldedNothing()) context.onlyRoutesOrTracks = true;
            return std::nullopt;
        case XmlKind::Error: return context.Failure(TextId::FileContentWrong);
        case XmlKind::Text:
            if (waypoint.inName) AppendMarkupText(token.text, waypoint.name);
            continue;
        case XmlKind::CData:
            if (waypoint.inName) AppendMarkupCData(token.text, waypoint.name);
            continue;
        case XmlKind::End:
            if (open.empty() || !Named(open.back(), token.name)) return context.Failure(TextId::FileContentWrong);
            open.pop_back();
            if (inMetadata > 0) --inMetadata;
            if (waypoint.depth == 0) continue;
            if (--waypoint.depth == 1) waypoint.inName = false;
            if (waypoint.depth > 0) continue;
            finishWaypoint();
            break;
        case XmlKind::Start:
            const bool topLevel = waypoint.depth == 0 && inMetadata == 0 &&
                                  std::all_of(open.begin(), open.end(), [](string_view n) { return Named(n, "gpx"); });
            if (topLevel && Named(token.name, "wpt")) {
                if (!ReadWaypointAttributes(token, waypoint, context.unkeptData))
                    return context.Failure(TextId::FileContentWrong);
                waypoint.named = waypoint.inName = false;
                waypoint.name.clear();
                waypoint.plainName.reset();
                waypoint.depth = 1;
                if (!token.empty) {
                    open.push_back(token.name);
                    continue;
                }
                finishWaypoint();
                break;
            }
            if (waypoint.depth == 1) {
                waypoint.inName = waypointChild(token.name) && !token.empty;
            } else if (topLevel && Named(token.name, "metadata")) {
                inMetadata = token.empty ? 0 : 1;
                if (!token.empty) open.push_back(token.name);
                continue;
            } else if (inMetadata == 0 && !(topLevel && Named(token.name, "gpx"))) {
                unkeptElement(token.name);
            }
            if (token.empty) continue;
            open.push_back(token.name);
            if (inMetadata > 0) ++inMetadata;
            if (waypoint.depth > 0) ++waypoint.depth;
            continue;
        }
        context.Advance(data.size(), at);
        if (context.stopped()) return std::nullopt;
    }
}

FileResult WriteGpxPoints(WriteContext& context, std::string_view element, std::string_view open,
                          std::string_view close, bool tripMarks) {
    EntrySource& source = context.source();
    const CoordinateDisplay display = source.display();
    BufferedOutput output(context.out);
    output.append(tripMarks ? GpxTripHeader : GpxHeader);
    output.append(open);
    const std::uint64_t total = source.total();
    std::u16string lngBuffer, latBuffer;
    EntryView entry;
    // A point is ended once the next one is met: with trip marks the last point is a via point
    // whatever its mark, and which point is the last shows only then.
    bool pointOpen = false;
    bool via = false;  // the open point's mark
    const std::size_t endRoom = element.size() + 60;
    const auto endPoint = [&](char* out, bool last) {
        if (tripMarks)
            out = PutBytes(via || last ? "<extensions><trp:ViaPoint/></extensions>\r\n"
                                       : "<extensions><trp:ShapingPoint/></extensions>\r\n",
                           out);
        out = PutBytes("</", out);
        out = PutBytes(element, out);
        return PutBytes(">\r\n", out);
    };
    for (std::uint64_t done = 0; source.next(entry); ++done) {
        context.progress.Report(total, done);
        const std::u16string_view lng = PlainCoordinate(entry.lng, display, lngBuffer);
        const std::u16string_view lat = PlainCoordinate(entry.lat, display, latBuffer);
        if (lng.empty() || lat.empty()) continue;
        char* out = output.room(endRoom + element.size() + MaxUtf8Bytes * (lat.size() + lng.size()) +
                                EscapedNameBytes * entry.name.size() + 40);
        if (pointOpen) out = endPoint(out, false);
        via = !pointOpen || (entry.mark & DestinationBit);  // the first point is a via point too
        pointOpen = true;
        *out++ = '<';
        out = PutBytes(element, out);
        out = PutBytes(" lat=\"", out);
        out = EncodeUtf8(lat, out);
        out = PutBytes("\" lon=\"", out);
        out = EncodeUtf8(lng, out);
        out = PutBytes("\">\r\n<name>", out);
        out = PutEscapedName(entry.name, out);
        out = PutBytes("</name>\r\n", out);
        output.done(out);
        if (!output.flushIfFull()) return context.Failure(TextId::DiskWriteDenied);
    }
    if (pointOpen) output.done(endPoint(output.room(endRoom), true));
    output.append(close);
    output.append("</gpx>\r\n");
    if (!output.flush()) return context.Failure(TextId::DiskWriteDenied);
    return std::nullopt;
}

FileResult WriteGpx(WriteContext& context) { return WriteGpxPoints(context, "wpt", {}, {}, false); }

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// Google Earth (KML 2.2) files: one Placemark with a name and a Point per entry, at any depth of
// folders and documents. The file is read as XML (xml_tokens.h); element names are matched without
// case and whatever their namespace prefix. Geometries other than a point are passed over.
#include "formats/kml_format.h"

#include <algorithm>
#include <charconv>

#include "formats/format_dispatch.h"
#include "formats/markup_text.h"
#include "formats/xml_tokens.h"
#include "base/text_codec.h"

namespace wayloom {

namespace {

using std::string_view;
constexpr std::size_t npos = string_view::npos;

constexpr string_view KmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
    "<Document>\r\n";
constexpr string_view KmlFooter = "</Document>\r\n</kml>\r\n";

// The placemark being read.
struct KmlPlacemark {
    std::size_t depth = 0;  // the depth of the innermost open element (the placemark is 1); 0 outside one
    bool named = false;     // its own first <name> was met
    bool inName = false;
    std::string name;
    std::size_t pointDepth = 0;  // while its first Point is open: the depth of that Point
    bool pointSeen = false;
    bool inCoordinates = false;
    bool hasCoordinates = false;
    std::string coordinates;

    // A new placemark starts; the texts keep their room.
    void begin() {
        depth = 1;
        named = inName = pointSeen = inCoordinates = hasCoordinates = false;
        pointDepth = 0;
        name.clear();
        coordinates.clear();
    }
};

// Texts reused from placemark to placemark.
struct PlacemarkTexts {
    std::u16string name;
    CoordinateTextRoom lng, lat;
};

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The row of a placemark with a point, unless its name is unusable or a dropped duplicate.
void AppendPlacemark(ReadContext& context, const KmlPlacemark& placemark, PlacemarkTexts& texts) {
    MarkupName(placemark.name, texts.name);
    if (!AcceptName(context, texts.name)) return;
    // The first tuple: longitude before its first comma, latitude after it up to the next comma or
    // blank (blanks after a comma are passed over); altitude and further tuples are ignored.
    string_view coordinates = placemark.coordinates;
    while (!coordinates.empty() && IsCSpace(coordinates.front())) coordinates.remove_prefix(1);
    std::size_t comma = coordinates.find(',');
    string_view latText;
    if (comma != npos) {
        latText = coordinates.substr(comma + 1);
        while (!latText.empty() && IsCSpace(latText.front())) latText.remove_prefix(1);
        latText = latText.substr(
            0, static_cast<std::size_t>(std::find_if(latText.begin(), latText.end(),
                                                     [](char c) { return c == ',' || IsCSpace(c); }) -
                                        latText.begin()));
    }
    // A longitude alone ends at its blank.
    comma = std::min(comma, static_cast<std::size_t>(std::find_if(coordinates.begin(), coordinates.end(), IsCSpace) -
                                                     coordinates.begin()));
    AppendMarkupEntry(context, texts.name, coordinates.substr(0, comma), latText, texts.lng, texts.lat);
}

// The elements the reader tells apart; the others are Other.
enum class KmlElement { Other, Kml, Document, Placemark, Name, Point, Coordinates, Open, LineString };

// What a piece of markup does to the read.
enum class KmlStep { Go, PlacemarkEnded, Wrong };

// What a tag names, found once per start tag: its length picks the one name it may be.
KmlElement Classify(string_view name) {
    const auto is = [name](string_view known, KmlElement element) {
        return SameXmlName(name, known) ? element : KmlElement::Other;
    };
    switch (name.size()) {
    case 3: return is("kml", KmlElement::Kml);
    case 4: return SameXmlName(name, "name") ? KmlElement::Name : is("open", KmlElement::Open);
    case 5: return is("Point", KmlElement::Point);
    case 8: return is("Document", KmlElement::Document);
    case 9: return is("Placemark", KmlElement::Placemark);
    case 10: return is("LineString", KmlElement::LineString);
    case 11: return is("coordinates", KmlElement::Coordinates);
    default: return KmlElement::Other;
    }
}

FileResult WritePlacemarks(WriteContext& context, bool numbered, int& count) {
    EntrySource& source = context.source();
    const CoordinateDisplay display = source.display();
    BufferedOutput output(context.out);
    output.append(KmlHeader);
    std::uint64_t expected = source.total();
    count = 0;
    std::u16string lngBuffer, latBuffer;
    EntryView entry;
    while (source.next(entry)) {
        const std::u16string_view lng = PlainCoordinate(entry.lng, display, lngBuffer);
        const std::u16string_view lat = PlainCoordinate(entry.lat, display, latBuffer);
        if (lng.empty() || lat.empty()) {
            if (expected > 0) --expected;
            continue;
        }
        ++count;
        char* out = output.room(MaxUtf8Bytes * (lat.size() + lng.size()) + EscapedNameBytes * entry.name.size() + 100);
        out = PutBytes("<Placemark><name>", out);
        if (numbered) {
            out = PutBytes("#", out);
            out = std::to_chars(out, out + 12, count).ptr;
            if (!(entry.mark & DestinationBit)) *out++ = '\'';
            *out++ = ' ';
        }
        out = PutEscapedName(entry.name, out);
        out = PutBytes("</name><Point><coordinates>", out);
        out = EncodeUtf8(lng, out);
        *out++ = ',';
        out = EncodeUtf8(lat, out);
        out = PutBytes("</coordinates></Point></Placemark>\r\n", out);
        output.done(out);
        context.progress.Report(expected, static_cast<std::size_t>(count));
        if (!output.flushIfFull()) return context.Failure(TextId::DiskWriteDenied);
    }
    output.append(KmlFooter);
    if (!output.flush()) return context.Failure(TextId::DiskWriteDenied);
    return std::nullopt;
}

}  // namespace

FileResult ReadKml(ReadContext& context, std::string_view data) {
    MarkupScan scan(data);
    std::vector<string_view> open;  // the open elements, outermost first
    bool lineString = false;
    KmlPlacemark placemark;
    PlacemarkTexts texts;
    // Character data, or a CDATA section's contents: they count inside a placemark's own name and its
    // point's coordinates.
    const auto characters = [&](string_view piece, bool cdata) {
        if (placemark.inName) {
            if (cdata) AppendMarkupCData(piece, placemark.name);
            else AppendMarkupText(piece, placemark.name);
        } else if (placemark.inCoordinates) {
            placemark.coordinates.append(piece.substr(0, 256));
        }
    };
    const auto startElement = [&](string_view name, bool empty) {
        const KmlElement element = Classify(name);
        // Other geometries, descriptions, styles, folders and the like are not kept.
        if (element == KmlElement::Other || element == KmlElement::LineString) context.unkeptData = true;
        if (element == KmlElement::LineString) lineString = true;
        // The depth the element takes inside the placemark (the placemark itself is 1).
        const std::size_t depth = placemark.depth + 1;
        if (placemark.depth == 0) {
            if (element != KmlElement::Placemark) {
                if (!empty) open.push_back(name);
                return KmlStep::Go;
            }
            placemark.begin();
            if (empty) return KmlStep::PlacemarkEnded;
        } else if (depth == 2 && !placemark.named && element == KmlElement::Name) {
            placemark.named = true;
            placemark.inName = !empty;
        } else if (!placemark.pointSeen && element == KmlElement::Point) {
            placemark.pointSeen = true;
            placemark.pointDepth = empty ? 0 : depth;
        } else if (placemark.pointDepth > 0 && !placemark.hasCoordinates && element == KmlElement::Coordinates) {
            placemark.hasCoordinates = true;
            placemark.inCoordinates = !empty;
        }
        if (empty) return KmlStep::Go;
        open.push_back(name);
        placemark.depth = depth;
        return KmlStep::Go;
    };
    const auto endElement = [&](string_view name) {
        if (open.empty() || !SameXmlName(open.back(), name)) return KmlStep::Wrong;
        open.pop_back();
        if (placemark.depth == 0) return KmlStep::Go;
        --placemark.depth;
        if (placemark.depth < 2) placemark.inName = false;
        if (placemark.depth <= placemark.pointDepth) placemark.inCoordinates = false;
        if (placemark.depth < placemark.pointDepth) {
            // A point without coordinates is no point the file can mean.
            if (!placemark.hasCoordinates) return KmlStep::Wrong;
            placemark.pointDepth = 0;
        }
        return placemark.depth > 0 ? KmlStep::Go : KmlStep::PlacemarkEnded;
    };
    for (std::size_t at = 0;;) {
        // Character data that counts for nothing is passed over here, and simple elements
        // (`<name>A</name>`, `<coordinates>1,2</coordinates>`) come whole.
        const XmlToken token = scan.next(at, true, !placemark.inName && !placemark.inCoordinates);
        KmlStep step = KmlStep::Go;
        switch (token.kind) {
        case XmlKind::Done:
            if (scan.zeroInside() || !open.empty()) return context.Failure(TextId::FileContentWrong);
            if (lineString && context.yieldedNothing()) context.onlyRoutesOrTracks = true;
            return std::nullopt;
        case XmlKind::Error: return context.Failure(TextId::FileContentWrong);
        case XmlKind::Text:
        case XmlKind::CData: characters(token.text, token.kind == XmlKind::CData); continue;
        case XmlKind::Start:
            step = startElement(token.name, token.empty);
            if (!token.simple) break;
            characters(token.text, false);  // a simple element: its text and end at once
            step = endElement(token.name);
            break;
        case XmlKind::End: step = endElement(token.name); break;
        }
        if (step == KmlStep::Wrong) return context.Failure(TextId::FileContentWrong);
        if (step == KmlStep::Go) continue;
        // A placemark has ended: it makes an entry when it has a point and a usable name.
        placemark.depth = 0;
        if (placemark.named && placemark.hasCoordinates) AppendPlacemark(context, placemark, texts);
        else context.unkeptData = true;  // a placemark the entries cannot keep
        context.Advance(data.size(), at);
        if (context.stopped()) return std::nullopt;
    }
}

FileResult WriteKml(WriteContext& context, bool numbered) {
    int count = 0;
    return WritePlacemarks(context, numbered, count);
}

FileResult WriteNumberedKml(WriteContext& context, int& count) { return WritePlacemarks(context, true, count); }

}  // namespace wayloom

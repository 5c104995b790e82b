// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/gps_paths.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "formats/markup_text.h"
#include "formats/xml_tokens.h"
#include "model/entry_name.h"

namespace wayloom {

namespace {

using std::string_view;
constexpr std::size_t None = static_cast<std::size_t>(-1);

bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

string_view Trimmed(string_view text) {
    while (!text.empty() && IsCSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsCSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Degrees written as a decimal number filling the text (blanks around it allowed), within
// [-limit, limit]; nothing for anything else. A path point is a position the user drove through:
// half a number ("12abc") is no position.
std::optional<double> ReadDegrees(string_view text, double limit) {
    text = Trimmed(text);
    // from_chars takes no '+' of its own; one sign at most.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

std::u16string CleanName(const std::string& gathered) {
    std::u16string name;
    MarkupName(gathered, name);
    CleanEntryName(name);
    return name;
}

// What the two readers share: the paths, the open elements, the text being gathered.
class PathReader {
public:
    explicit PathReader(GpsPaths& paths) : paths_(paths) {}

    // Runs over the text, calling start(level, token) and end(level) for every element (an empty
    // element gets both); level is its index among the open elements.
    template <typename Start, typename End>
    std::optional<TextId> run(string_view data, Start start, End end) {
        MarkupScan scan(data);
        for (std::size_t at = 0;;) {
            const XmlToken token = scan.next(at, false);
            if (token.kind == XmlKind::Start) bind(open.size(), token);
            switch (token.kind) {
            case XmlKind::Done:
                if (scan.zeroInside() || !open.empty()) return TextId::FileContentWrong;
                return std::nullopt;
            case XmlKind::Error: return TextId::FileContentWrong;
            case XmlKind::Text:
            case XmlKind::CData:
                if (gathering_ && gatheringName_) {
                    if (token.kind == XmlKind::Text) AppendMarkupText(token.text, *gathering_);
                    else AppendMarkupCData(token.text, *gathering_);
                } else if (gathering_) {
                    gathering_->append(token.text);
                }
                continue;
            case XmlKind::Start:
                start(open.size(), token);
                if (token.empty) {
                    finish(open.size(), end);
                } else {
                    open.push_back(token.name);
                }
                continue;
            case XmlKind::End:
                if (open.empty() || !SameXmlName(open.back(), token.name)) return TextId::FileContentWrong;
                open.pop_back();
                finish(open.size(), end);
                continue;
            }
        }
    }

    // Gathers the text of the element starting at `level` into `text` (cleared): a name (entities
    // decoded, as long as a name can be) or coordinates (as written).
    void gather(std::size_t level, std::string& text, bool name) {
        text.clear();
        gathering_ = &text;
        gatheringName_ = name;
        gatherLevel_ = level;
    }

    // A new path of `kind`, numbered among its kind.
    GpsPath& newPath(PathKind kind) {
        GpsPath& path = paths_.paths.emplace_back();
        path.kind = kind;
        path.number = ++counts_[kind == PathKind::Route ? 0 : 1];
        return path;
    }

    // A point of `path`; a segment's first point after points of earlier segments marks a break.
    void addPoint(GpsPath& path, std::optional<double> lat, std::optional<double> lon, std::u16string name = {},
                  PointRole role = PointRole::Unmarked) {
        if (!lat || !lon) {
            ++paths_.pointsPassedOver;
            return;
        }
        if (segmentFresh && !path.points.empty()) path.segmentStarts.push_back(path.points.size());
        segmentFresh = false;
        path.points.push_back({*lat, *lon, std::move(name), role});
    }

    // The namespace `prefix` stands for at the element being started or ended: what the nearest
    // xmlns (no prefix) or xmlns:prefix attribute among the open elements says; empty when none.
    string_view namespaceOf(string_view prefix) const {
        for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding)
            if (binding->prefix == prefix) return binding->uri;
        return {};
    }

    GpsPaths& paths() { return paths_; }

    std::vector<string_view> open;  // the open elements, outermost first
    bool segmentFresh = false;      // a segment began and has no point yet

private:
    struct Binding {
        std::size_t level;  // of the element that declares it
        string_view prefix;
        string_view uri;
    };

    // The namespaces the element at `level` declares, in force inside it.
    void bind(std::size_t level, const XmlToken& token) {
        ForEachXmlAttribute(token, [&](string_view name, string_view value) {
            if (name == "xmlns") bindings_.push_back({level, {}, value});
            else if (name.starts_with("xmlns:")) bindings_.push_back({level, name.substr(6), value});
        });
    }

    template <typename End>
    void finish(std::size_t level, End end) {
        if (gathering_ && level == gatherLevel_) gathering_ = nullptr;
        end(level);
        while (!bindings_.empty() && bindings_.back().level >= level) bindings_.pop_back();
    }

    GpsPaths& paths_;
    int counts_[2] = {0, 0};
    std::string* gathering_ = nullptr;
    bool gatheringName_ = false;
    std::size_t gatherLevel_ = None;
    std::vector<Binding> bindings_;
};

std::optional<double> Latitude(string_view text) { return ReadDegrees(text, 90); }
std::optional<double> Longitude(string_view text) { return ReadDegrees(text, 180); }

// The point's lat and lon attributes (the last of each counts), when present.
void ReadPointAttributes(const XmlToken& token, std::optional<string_view>& lat, std::optional<string_view>& lon) {
    lat.reset();
    lon.reset();
    ForEachXmlAttribute(token, [&](string_view name, string_view value) {
        if (SameXmlName(name, "lat")) lat = value;
        else if (SameXmlName(name, "lon")) lon = value;
    });
}

std::optional<double> Latitude(const std::optional<string_view>& text) {
    return text ? Latitude(*text) : std::nullopt;
}
std::optional<double> Longitude(const std::optional<string_view>& text) {
    return text ? Longitude(*text) : std::nullopt;
}

std::optional<TextId> ReadGpxPaths(string_view data, GpsPaths& paths) {
    PathReader reader(paths);
    std::size_t pathLevel = None, segmentLevel = None, pointLevel = None;
    // Inside a route point: its extensions, and their RoutePointExtension.
    std::size_t extensionsLevel = None, roadLevel = None;
    bool pathNamed = false, pointNamed = false;
    std::string pathName, pointName;
    std::optional<string_view> lat, lon;
    PointRole role = PointRole::Unmarked;
    std::vector<PathPoint> line;  // the open route's points and road points
    bool road = false;            // the open route has road points
    // An element inside a route point: its extensions, a trip extension's mark, the road's points.
    const auto routeExtension = [&](std::size_t level, const XmlToken& token) {
        const auto is = [&](string_view uri, string_view name) {
            return SameXmlName(token.name, name) && reader.namespaceOf(XmlPrefix(token)) == uri;
        };
        if (level == pointLevel + 1 && SameXmlName(token.name, "extensions")) {
            extensionsLevel = level;
        } else if (level == extensionsLevel + 1 && role == PointRole::Unmarked &&
                   (is(TripExtensionsNamespace, "ViaPoint") || is(TripExtensionsNamespace, "ShapingPoint"))) {
            role = SameXmlName(token.name, "ViaPoint") ? PointRole::Via : PointRole::Shaping;
        } else if (level == extensionsLevel + 1 && is(GpxExtensionsNamespace, "RoutePointExtension")) {
            roadLevel = level;
        } else if (level == roadLevel + 1 && is(GpxExtensionsNamespace, "rpt")) {
            std::optional<string_view> roadLat, roadLon;
            ReadPointAttributes(token, roadLat, roadLon);
            const std::optional<double> latitude = Latitude(roadLat), longitude = Longitude(roadLon);
            if (latitude && longitude) {
                road = true;
                line.push_back({*latitude, *longitude});
            }
        }
    };
    const auto start = [&](std::size_t level, const XmlToken& token) {
        const auto is = [&](string_view name) { return SameXmlName(token.name, name); };
        if (pathLevel == None) {
            const bool topLevel = std::all_of(reader.open.begin(), reader.open.end(),
                                              [](string_view n) { return SameXmlName(n, "gpx"); });
            if (!topLevel || !(is("rte") || is("trk"))) return;
            reader.newPath(is("rte") ? PathKind::Route : PathKind::Track);
            pathLevel = level;
            pathNamed = road = false;
            pathName.clear();
            line.clear();
            return;
        }
        GpsPath& path = paths.paths.back();
        if (pointLevel != None) {
            if (level == pointLevel + 1 && !pointNamed && is("name")) {
                pointNamed = true;
                reader.gather(level, pointName, true);
            } else if (path.kind == PathKind::Route) {
                routeExtension(level, token);
            }
            return;
        }
        const bool route = path.kind == PathKind::Route;
        if (level == pathLevel + 1 && !pathNamed && is("name")) {
            pathNamed = true;
            reader.gather(level, pathName, true);
        } else if (!route && level == pathLevel + 1 && is("trkseg")) {
            segmentLevel = level;
            reader.segmentFresh = true;
        } else if (route ? level == pathLevel + 1 && is("rtept")
                         : segmentLevel != None && level == segmentLevel + 1 && is("trkpt")) {
            pointLevel = level;
            pointNamed = false;
            pointName.clear();
            role = PointRole::Unmarked;
            ReadPointAttributes(token, lat, lon);
            // The point comes before the road that leaves it.
            const std::optional<double> latitude = Latitude(lat), longitude = Longitude(lon);
            if (route && latitude && longitude) line.push_back({*latitude, *longitude});
        }
    };
    const auto end = [&](std::size_t level) {
        if (level == extensionsLevel) extensionsLevel = None;
        if (level == roadLevel) roadLevel = None;
        if (level == pointLevel) {
            pointLevel = None;
            reader.addPoint(paths.paths.back(), Latitude(lat), Longitude(lon), CleanName(pointName), role);
        } else if (level == segmentLevel) {
            segmentLevel = None;
        } else if (level == pathLevel) {
            pathLevel = None;
            GpsPath& path = paths.paths.back();
            path.name = CleanName(pathName);
            if (road) path.line = std::move(line);
        }
    };
    return reader.run(data, start, end);
}

// "lon,lat[,alt]" tuples separated by blanks; blanks beside a comma are let pass.
void AddLineCoordinates(PathReader& reader, GpsPath& path, string_view text) {
    std::size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && IsCSpace(text[at])) ++at;
    };
    for (skipBlanks(); at < text.size(); skipBlanks()) {
        string_view fields[2];
        int count = 0;
        for (;;) {
            const std::size_t first = at;
            while (at < text.size() && text[at] != ',' && !IsCSpace(text[at])) ++at;
            if (count < 2) fields[count] = text.substr(first, at - first);
            ++count;
            std::size_t look = at;
            while (look < text.size() && IsCSpace(text[look])) ++look;
            if (look >= text.size() || text[look] != ',') break;
            at = look + 1;
            skipBlanks();
        }
        reader.addPoint(path, count >= 2 ? Latitude(fields[1]) : std::nullopt, Longitude(fields[0]));
    }
}

// A gx:coord: "lon lat alt".
void AddTrackCoordinate(PathReader& reader, GpsPath& path, string_view text) {
    text = Trimmed(text);
    const std::size_t blank = std::find_if(text.begin(), text.end(), IsCSpace) - text.begin();
    string_view rest = Trimmed(text.substr(blank));
    rest = rest.substr(0, static_cast<std::size_t>(std::find_if(rest.begin(), rest.end(), IsCSpace) - rest.begin()));
    reader.addPoint(path, Latitude(rest), Longitude(text.substr(0, blank)));
}

std::optional<TextId> ReadKmlPaths(string_view data, GpsPaths& paths) {
    PathReader reader(paths);
    std::size_t placemarkLevel = None, lineLevel = None, multiTrackLevel = None, trackLevel = None;
    std::size_t firstPath = 0;  // the first path of the open placemark
    std::size_t path = 0;       // the path the open geometry adds to
    bool placemarkNamed = false;
    bool inCoordinates = false;  // inside the open geometry's coordinates or coord
    std::string placemarkName, coordinates;
    const auto start = [&](std::size_t level, const XmlToken& token) {
        const auto is = [&](string_view name) { return SameXmlName(token.name, name); };
        if (placemarkLevel == None) {
            if (!is("Placemark")) return;
            placemarkLevel = level;
            placemarkNamed = false;
            placemarkName.clear();
            firstPath = paths.paths.size();
        } else if (level == placemarkLevel + 1 && !placemarkNamed && is("name")) {
            placemarkNamed = true;
            reader.gather(level, placemarkName, true);
        } else if (lineLevel == None && trackLevel == None && is("LineString")) {
            lineLevel = level;
            reader.newPath(PathKind::Track);
            path = paths.paths.size() - 1;
        } else if (lineLevel != None && level == lineLevel + 1 && is("coordinates")) {
            inCoordinates = true;
            reader.gather(level, coordinates, false);
        } else if (lineLevel == None && trackLevel == None && multiTrackLevel == None && is("MultiTrack")) {
            multiTrackLevel = level;
            reader.newPath(PathKind::Track);
            path = paths.paths.size() - 1;
        } else if (lineLevel == None && trackLevel == None && is("Track")) {
            trackLevel = level;
            if (multiTrackLevel == None) {
                reader.newPath(PathKind::Track);
                path = paths.paths.size() - 1;
            }
            reader.segmentFresh = true;
        } else if (trackLevel != None && level == trackLevel + 1 && is("coord")) {
            inCoordinates = true;
            reader.gather(level, coordinates, false);
        }
    };
    const auto end = [&](std::size_t level) {
        if (level == placemarkLevel) {
            placemarkLevel = None;
            const std::u16string name = CleanName(placemarkName);
            for (std::size_t i = firstPath; i < paths.paths.size(); ++i) paths.paths[i].name = name;
        } else if (level == lineLevel) {
            lineLevel = None;
        } else if (level == trackLevel) {
            trackLevel = None;
        } else if (level == multiTrackLevel) {
            multiTrackLevel = None;
        } else if (inCoordinates && (level == lineLevel + 1 || level == trackLevel + 1)) {
            inCoordinates = false;
            if (lineLevel != None) AddLineCoordinates(reader, paths.paths[path], coordinates);
            else AddTrackCoordinate(reader, paths.paths[path], coordinates);
        }
    };
    return reader.run(data, start, end);
}

}  // namespace

std::optional<TextId> ReadGpsPaths(std::string_view data, PathMarkup markup, GpsPaths& paths) {
    return markup == PathMarkup::Gpx ? ReadGpxPaths(data, paths) : ReadKmlPaths(data, paths);
}

}  // namespace wayloom

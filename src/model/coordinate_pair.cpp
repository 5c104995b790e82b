// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/coordinate_pair.h"

#include "model/entry_name.h"

namespace wayloom {

namespace {

constexpr std::u16string_view LatitudeLetters = u"NS";
constexpr std::u16string_view LongitudeLetters = u"EW";
constexpr std::size_t None = std::u16string_view::npos;

struct Split {
    std::u16string_view first;
    std::u16string_view second;
    bool firstIsLat = true;
};

// The two parts by their hemisphere letters: one of N/S and one of E/W, written after their numbers
// ("…N …W") or before them ("N … W …").
std::optional<Split> SplitAtLetters(std::u16string_view text) {
    const std::size_t lat = text.find_first_of(LatitudeLetters);
    const std::size_t lng = text.find_first_of(LongitudeLetters);
    if (lat == None || lng == None) return std::nullopt;
    if (text.find_first_of(LatitudeLetters, lat + 1) != None || text.find_first_of(LongitudeLetters, lng + 1) != None)
        return std::nullopt;
    const std::size_t cut = LetteredPairCut(text);
    return Split{text.substr(0, cut), text.substr(cut), lat < lng};
}

// Without letters: latitude first, split at ';' or at a ',' that separates rather than marks decimals.
std::optional<Split> SplitAtSeparator(std::u16string_view text) {
    if (const std::size_t semicolon = text.find(u';'); semicolon != None)
        return Split{text.substr(0, semicolon), text.substr(semicolon + 1)};
    const std::size_t comma = text.find(u',');
    if (comma == None || text.find(u',', comma + 1) != None) return std::nullopt;
    const bool blankAfter = comma + 1 < text.size() && text[comma + 1] == u' ';
    const bool pointsOrMarks = text.find_first_of(u".°'\"") != None;
    if (!blankAfter && !pointsOrMarks) return std::nullopt;  // "40,5": a decimal comma
    return Split{text.substr(0, comma), text.substr(comma + 1)};
}

// A part without the blanks and separators around it.
std::u16string_view Bare(std::u16string_view part) {
    constexpr std::u16string_view around = u" ,;";
    const std::size_t first = part.find_first_not_of(around);
    if (first == None) return {};
    return part.substr(first, part.find_last_not_of(around) - first + 1);
}

}  // namespace

std::size_t LetteredPairCut(std::u16string_view text) {
    constexpr std::u16string_view letters = u"NSEW";
    const std::size_t first = text.find_first_of(letters);
    if (first != 0) return first == None ? None : first + 1;
    return text.find_first_of(letters, 1);
}

std::optional<CoordinatePairText> ReadCoordinatePairText(std::u16string_view source, const CoordinateDisplay& display) {
    std::u16string text(source);
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (TrimText(text) == 0) return std::nullopt;
    const bool lettered = text.find_first_of(u"NSEW") != None;
    const std::optional<Split> split = lettered ? SplitAtLetters(text) : SplitAtSeparator(text);
    if (!split) return std::nullopt;
    const std::u16string_view latText = Bare(split->firstIsLat ? split->first : split->second);
    const std::u16string_view lngText = Bare(split->firstIsLat ? split->second : split->first);
    CoordinatePairText pair;
    if (!ParseCoordinate(latText, CoordinateKind::Lat, display, pair.lat)) return std::nullopt;
    if (!ParseCoordinate(lngText, CoordinateKind::Lng, display, pair.lng)) return std::nullopt;
    return pair;
}

}  // namespace wayloom

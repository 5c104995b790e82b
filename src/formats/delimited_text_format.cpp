// SPDX-License-Identifier: GPL-3.0-or-later
// The delimited text formats: comma-separated csv, asc and poi ("LNG,LAT,NAME,MARK"), and
// tab-separated txt ("NAME\tLNG\tLAT\tMARK"), each in ANSI, UTF-16 LE or UTF-8.
#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/text_codec.h"
#include "formats/byte_scan.h"
#include "formats/format_dispatch.h"
#include "model/coordinate_cell_text.h"
#include "model/entry_name.h"

namespace wayloom {

namespace {

// Lines longer than this keep only their first characters (field separators count as one each).
constexpr std::size_t MaxLineLength = 303;
// How much of a line is decoded: undoing quotes takes at most two characters of the file for one of
// the line (a pair of quotes gives one quote, a lone quote none but the character after it one), so
// this many give the kept ones, however long the line in the file.
constexpr std::size_t DecodedLineLength = 2 * MaxLineLength + 1;

// The file's text decoded one line at a time, so that a large file is never held decoded whole.
// Every CR and every LF ends a line. Line ends are ASCII, never part of a longer UTF-8 sequence, so
// decoding line by line gives the characters decoding the whole text would.
class TextLines {
public:
    // `data` is the file; the read guard's line end follows it and ends the last line.
    explicit TextLines(std::string_view data) {
        if (data.substr(0, 2) == "\xFF\xFE") {
            // UTF-16 units from after the mark, the guard's unit included; an odd last byte is
            // ignored, so in a file of odd length the guard is cut and the last line has no end.
            encoding_ = TextEncoding::Unicode;
            bytes_ = std::string_view(data.data() + 2, data.size() / 2 * 2);
        } else if (data.substr(0, 3) == "\xEF\xBB\xBF") {
            encoding_ = TextEncoding::Utf8;
            bytes_ = std::string_view(data.data() + 3, data.size() - 2);
        } else {
            encoding_ = TextEncoding::Ansi;
            bytes_ = std::string_view(data.data(), data.size() + 1);
        }
    }

    TextEncoding encoding() const { return encoding_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return position_; }

    // The next line's bytes without its line end, only as many as give its first DecodedLineLength
    // characters (a few more may come); false after the last line.
    bool nextBytes(std::string_view& bytes) {
        if (position_ >= bytes_.size()) return false;
        const std::size_t unit = encoding_ == TextEncoding::Unicode ? 2 : 1;
        std::size_t end = position_;
        if (unit == 1)
            end = FindEitherByte(bytes_, end, '\r', '\n');
        else
            while (end < bytes_.size() && !IsLineEnd(bytes_, end, unit)) end += unit;
        // A character takes one byte in ANSI, two in UTF-16, at most three in UTF-8 (four bytes give
        // two UTF-16 units). A character cut at the end lies beyond those kept.
        const std::size_t bytesPerCharacter = encoding_ == TextEncoding::Ansi ? 1 : unit == 2 ? 2 : 3;
        bytes = bytes_.substr(position_, std::min(end - position_, DecodedLineLength * bytesPerCharacter));
        position_ = std::min(end + unit, bytes_.size());
        return true;
    }
    // A line's bytes decoded into `line`.
    void decode(std::string_view bytes, std::u16string& line) const {
        line.clear();
        switch (encoding_) {
        case TextEncoding::Ansi: DecodeAnsi(bytes, line); break;
        case TextEncoding::Unicode: DecodeUtf16Le(bytes, line); break;
        case TextEncoding::Utf8: FromUtf8(bytes, line); break;
        }
    }
    // The next line without its line end, decoded; false after the last line.
    bool next(std::u16string& line) {
        std::string_view bytes;
        if (!nextBytes(bytes)) return false;
        decode(bytes, line);
        return true;
    }

private:
    static bool IsLineEnd(std::string_view bytes, std::size_t at, std::size_t unit) {
        return (bytes[at] == '\r' || bytes[at] == '\n') && (unit == 1 || bytes[at + 1] == '\0');
    }

    TextEncoding encoding_ = TextEncoding::Ansi;
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// One line as the splitter leaves it: its characters, where each field separator stands.
struct SplitLine {
    std::u16string text;
    std::vector<std::size_t> separators;

    void clear() {
        text.clear();
        separators.clear();
    }
    void endField() {
        separators.push_back(text.size());
        text += u',';  // a place holder: separators count as one character of the line
    }
    // The fields of the line cut to its first MaxLineLength characters.
    void fields(std::vector<std::u16string_view>& result) const {
        const std::u16string_view kept = std::u16string_view(text).substr(0, MaxLineLength);
        result.clear();
        std::size_t start = 0;
        for (std::size_t separator : separators) {
            if (separator >= kept.size()) break;
            result.push_back(kept.substr(start, separator - start));
            start = separator + 1;
        }
        result.push_back(kept.substr(std::min(start, kept.size())));
    }
    // Empty, or a comment: its first character that is not a blank is ';'.
    bool skipped() const {
        const std::size_t first = text.find_first_not_of(u' ');
        if (first == std::u16string::npos) return text.empty();
        bool isSeparator = false;
        for (std::size_t separator : separators) isSeparator = isSeparator || separator == first;
        return !isSeparator && text[first] == u';';
    }
    bool startsWithSeparator() const { return !separators.empty() && separators.front() == 0; }
};

// A mark field's leading integer; outside 0..3 gives 2. The field's characters are UTF-16 units or
// ASCII bytes.
template <typename Char>
ItnMark ReadMarkField(std::basic_string_view<Char> field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > 3) return MarkDestination;
    }
    if (negative && value != 0) return MarkDestination;
    return static_cast<ItnMark>(value);
}

// The mark field's leading integer; outside 0..3, or no field, gives 2.
ItnMark ReadMark(const std::vector<std::u16string_view>& fields) {
    return fields.size() < 4 ? MarkDestination : ReadMarkField(fields[3]);
}

// An empty mark column, or one that holds a mark digit as the writers write it (blanks around it).
template <typename Char>
bool IsMarkText(std::basic_string_view<Char> field) {
    const std::size_t first = field.find_first_not_of(Char(' '));
    if (first == std::basic_string_view<Char>::npos) return true;
    const std::size_t last = field.find_last_not_of(Char(' '));
    return first == last && field[first] >= '0' && field[first] <= '3';
}

bool IsAscii(std::string_view bytes) {
    unsigned char bits = 0;  // no early end: the loop goes a block at a time
    for (const char c : bytes) bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
}

// Where the first commas of a line stand (up to `Most`), with one look at each byte: `count` of them
// (Most + 1 when there are more), and whether the line holds a quote.
struct CommaPlaces {
    static constexpr std::size_t Most = 3;
    std::size_t at[Most + 1] = {};
    std::size_t count = 0;
    bool quote = false;
};

CommaPlaces FindCommas(std::string_view line) {
    CommaPlaces places;
    const auto found = [&places](std::size_t at) {
        places.at[places.count++] = at;
        return places.count > CommaPlaces::Most;
    };
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(','), quote = _mm_set1_epi8('"');
    for (; at + 16 <= line.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(block, quote)) != 0) {
            places.quote = true;
            return places;
        }
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, comma))); mask != 0;
             mask &= mask - 1)
            if (found(at + static_cast<std::size_t>(__builtin_ctz(mask)))) return places;
    }
#endif
    for (; at < line.size(); ++at) {
        if (line[at] == '"') {
            places.quote = true;
            return places;
        }
        if (line[at] == ',' && found(at)) return places;
    }
    return places;
}

// Reads a file's lines into rows; the buffers are reused from line to line.
class LineReader {
public:
    // Field positions of longitude, latitude and name; asc coordinates are degrees, minutes and
    // seconds separated by blanks.
    LineReader(ReadContext& context, std::size_t lngField, std::size_t latField, std::size_t nameField, bool asc)
        : context_(context), display_(context.display()), lngField_(lngField), latField_(latField),
          nameField_(nameField), asc_(asc) {}

    // Name, duplicate check, mark, coordinates and row of one line's fields.
    void store(const SplitLine& line) {
        line.fields(fields_);
        if (fields_.size() < 3) {
            if (line.text.find_first_not_of(u' ') != std::u16string::npos) context_.unkeptData = true;
            return;
        }
        // Further columns, a cut line, and a mark column that is no mark are not kept.
        if (fields_.size() > 4 || line.text.size() > MaxLineLength ||
            (fields_.size() == 4 && !IsMarkText(fields_[3])))
            context_.unkeptData = true;
        name_ = fields_[nameField_];
        if (!AcceptName(context_, name_)) return;
        AppendEntry(context_, name_, ReadMark(fields_), coordinate(fields_[lngField_], CoordinateKind::Lng, lng_),
                    coordinate(fields_[latField_], CoordinateKind::Lat, lat_));
    }

    // A comma-separated line of an ANSI or UTF-8 file as nearly every one is written, read from its
    // bytes: three or four fields, no quotes, coordinates and mark in ASCII, a line short enough to be
    // kept whole that starts with neither a blank nor a comment. What store() makes of the line
    // decoded, without decoding more than the name; false, with nothing done, for any other line.
    bool storePlainLine(std::string_view bytes, TextEncoding encoding) {
        if (bytes.empty() || bytes.size() > MaxLineLength || bytes[0] == ' ' || bytes[0] == ';') return false;
        const CommaPlaces commas = FindCommas(bytes);
        if (commas.quote || commas.count < 2 || commas.count > 3) return false;
        const std::size_t lngEnd = commas.at[0], latEnd = commas.at[1];
        const std::size_t nameEnd = commas.count == 3 ? commas.at[2] : bytes.size();
        const char* const p = bytes.data();
        const std::string_view lng(p, lngEnd), lat(p + lngEnd + 1, latEnd - lngEnd - 1);
        const std::string_view name(p + latEnd + 1, nameEnd - latEnd - 1);
        const std::string_view mark = nameEnd == bytes.size() ? std::string_view() : bytes.substr(nameEnd + 1);
        if (!IsAscii(lng) || !IsAscii(lat) || !IsAscii(mark)) return false;
        if (nameEnd != bytes.size() && !IsMarkText(mark)) context_.unkeptData = true;
        name_.clear();
        if (encoding == TextEncoding::Utf8) FromUtf8(name, name_);
        else DecodeAnsi(name, name_);
        if (!AcceptName(context_, name_)) return true;
        AppendEntry(context_, name_, nameEnd == bytes.size() ? MarkDestination : ReadMarkField(mark),
                    coordinate(lng, CoordinateKind::Lng, lng_), coordinate(lat, CoordinateKind::Lat, lat_));
        return true;
    }

private:
    // An ASCII field, read from its bytes as from its characters.
    std::u16string_view coordinate(std::string_view field, CoordinateKind kind, CoordinateTextRoom& room) {
        const std::u16string_view text = CoordinateCellText(field, kind, display_, room);
        if (text.empty() && field.find_first_not_of(' ') != std::string_view::npos) context_.unkeptData = true;
        return text;
    }
    std::u16string_view coordinate(std::u16string_view field, CoordinateKind kind, CoordinateTextRoom& room) {
        if (asc_) {
            room.text = field;
            if (TrimText(room.text) == 0) return {};
            room.text = FormatFiveDecimals(ReadCoordinateText(room.text));
            field = room.text;
        }
        const std::u16string_view text = CoordinateCellText(field, kind, display_, room);
        // A text that gives no coordinate (a heading, a note) would be saved as an empty field.
        if (text.empty() && field.find_first_not_of(u' ') != std::u16string_view::npos) context_.unkeptData = true;
        return text;
    }

    ReadContext& context_;
    const CoordinateDisplay display_;
    const std::size_t lngField_, latField_, nameField_;
    const bool asc_;
    std::vector<std::u16string_view> fields_;
    std::u16string name_;
    CoordinateTextRoom lng_, lat_;
};

// The characters of one comma-separated line, with its quoting undone.
void SplitCommaLine(std::u16string_view chars, bool asc, SplitLine& line) {
    line.clear();
    bool inQuotes = false;
    std::size_t i = 0;
    while (i < chars.size()) {
        // asc coordinates may be written with degree, minute and second marks: they separate
        // numbers (without the degree sign, 3°42'13.68" would read its seconds as minutes).
        const bool marks = asc && line.separators.size() < 2;
        const auto isMark = [marks](char16_t c) {
            return marks && (c == u'\'' || c == u'"' || c == u':' || c == u'\u00B0');
        };
        // Characters without a meaning here are copied as one run.
        std::size_t run = marks ? i : FindEitherUnit(chars, i, u',', u'"');
        while (run < chars.size() && chars[run] != u',' && chars[run] != u'"' && !isMark(chars[run])) ++run;
        line.text.append(chars.substr(i, run - i));
        i = run;
        if (i == chars.size()) break;
        const char16_t c = chars[i];
        if (isMark(c)) {
            line.text += u' ';
            ++i;
        } else if (c == u'"') {
            std::size_t quotes = 0;
            while (i < chars.size() && chars[i] == u'"') ++quotes, ++i;
            line.text.append(quotes / 2, u'"');
            if (quotes % 2) inQuotes = !inQuotes;
        } else {
            if (inQuotes)
                line.text += c;
            else
                line.endField();
            ++i;
        }
    }
}

void SplitTabLine(std::u16string_view chars, SplitLine& line) {
    line.clear();
    for (std::size_t i = 0;; ++i) {
        const std::size_t tab = std::min(chars.find(u'\t', i), chars.size());
        line.text.append(chars.substr(i, tab - i));
        if (tab == chars.size()) break;
        line.endField();
        i = tab;
    }
}

// A coordinate text in ANSI from `out` on: a plain decimal is ASCII, each unit its byte, found so
// without the call and the table of PutAnsi, which encodes any other.
char* PutAnsiCoordinate(std::u16string_view text, char* out) {
    char16_t bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bits |= text[i];
        out[i] = static_cast<char>(text[i]);
    }
    return bits < 0x80 ? out + text.size() : PutAnsi(text, out);
}

// The name as a comma-separated field: in quotes, a quote doubled, when the kind always quotes names or
// the name holds a comma or a quote; otherwise as it stands, viewed. `quoted` keeps the quoted form.
std::u16string_view CommaField(std::u16string_view name, bool alwaysQuote, std::u16string& quoted) {
    if (!alwaysQuote && FindEitherUnit(name, 0, u',', u'"') == name.size()) return name;
    quoted.assign(1, u'"');
    for (const char16_t c : name) {
        if (c == u'"') quoted += u'"';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

FileResult WriteLines(WriteContext& context, FileKind kind, bool tab) {
    const TextEncoding encoding = kind.encoding;
    const bool alwaysQuote = kind.format != FileFormat::Csv;
    if (!context.out.write(EncodingMark(encoding))) return context.Failure(TextId::DiskWriteDenied);
    EntrySource& source = context.source();
    const CoordinateDisplay display = source.display();
    BufferedOutput output(context.out);
    std::u16string line, quoted, lngBuffer, latBuffer;
    std::string encoded;
    const std::uint64_t total = source.total();
    EntryView entry;
    for (std::uint64_t done = 0; source.next(entry); ++done) {
        context.progress.Report(total, done);
        const std::u16string_view lng = PlainCoordinate(entry.lng, display, lngBuffer);
        const std::u16string_view lat = PlainCoordinate(entry.lat, display, latBuffer);
        const std::u16string_view name = tab ? entry.name : CommaField(entry.name, alwaysQuote, quoted);
        const char separator = tab ? '\t' : ',';
        if (encoding != TextEncoding::Unicode) {
            // ANSI and UTF-8 go straight into the output, each text encoded on its own: no separator
            // stands inside a surrogate pair, so they give the bytes of the line encoded whole.
            const bool utf8 = encoding == TextEncoding::Utf8;
            const auto put = utf8 ? EncodeUtf8 : PutAnsi;
            char* out = output.room(MaxUtf8Bytes * (lng.size() + lat.size() + name.size()) + 8);
            if (tab) {
                out = put(name, out);
                *out++ = separator;
            }
            out = utf8 ? EncodeUtf8(lng, out) : PutAnsiCoordinate(lng, out);
            *out++ = separator;
            out = utf8 ? EncodeUtf8(lat, out) : PutAnsiCoordinate(lat, out);
            *out++ = separator;
            if (!tab) {
                out = put(name, out);
                *out++ = separator;
            }
            *out++ = static_cast<char>('0' + entry.mark);
            *out++ = '\r';
            *out++ = '\n';
            output.done(out);
        } else {
            line.clear();
            if (tab) (line += name) += separator;
            (((line += lng) += separator) += lat) += separator;
            if (!tab) (line += name) += separator;
            line += static_cast<char16_t>(u'0' + entry.mark);
            line += u"\r\n";
            encoded.clear();
            EncodeText(line, encoding, encoded);
            output.append(encoded);
        }
        if (!output.flushIfFull()) return context.Failure(TextId::DiskWriteDenied);
    }
    if (!output.flush()) return context.Failure(TextId::DiskWriteDenied);
    return std::nullopt;
}

}  // namespace

FileResult ReadCommaText(ReadContext& context, std::string_view data) {
    TextLines lines(data);
    context.kind.encoding = lines.encoding();
    const bool asc = context.kind.format == FileFormat::Asc;
    LineReader reader(context, 0, 1, 2, asc);
    const bool plainLines = !asc && lines.encoding() != TextEncoding::Unicode;
    std::u16string chars;
    SplitLine line;
    std::string_view bytes;
    while (lines.nextBytes(bytes)) {
        if (!plainLines || !reader.storePlainLine(bytes, lines.encoding())) {
            lines.decode(bytes, chars);
            SplitCommaLine(chars, asc, line);
            if (!line.skipped()) reader.store(line);
            else if (!line.text.empty()) context.unkeptData = true;  // a comment line
        }
        context.Advance(lines.size(), lines.position());
        if (context.stopped()) break;
    }
    return std::nullopt;
}

FileResult ReadTabText(ReadContext& context, std::string_view data) {
    TextLines lines(data);
    context.kind = {FileFormat::Txt, lines.encoding()};
    LineReader reader(context, 1, 2, 0, false);
    std::u16string chars;
    SplitLine line;
    while (lines.next(chars)) {
        SplitTabLine(chars, line);
        if (!line.skipped() && !line.startsWithSeparator()) reader.store(line);
        else if (!line.text.empty()) context.unkeptData = true;  // a comment, or a line without a name
        context.Advance(lines.size(), lines.position());
        if (context.stopped()) break;
    }
    return std::nullopt;
}

FileResult WriteCommaText(WriteContext& context, FileKind kind) { return WriteLines(context, kind, false); }

FileResult WriteTabText(WriteContext& context, FileKind kind) { return WriteLines(context, kind, true); }

}  // namespace wayloom

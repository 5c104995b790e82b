// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery_note.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/text_codec.h"
#include "files/file_operation.h"
#include "formats/file_formats.h"

namespace wayloom {

namespace {

constexpr std::string_view Header = "Wayloom recovery note 2";
constexpr char HexDigits[] = "0123456789ABCDEF";

std::string Escape(std::u16string_view text) {
    std::string escaped;
    for (const char c : ToUtf8(text)) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                escaped += "\\x";
                escaped += HexDigits[byte >> 4];
                escaped += HexDigits[byte & 0xF];
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

int HexValue(char c) {
    const char* found = std::find(HexDigits, HexDigits + 16, c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
    return found == HexDigits + 16 ? -1 : static_cast<int>(found - HexDigits);
}

// The text of an escaped field; nullopt for an unknown or cut escape, a raw control character, or
// bytes that are not UTF-8 (they would not read back as the name they stand for).
std::optional<std::u16string> Unescape(std::string_view field) {
    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        if (byte < 0x20 || byte == 0x7F) return std::nullopt;
        if (field[i] != '\\') {
            bytes += field[i];
            continue;
        }
        if (++i == field.size()) return std::nullopt;
        switch (field[i]) {
        case '\\': bytes += '\\'; break;
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 't': bytes += '\t'; break;
        case 'x': {
            const int high = i + 2 < field.size() ? HexValue(field[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(field[i + 2]) : -1;
            if (low < 0) return std::nullopt;
            bytes += static_cast<char>(high << 4 | low);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    std::u16string text = FromUtf8(bytes);
    if (ToUtf8(text) != bytes) return std::nullopt;
    return text;
}

// The text's lines, each ended by a line feed; nullopt when the last is not ended.
std::optional<std::vector<std::string_view>> Lines(std::string_view text) {
    if (!text.empty() && text.back() != '\n') return std::nullopt;
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// "FORMAT ENCODING", both numbers of known values.
std::optional<FileKind> ParseKind(std::string_view text) {
    int numbers[2] = {-1, -1};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int& number : numbers) {
        if (&number != numbers && (at == end || *at++ != ' ')) return std::nullopt;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || next == at) return std::nullopt;
        at = next;
    }
    if (at != end || numbers[1] < 0 || numbers[1] > static_cast<int>(TextEncoding::Utf8)) return std::nullopt;
    const auto rows = FileFormatRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const FileFormatRow& r) { return static_cast<int>(r.format) == numbers[0]; });
    if (row == rows.end()) return std::nullopt;
    return KindIn(row->format, static_cast<TextEncoding>(numbers[1]));
}

std::optional<bool> ParseFlag(std::string_view text) {
    if (text == "0" || text == "1") return text == "1";
    return std::nullopt;
}

// The value of a "key value" line.
std::optional<std::string_view> Field(std::string_view line, std::string_view key) {
    if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != ' ') return std::nullopt;
    return line.substr(key.size() + 1);
}

// The checks both forms pass: the path is the absolute name of a file the title names.
std::optional<RecoveryNote> Sound(RecoveryNote note) {
    const auto hasZero = [](std::u16string_view text) { return text.find(u'\0') != std::u16string_view::npos; };
    if (hasZero(note.title) || hasZero(note.path)) return std::nullopt;
    if (!note.path.empty() && (note.path.front() != u'/' || FileTitleOf(note.path) != note.title)) return std::nullopt;
    return note;
}

std::optional<RecoveryNote> ParseCurrent(const std::vector<std::string_view>& lines) {
    if (lines.size() != 5 || lines[0] != Header) return std::nullopt;
    const auto kind = Field(lines[1], "kind");
    const auto unkept = Field(lines[2], "unkept");
    const auto title = Field(lines[3], "title");
    const auto path = Field(lines[4], "path");
    if (!kind || !unkept || !title || !path) return std::nullopt;
    const auto parsedKind = ParseKind(*kind);
    const auto parsedUnkept = ParseFlag(*unkept);
    auto parsedTitle = Unescape(*title);
    auto parsedPath = Unescape(*path);  // empty for an untitled itinerary: the line is "path "
    if (!parsedKind || !parsedUnkept || !parsedTitle || !parsedPath) return std::nullopt;
    return Sound({*parsedKind, *parsedUnkept, std::move(*parsedTitle), std::move(*parsedPath)});
}

std::optional<RecoveryNote> ParseOlder(const std::vector<std::string_view>& lines) {
    if (lines.size() != 4) return std::nullopt;
    const auto kind = ParseKind(lines[0]);
    const auto unkept = ParseFlag(lines[1]);
    if (!kind || !unkept) return std::nullopt;
    return Sound({*kind, *unkept, FromUtf8(lines[2]), FromUtf8(lines[3])});
}

}  // namespace

RecoveryNote NoteOf(const Document& document) {
    return {document.fileKind(), document.fileHoldsUnkeptData(), document.fileTitle(), document.filePath()};
}

std::string NoteText(const RecoveryNote& note) {
    std::string text(Header);
    text += "\nkind " + std::to_string(static_cast<int>(note.kind.format)) + " " +
            std::to_string(static_cast<int>(note.kind.encoding));
    text += note.fileHoldsUnkeptData ? "\nunkept 1" : "\nunkept 0";
    text += "\ntitle " + Escape(note.title);
    text += "\npath " + Escape(note.path) + "\n";
    return text;
}

std::optional<RecoveryNote> ParseNote(std::string_view text) {
    const auto lines = Lines(text);
    if (!lines) return std::nullopt;
    if (!lines->empty() && lines->front() == Header) return ParseCurrent(*lines);
    return ParseOlder(*lines);
}

}  // namespace wayloom

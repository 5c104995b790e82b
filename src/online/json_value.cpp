// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/json_value.h"

#include <charconv>
#include <cstdint>

#include "base/text_codec.h"

namespace wayloom {

namespace {

// Caps container nesting so that a deeply nested answer cannot drive read() into unbounded
// recursion: the top value is depth 0, and a value at depth 65 makes the whole parse fail.
constexpr int MaxDepth = 64;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // The text must hold exactly one value with only blanks after it, so "[1] x", a body cut off
    // mid-value and an empty text all give nullopt.
    std::optional<JsonValue> document() {
        std::optional<JsonValue> value = read(0);
        skipBlanks();
        if (!value || at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    // Only the four JSON blank characters are skipped; any other control character is left for
    // read() to refuse.
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Matches exactly at the current position, with no blank skipping; substr clamps at the end,
    // so a short tail such as "tr" simply fails.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    std::optional<JsonValue> read(int depth) {
        if (depth > MaxDepth) return std::nullopt;
        skipBlanks();
        if (at_ >= text_.size()) return std::nullopt;
        JsonValue value;
        const char c = text_[at_];
        if (c == '{') {
            ++at_;
            value.type = JsonValue::Type::Object;
            if (take('}')) return value;
            // Members are kept in text order and duplicate names are all kept, so find() sees the
            // first of them.
            do {
                // string() does not skip blanks itself, so they are skipped here before each name.
                skipBlanks();
                std::optional<std::string> name = string();
                if (!name || !take(':')) return std::nullopt;
                std::optional<JsonValue> member = read(depth + 1);
                if (!member) return std::nullopt;
                value.members.push_back({std::move(*name), std::move(*member)});
            } while (take(','));
            return take('}') ? std::optional(std::move(value)) : std::nullopt;
        }
        if (c == '[') {
            ++at_;
            value.type = JsonValue::Type::Array;
            if (take(']')) return value;
            do {
                std::optional<JsonValue> item = read(depth + 1);
                if (!item) return std::nullopt;
                value.items.push_back(std::move(*item));
            } while (take(','));
            return take(']') ? std::optional(std::move(value)) : std::nullopt;
        }
        if (c == '"') {
            std::optional<std::string> s = string();
            if (!s) return std::nullopt;
            value.type = JsonValue::Type::String;
            value.text = std::move(*s);
            return value;
        }
        if (word("true") || word("false")) {
            value.type = JsonValue::Type::Boolean;
            value.boolean = text_[at_ - 2] == 'u';  // "tru|e" rather than "fals|e"
            return value;
        }
        // A default JsonValue already has type Null.
        if (word("null")) return value;
        // from_chars reads the longest number at this point and stops at the first character after
        // it, so in "12]" it reads 12 and leaves at_ on ']'.
        const char* first = text_.data() + at_;
        const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value.number);
        if (error != std::errc() || end == first) return std::nullopt;
        at_ += static_cast<std::size_t>(end - first);
        value.type = JsonValue::Type::Number;
        return value;
    }

    std::optional<unsigned> hex4() {
        if (at_ + 4 > text_.size()) return std::nullopt;
        unsigned v = 0;
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, v, 16);
        if (error != std::errc() || end != text_.data() + at_ + 4) return std::nullopt;
        at_ += 4;
        return v;
    }

    // Expects at_ on the opening quote. Unescaped bytes are copied unchanged, so UTF-8 in the text
    // stays UTF-8. A string with no closing quote gives nullopt.
    std::optional<std::string> string() {
        if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
        ++at_;
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return std::nullopt;
            const char e = text_[at_++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::optional<unsigned> unit = hex4();
                if (!unit) return std::nullopt;
                char32_t code = *unit;
                if (code >= 0xD800 && code < 0xDC00 && word("\\u")) {
                    std::optional<unsigned> low = hex4();
                    if (!low || *low < 0xDC00 || *low >= 0xE000) return std::nullopt;
                    code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                }
                AppendUtf8(code, out);
                break;
            }
            default: return std::nullopt;
            }
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

// A linear search that returns the first member with that name; an array or scalar has no members,
// so it returns null.
const JsonValue* JsonValue::find(std::string_view name) const {
    for (const auto& [key, value] : members)
        if (key == name) return &value;
    return nullptr;
}

std::optional<JsonValue> ParseJson(std::string_view text) { return Reader(text).document(); }

}  // namespace wayloom

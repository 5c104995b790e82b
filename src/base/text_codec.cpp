// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/text_codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/ascii_run.h"
#include "base/string_table.h"

namespace wayloom {

namespace {

// iconv from a code page into UTF-16LE; nullptr-like handle when iconv lacks it.
class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(handle_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// Windows-1252 both ways, taken from iconv once. Bytes the code page leaves undefined (81, 8D, 8F,
// 90, 9D) stand for the character of the same number, as Windows maps them.
struct AnsiTables {
    std::array<char16_t, 256> decode{};
    std::unique_ptr<std::array<std::uint8_t, 0x10000>> encode = std::make_unique<std::array<std::uint8_t, 0x10000>>();

    AnsiTables() {
        Iconv cd("UTF-16LE", "CP1252");
        for (int b = 0; b < 256; ++b) {
            decode[b] = static_cast<char16_t>(b);
            if (b < 0x80 || !cd.ok()) continue;
            char in = static_cast<char>(b);
            char out[4];
            char* inPtr = &in;
            char* outPtr = out;
            std::size_t inLeft = 1, outLeft = sizeof out;
            if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 2)
                decode[b] = static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                  (static_cast<unsigned char>(out[1]) << 8));
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        }
        encode->fill('?');
        for (int b = 255; b >= 0; --b) (*encode)[decode[b]] = static_cast<std::uint8_t>(b);
        (*encode)[u'?'] = '?';
    }
};

const AnsiTables& Ansi() {
    static const AnsiTables tables;
    return tables;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
    std::u16string out;
    DecodeAnsi(bytes, out);
    return out;
}

void DecodeAnsi(std::string_view bytes, std::u16string& out) {
    const auto& table = Ansi().decode;
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) out[start + i] = table[static_cast<unsigned char>(bytes[i])];
}

char* PutAnsi(std::u16string_view text, char* out) {
    const auto& table = *Ansi().encode;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // ASCII, nearly every character of a file, goes eight units at once (the eight bytes stored
        // fit: the room holds a byte a unit, and eight units remain).
        const std::size_t ascii = AsciiRun(text, i, out);
        out += ascii - i;
        i = ascii;
        if (i == text.size()) break;
        const char16_t c = text[i];
        // A character outside the BMP is one unrepresentable character, not two.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
        *out++ = static_cast<char>(table[c]);
    }
    return out;
}

void EncodeAnsi(std::u16string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + text.size());
    out.resize(static_cast<std::size_t>(PutAnsi(text, out.data() + start) - out.data()));
}

bool AnsiHolds(std::u16string_view text) {
    const auto& table = *Ansi().encode;
    for (std::size_t i = AsciiRun(text, 0, nullptr); i < text.size(); ++i) {
        const char16_t c = text[i];
        if (table[c] == '?' && c != u'?') return false;  // a surrogate is never held
    }
    return true;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    ToUtf8(text, out);
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    FromUtf8(text, out);
    return out;
}

void ToUtf8(std::u16string_view text, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + MaxUtf8Bytes * text.size());
    out.resize(static_cast<std::size_t>(EncodeUtf8(text, out.data() + at) - out.data()));
}

char* EncodeUtf8(std::u16string_view text, char* out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t ascii = AsciiRun(text, i, out);  // room: MaxUtf8Bytes a unit
        out += ascii - i;
        i = ascii;
        if (i == text.size()) break;
        char32_t c = text[i];
        if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Two units give four bytes.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
            continue;
        }
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;  // a lone surrogate
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void FromUtf8(std::string_view text, std::u16string& out) {
    // No text takes more UTF-16 units than it has bytes: the room is made once and trimmed at the end.
    const std::size_t at = out.size();
    out.resize(at + text.size());
    char16_t* units = out.data() + at;
    std::size_t i = 0;
    while (i < text.size()) {
#if defined(__SSE2__)
        // Names and fields are mostly ASCII: sixteen bytes are widened at once, up to the first byte
        // beyond ASCII. The room ahead holds the sixteen units, as a unit never takes more than a byte.
        const __m128i zero = _mm_setzero_si128();
        while (i + 16 <= text.size()) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(units), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(units + 8), _mm_unpackhi_epi8(block, zero));
            const unsigned beyond = static_cast<unsigned>(_mm_movemask_epi8(block));
            const std::size_t ascii = beyond ? static_cast<std::size_t>(__builtin_ctz(beyond)) : 16;
            i += ascii;
            units += ascii;
            if (beyond) break;
        }
        if (i + 8 <= text.size()) {  // the same for eight, as most names are short
            const __m128i block = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text.data() + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(units), _mm_unpacklo_epi8(block, zero));
            const unsigned beyond = static_cast<unsigned>(_mm_movemask_epi8(block)) & 0xFF;
            const std::size_t ascii = beyond ? static_cast<std::size_t>(__builtin_ctz(beyond)) : 8;
            i += ascii;
            units += ascii;
        }
        if (i >= text.size()) break;
#endif
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            *units++ = b;
            ++i;
            continue;
        }
        int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            valid = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        // Overlong forms (C0 80 for U+0000 and the like) are malformed, as the standard says.
        static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        if (!valid || c < Smallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            *units++ = u'\uFFFD';
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (c >= 0x10000) {  // four bytes, two units
            c -= 0x10000;
            *units++ = static_cast<char16_t>(0xD800 + (c >> 10));
            *units++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            *units++ = static_cast<char16_t>(c);
        }
    }
    out.resize(static_cast<std::size_t>(units - out.data()));
}


std::u16string DecodeUtf16Le(std::string_view bytes) {
    std::u16string out;
    DecodeUtf16Le(bytes, out);
    return out;
}

void DecodeUtf16Le(std::string_view bytes, std::u16string& out) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size() / 2; ++i)
        out[start + i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
}

void EncodeUtf16Le(std::u16string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[start + 2 * i] = static_cast<char>(text[i] & 0xFF);
        out[start + 2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
}

void EncodeText(std::u16string_view text, TextEncoding encoding, std::string& out) {
    switch (encoding) {
    case TextEncoding::Ansi: EncodeAnsi(text, out); return;
    case TextEncoding::Unicode: EncodeUtf16Le(text, out); return;
    case TextEncoding::Utf8: ToUtf8(text, out); return;
    }
}

std::string_view EncodingMark(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Ansi: return {};
    case TextEncoding::Unicode: return "\xFF\xFE";
    case TextEncoding::Utf8: return "\xEF\xBB\xBF";
    }
    return {};
}

std::optional<std::u16string> DecodeCodePage(int codePage, std::string_view bytes) {
    if (codePage == 1252) return DecodeAnsi(bytes);
    if (codePage == 65001) return FromUtf8(bytes);
    if (codePage == 1200) return DecodeUtf16Le(bytes);
    const std::string name = "CP" + std::to_string(codePage);
    Iconv cd("UTF-16LE", name.c_str());
    if (!cd.ok()) return std::nullopt;
    std::string out(bytes.size() * 4 + 8, '\0');
    char* inPtr = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) break;  // cannot happen: four bytes out per byte in is enough
        // EILSEQ or a cut sequence at the end: one replacement character, skip one byte.
        if (outLeft < 2) break;
        *outPtr++ = '\xFD';
        *outPtr++ = '\xFF';
        outLeft -= 2;
        ++inPtr;
        --inLeft;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(out.size() - outLeft);
    return DecodeUtf16Le(out);
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text encodings of the files: "ANSI" (Windows-1252 on every platform), UTF-16 little-endian, UTF-8,
// and any other code page iconv knows (GPI names). Decoders turn bytes into UTF-16; encoders append
// to a byte string. A character a single-byte code page cannot represent becomes '?'.
#include <optional>
#include <string>
#include <string_view>

namespace wayloom {

// The delimited-text encodings: the value of TextEncoding(kind).
enum class TextEncoding : int { Ansi = 0, Unicode = 1, Utf8 = 2 };

// Each decoder also comes in a form that appends to `out`, for readers that reuse one buffer.
std::u16string DecodeAnsi(std::string_view bytes);
void DecodeAnsi(std::string_view bytes, std::u16string& out);
void EncodeAnsi(std::u16string_view text, std::string& out);
// The same written from `out` on (room for a byte a unit given); returns their end.
char* PutAnsi(std::u16string_view text, char* out);
// Whether EncodeAnsi writes every character of `text` as itself, none as '?'.
bool AnsiHolds(std::u16string_view text);

// UTF-8, at the edges of the program (files, terminal output, file names). Invalid and overlong
// sequences become U+FFFD. The forms with `out` append to it (readers and writers reuse one buffer).
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view bytes);
void ToUtf8(std::u16string_view text, std::string& out);
// The most bytes one UTF-16 unit takes in UTF-8 (a surrogate pair's four bytes are two units').
inline constexpr std::size_t MaxUtf8Bytes = 3;
// The UTF-8 bytes of `text` written from `out` on, room for MaxUtf8Bytes a unit given; returns their end.
char* EncodeUtf8(std::u16string_view text, char* out);
// One code point's UTF-8 bytes, appended.
void AppendUtf8(char32_t c, std::string& out);
void FromUtf8(std::string_view bytes, std::u16string& out);

// An odd last byte is ignored.
std::u16string DecodeUtf16Le(std::string_view bytes);
void DecodeUtf16Le(std::string_view bytes, std::u16string& out);
void EncodeUtf16Le(std::u16string_view text, std::string& out);

void EncodeText(std::u16string_view text, TextEncoding encoding, std::string& out);
// The byte-order mark written in front of a file: none, FF FE, EF BB BF.
std::string_view EncodingMark(TextEncoding encoding);

// A Windows code page by number (1252, 1250, 932 ...) through iconv; nullopt when iconv does not
// know it. Undecodable bytes become U+FFFD.
std::optional<std::u16string> DecodeCodePage(int codePage, std::string_view bytes);

}  // namespace wayloom

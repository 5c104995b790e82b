// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/name_collation.h"

#include <cstdlib>
#include <unicode/ucol.h>

namespace wayloom {

namespace {

// Primary letter of a Latin-1 character: lower case, accents dropped.
char16_t FoldLetter(char16_t c) {
    if (c >= u'A' && c <= u'Z') return c + 32;
    if (c < 0xC0 || c > 0xFF || c == 0xD7 || c == 0xF7) return c;
    static constexpr char16_t Base[] = u"aaaaaaaceeeeiiiidnooooo\u00d7ouuuuyts"   // U+00C0..U+00DF
                                       u"aaaaaaaceeeeiiiidnooooo\u00f7ouuuuyty";  // U+00E0..U+00FF
    return Base[c - 0xC0];
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A letter as bytes that compare in the order of the codes: one byte below 0x80, else two or three
// bytes led by 0xC0 or 0xE0 and upwards (the UTF-8 pattern, surrogates included).
void AppendOrderedLetter(std::string& key, char16_t c) {
    if (c < 0x80) {
        key += static_cast<char>(c);
    } else if (c < 0x800) {
        key += static_cast<char>(0xC0 | c >> 6);
        key += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        key += static_cast<char>(0xE0 | c >> 12);
        key += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        key += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A digit run's length: the count of its bytes, then the bytes, most significant first, so that
// longer runs sort after shorter ones and no length is the beginning of another.
void AppendOrderedLength(std::string& key, std::size_t length) {
    int bytes = 1;
    while (bytes < 8 && length >> (8 * bytes)) ++bytes;
    key += static_cast<char>(bytes);
    for (int i = bytes - 1; i >= 0; --i) key += static_cast<char>(length >> (8 * i));
}

bool IsSet(const char* value) { return value && *value; }

}  // namespace

void AppendNaturalSortKey(std::u16string_view name, std::string& key) {
    for (std::size_t i = 0; i < name.size();) {
        if (!IsDigit(name[i])) {
            AppendOrderedLetter(key, FoldLetter(name[i++]));
            continue;
        }
        while (name[i] == u'0' && i + 1 < name.size() && IsDigit(name[i + 1])) ++i;
        std::size_t end = i;
        while (end < name.size() && IsDigit(name[end])) ++end;
        key += '0';
        AppendOrderedLength(key, end - i);
        for (; i < end; ++i) key += static_cast<char>(name[i]);
    }
}

std::string NaturalSortKey(std::u16string_view name) {
    std::string key;
    AppendNaturalSortKey(name, key);
    return key;
}

int CompareNamesNaturally(std::u16string_view a, std::u16string_view b) {
    const int order = NaturalSortKey(a).compare(NaturalSortKey(b));
    return (order > 0) - (order < 0);
}

std::string CollationLocale(const char* lcAll, const char* lcCollate, const char* lang) {
    const char* chosen = IsSet(lcAll) ? lcAll : IsSet(lcCollate) ? lcCollate : IsSet(lang) ? lang : nullptr;
    if (!chosen) return "es";
    std::string locale(chosen);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return "";
    return locale;
}

std::string CollationLocaleFromEnvironment() {
    return CollationLocale(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG"));
}

NameCollator::NameCollator(CollationStrength strength, const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status)) {
        ucol_close(collator_);
        collator_ = nullptr;
        return;
    }
    if (strength == CollationStrength::IgnoreCaseAndPunctuation) {
        ucol_setStrength(collator_, UCOL_SECONDARY);
        ucol_setAttribute(collator_, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
    }
}

NameCollator::~NameCollator() { ucol_close(collator_); }

int NameCollator::compare(std::u16string_view a, std::u16string_view b) const {
    if (!collator_) return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
    const UCollationResult result = ucol_strcoll(collator_, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                 static_cast<int32_t>(b.size()));
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string NameCollator::sortKey(std::u16string_view name) const {
    if (!collator_) return std::string(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(char16_t));
    std::string key(name.size() * 4 + 16, '\0');
    for (;;) {
        const int32_t size = ucol_getSortKey(collator_, name.data(), static_cast<int32_t>(name.size()),
                                             reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        if (size <= static_cast<int32_t>(key.size())) {
            key.resize(static_cast<std::size_t>(size));
            return key;
        }
        key.resize(static_cast<std::size_t>(size));
    }
}

int CompareNames(std::u16string_view a, std::u16string_view b, const NameCollator& collator) {
    if (int order = CompareNamesNaturally(a, b)) return order;
    return collator.compare(a, b);
}

}  // namespace wayloom

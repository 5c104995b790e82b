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

bool IsSet(const char* value) { return value && *value; }

}  // namespace

std::u32string NaturalSortKey(std::u16string_view name) {
    // A letter's symbol is its folded code times 2^16; a digit run's is that of "0" plus its length,
    // so that every run sorts between the characters below "0" and those above "9".
    constexpr char32_t Shift = 0x10000;
    std::u32string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        if (!IsDigit(name[i])) {
            key += static_cast<char32_t>(FoldLetter(name[i++])) * Shift;
            continue;
        }
        while (name[i] == u'0' && i + 1 < name.size() && IsDigit(name[i + 1])) ++i;
        std::size_t end = i;
        while (end < name.size() && IsDigit(name[end])) ++end;
        key += char32_t{u'0'} * Shift + static_cast<char32_t>(end - i);
        for (; i < end; ++i) key += static_cast<char32_t>(name[i]);
    }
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

int CompareNames(std::u16string_view a, std::u16string_view b, const NameCollator& collator) {
    if (int order = CompareNamesNaturally(a, b)) return order;
    return collator.compare(a, b);
}

}  // namespace wayloom

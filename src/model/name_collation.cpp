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

int CompareDigitRuns(std::u16string_view a, std::size_t& i, std::u16string_view b, std::size_t& j) {
    while (i < a.size() && a[i] == u'0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
    while (j < b.size() && b[j] == u'0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
    std::size_t endA = i, endB = j;
    while (endA < a.size() && IsDigit(a[endA])) ++endA;
    while (endB < b.size() && IsDigit(b[endB])) ++endB;
    if (endA - i != endB - j) return endA - i < endB - j ? -1 : 1;
    for (; i < endA; ++i, ++j)
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    return 0;
}

bool IsSet(const char* value) { return value && *value; }

}  // namespace

int CompareNamesNaturally(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            if (int order = CompareDigitRuns(a, i, b, j)) return order;
            continue;
        }
        const char16_t x = FoldLetter(a[i++]);
        const char16_t y = FoldLetter(b[j++]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    return 0;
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How entry names are ordered: natural order first (letters without regard to case or accents,
// digit runs by value: "ITN 2" before "ITN 10"), then, for names equal in that order, the rules of
// the user's language through an ICU collator.
#include <memory>
#include <string>
#include <string_view>

struct UCollator;

namespace wayloom {

// A name's natural-order key: keys compare as byte strings (std::string::compare) in natural
// order, so a sort builds each once instead of walking both names at every comparison. Letters are
// folded to lower case without accents; a digit run, without leading zeros, becomes "0", its length
// and its digits, so that every run sorts where the digit characters do and longer numbers after
// shorter ones.
std::string NaturalSortKey(std::u16string_view name);
// The same appended to `key`, for keeping many keys in one buffer.
void AppendNaturalSortKey(std::u16string_view name, std::string& key);

// Natural order alone; 0 for names that differ only in case, accents or leading zeros.
int CompareNamesNaturally(std::u16string_view a, std::u16string_view b);

// The collation locale from the environment: LC_ALL, else LC_COLLATE, else LANG (the first one set
// and not empty), without its encoding and modifier ("es_ES.UTF-8" gives "es_ES"); Spanish when
// none is set. "C" and "POSIX" give the root rules.
std::string CollationLocale(const char* lcAll, const char* lcCollate, const char* lang);
std::string CollationLocaleFromEnvironment();

enum class CollationStrength {
    Full,                      // every difference counts; case decides last
    IgnoreCaseAndPunctuation,  // letters and accents only: for finding names that look alike
};

// A collator for the user's locale. Comparing is const and needs no locking.
class NameCollator {
public:
    explicit NameCollator(CollationStrength strength = CollationStrength::Full,
                          const std::string& locale = CollationLocaleFromEnvironment());
    ~NameCollator();
    NameCollator(const NameCollator&) = delete;
    NameCollator& operator=(const NameCollator&) = delete;

    // <0, 0, >0; plain character order when the collator could not be opened.
    int compare(std::u16string_view a, std::u16string_view b) const;
    // Bytes that are equal for two names exactly when compare() finds them equal.
    std::string sortKey(std::u16string_view name) const;

private:
    UCollator* collator_ = nullptr;
};

// Natural order, then the collator for names equal in it.
int CompareNames(std::u16string_view a, std::u16string_view b, const NameCollator& collator);

}  // namespace wayloom

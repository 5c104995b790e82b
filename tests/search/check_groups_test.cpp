// SPDX-License-Identifier: GPL-3.0-or-later
// The similar-names rule, and the indexes against the comparison of every pair.
#include "search/check_groups.h"

#include <gtest/gtest.h>

#include <random>

#include "base/text_codec.h"
#include "model/coordinate_text.h"
#include "search/name_index.h"
#include "search/near_index.h"
#include "support/rows.h"

namespace wayloom {
namespace {

TEST(NamesSimilar, ContainmentWithoutCaseOrEqualityWithoutPunctuationCaseAndWidth) {
    const NameCollator loose(CollationStrength::IgnoreCaseAndPunctuation, "es");
    const struct {
        const char16_t* a;
        const char16_t* b;
        bool similar;
    } cases[] = {
        {u"Plaza Mayor", u"PLAZA MAYOR, Madrid", true},
        {u"PLAZA MAYOR, Madrid", u"Plaza Mayor", true},
        {u"Plaza-Mayor", u"plaza mayor", true},
        {u"Mayor 1", u"Mayor 2", false},
        {u"Radar 5", u"Radar 50", true},
        {u"ÁVILA", u"ávila centro", true},
        {u"Café", u"Cafe", false},  // accents count
        {u"ＭＵＳＥＯ", u"museo", true},  // full width
        {u"Museo del Prado", u"Prado", true},
        {u"Prado", u"Pardo", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NamesSimilar(c.a, c.b, loose), c.similar) << ToUtf8(c.a) << " / " << ToUtf8(c.b);
}

// Random itineraries whose names and points are made to collide: place names with numbers in
// changing case and punctuation, parts of other names, near copies of other points, entries without
// a point.
class RandomItinerary {
public:
    explicit RandomItinerary(unsigned seed) : random_(seed) {}

    void fill(Document& document, int count) {
        static const std::u16string words[] = {u"Plaza", u"Mayor", u"Calle", u"Radar", u"Estación", u"Norte",
                                               u"Ávila", u"museo", u"ÑANDÚ", u"Río", u"San Juan", u"A"};
        std::vector<std::u16string> names;
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < count; ++i) {
            std::u16string name;
            const int pick = below(10);
            if (pick < 2 && !names.empty()) {
                const std::u16string& other = names[below(static_cast<int>(names.size()))];
                const int from = below(static_cast<int>(other.size()));
                name = other.substr(from, 1 + below(static_cast<int>(other.size()) - from));
            } else if (pick < 4 && !names.empty()) {
                name = variant(names[below(static_cast<int>(names.size()))]);
            } else {
                name = words[below(12)];
                if (below(2)) name += u' ' + words[below(12)];
                if (below(3)) name += u' ' + NumberText(below(120));
            }
            if (name.empty()) name = u"X";
            names.push_back(name);

            double lng = -3.7 + below(2000) * 1e-5, lat = 40.4 + below(2000) * 1e-5;
            if (below(3) == 0 && !points.empty()) {
                const auto& [l, p] = points[below(static_cast<int>(points.size()))];
                lng = l + (below(9) - 4) * 1e-5;
                lat = p + (below(9) - 4) * 1e-5;
            }
            points.emplace_back(lng, lat);
            const bool empty = below(20) == 0;
            test::AddRow(document, {name, empty ? u"" : FormatCoordinate(CoordinateKind::Lng, lng, document.display()),
                                    FormatCoordinate(CoordinateKind::Lat, lat, document.display())});
        }
    }

    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }

private:
    // The same name in other case, with punctuation or blanks changed.
    std::u16string variant(std::u16string name) {
        for (char16_t& c : name) {
            if (c >= u'a' && c <= u'z' && below(2)) c = static_cast<char16_t>(c - 32);
            else if (c == u' ' && below(2)) c = below(2) ? u'-' : u'.';
        }
        if (below(3) == 0) name += u'!';
        return name;
    }

    std::mt19937 random_;
};

TEST(CheckIndexes, GiveTheGroupsOfThePairwiseScan) {
    const NameCollator loose(CollationStrength::IgnoreCaseAndPunctuation);
    const std::int32_t thresholds[] = {0, 1, 10, 50, 300, 20000000};
    for (unsigned seed = 0; seed < 200; ++seed) {
        RandomItinerary random(seed);
        Document document;
        document.options.set(Option::DmsFormat, seed % 3 == 1);
        document.options.set(Option::CompassDirection, seed % 4 == 2);
        // Mostly small, a few up to 2000 entries.
        const int count = seed % 100 == 99 ? 2000 : 2 + random.below(seed % 5 == 0 ? 400 : 60);
        random.fill(document, count);
        std::vector<RowId> ids;
        for (int row = 0; row < count; ++row) ids.push_back(document.table.rowId(row));
        const std::vector<int> rows = RowsOfIds(document.table, ids);
        std::vector<std::u16string> names;
        for (const int row : rows) names.push_back(document.table.text(row, ColumnName));

        const std::int32_t threshold = thresholds[seed % 6];
        const NearIndex near(document, rows, threshold);
        const NameIndex similar(names, loose);
        // The long ones compare a sample of positions: every pair of them is the time of the test.
        const int stride = count > 500 ? 29 : 1;
        for (int i = 0; i < count; i += stride) {
            ASSERT_EQ(near.members(document, rows, i), NearMembersPairwise(document, rows, i, threshold))
                << "seed " << seed << " position " << i << " threshold " << threshold;
            ASSERT_EQ(similar.members(i), SimilarMembersPairwise(document, rows, i, loose))
                << "seed " << seed << " position " << i << " name " << ToUtf8(names[i]);
        }
    }
}

}  // namespace
}  // namespace wayloom

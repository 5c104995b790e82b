// SPDX-License-Identifier: GPL-3.0-or-later
// Check and find figures: a 100,000-entry itinerary of speed-camera-like points over Europe with
// place names and numbers; the near-distance and similar-name checks run through all their groups
// with the indexes (building included), the pairwise scans on a smaller itinerary for comparison
// and their time extrapolated to the large one, and the indexed groups compared once with the
// pairwise ones at sampled positions of the large itinerary. Then find all and replace all over a
// million rows, and the replacement's undo.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "model/coordinate_text.h"
#include "search/check_groups.h"
#include "search/find_replace.h"
#include "search/name_index.h"
#include "search/near_index.h"
#include "table/document.h"
#include "table/undo_replay.h"

using namespace wayloom;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

const char16_t* const Kinds[] = {u"Radar", u"Gasolinera", u"Parking", u"Hotel", u"Camping", u"Museo"};
const char16_t* const Places[] = {u"Madrid", u"Barcelona", u"Valencia", u"Sevilla", u"Zaragoza", u"Málaga",
                                  u"Bilbao", u"Córdoba", u"Granada", u"Lisboa", u"Porto", u"Lyon", u"Marseille",
                                  u"Toulouse", u"Roma", u"Milano", u"Napoli", u"München", u"Köln", u"Wien",
                                  u"Praha", u"Kraków", u"Gent", u"Utrecht", u"Göteborg", u"Århus"};

void FillItinerary(Document& document, int count, unsigned seed) {
    std::mt19937 random(seed);
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < count; ++i) {
        std::u16string name = std::u16string(Kinds[below(6)]) + u' ' + Places[below(26)] + u' ';
        for (const char c : std::to_string(below(20000))) name += static_cast<char16_t>(c);
        double lng = -9.5 + below(3500000) * 1e-5, lat = 36.0 + below(2400000) * 1e-5;
        if (!points.empty() && below(100) == 0) {  // a camera entered twice, a few metres apart
            const auto [l, p] = points[static_cast<std::size_t>(below(static_cast<int>(points.size())))];
            lng = l + (below(41) - 20) * 1e-5;
            lat = p + (below(41) - 20) * 1e-5;
        }
        points.emplace_back(lng, lat);
        RowItem item;
        item.row = i;
        item.name = name;
        item.lng = FormatCoordinate(CoordinateKind::Lng, lng, document.display());
        item.lat = FormatCoordinate(CoordinateKind::Lat, lat, document.display());
        document.table.insert(item);
    }
}

struct Setup {
    std::vector<int> rows;
    std::vector<std::u16string> names;
};
Setup Positions(const Document& document) {
    Setup setup;
    std::vector<RowId> ids;
    for (int row = 0; row < document.table.rowCount(); ++row) ids.push_back(document.table.rowId(row));
    setup.rows = RowsOfIds(document.table, ids);
    for (const int row : setup.rows) setup.names.push_back(document.table.text(row, ColumnName));
    return setup;
}

// Every group, as Continuar after Continuar would find them; returns the count and the members.
template <typename MembersAt>
std::pair<long, long> AllGroups(int count, MembersAt&& membersAt) {
    long groups = 0, members = 0;
    const auto never = [](int) { return false; };
    for (int from = 0;;) {
        const GroupFound found = FindFirstGroup(from, count, never, membersAt);
        if (found.head < 0) break;
        ++groups;
        members += static_cast<long>(found.members.size());
        from = found.head + 1;
    }
    return {groups, members};
}

constexpr std::int32_t Threshold = 50;

}  // namespace

int main() {
    const NameCollator loose(CollationStrength::IgnoreCaseAndPunctuation);
    constexpr int Large = 100000, Small = 5000;

    Document large;
    FillItinerary(large, Large, 1);
    const Setup big = Positions(large);
    auto start = std::chrono::steady_clock::now();
    const NearIndex near(large, big.rows, Threshold);
    const double nearBuild = Seconds(start);
    const auto [nearGroups, nearMembers] =
        AllGroups(Large, [&](int i) { return near.members(large, big.rows, i); });
    const double nearAll = Seconds(start);
    start = std::chrono::steady_clock::now();
    const NameIndex names(big.names, loose);
    const double nameBuild = Seconds(start);
    const auto [nameGroups, nameMembers] = AllGroups(Large, [&](int i) { return names.members(i); });
    const double nameAll = Seconds(start);
    std::printf("indexed checks over %d entries (threshold %d m):\n", Large, Threshold);
    std::printf("  near distances: %.3f s (index %.3f s), %ld groups, %ld later entries\n", nearAll, nearBuild,
                nearGroups, nearMembers);
    std::printf("  similar names:  %.3f s (index %.3f s), %ld groups, %ld later entries\n", nameAll, nameBuild,
                nameGroups, nameMembers);

    Document small;
    FillItinerary(small, Small, 2);
    const Setup few = Positions(small);
    start = std::chrono::steady_clock::now();
    AllGroups(Small, [&](int i) { return NearMembersPairwise(small, few.rows, i, Threshold); });
    const double nearPairwise = Seconds(start);
    start = std::chrono::steady_clock::now();
    AllGroups(Small, [&](int i) { return SimilarMembersPairwise(small, few.rows, i, loose); });
    const double namePairwise = Seconds(start);
    const double scale = (static_cast<double>(Large) / Small) * (static_cast<double>(Large) / Small);
    std::printf("pairwise checks over %d entries, and extrapolated to %d (x%.0f):\n", Small, Large, scale);
    std::printf("  near distances: %.3f s -> about %.0f s\n", nearPairwise, nearPairwise * scale);
    std::printf("  similar names:  %.3f s -> about %.0f s\n", namePairwise, namePairwise * scale);

    // The same groups as the pairwise scans, at positions spread over the large itinerary.
    int differing = 0;
    std::mt19937 random(3);
    for (int k = 0; k < 100; ++k) {
        const int i = std::uniform_int_distribution<int>(0, Large - 1)(random);
        differing += near.members(large, big.rows, i) != NearMembersPairwise(large, big.rows, i, Threshold);
        differing += names.members(i) != SimilarMembersPairwise(large, big.rows, i, loose);
    }
    std::printf("indexed and pairwise groups at 100 sampled positions of %d: %s\n", Large,
                differing ? "DIFFER" : "the same");

    constexpr int Million = 1000000;
    Document rows;
    FillItinerary(rows, Million, 4);
    const FindSettings find{false, true, true, u"radar madrid", u"Cámara Madrid"};
    start = std::chrono::steady_clock::now();
    FindNext(rows, find, 0, true);
    const double findAll = Seconds(start);
    const int found = rows.table.selectedCount();
    start = std::chrono::steady_clock::now();
    ReplaceAll(rows, find);
    const double replaceAll = Seconds(start);
    start = std::chrono::steady_clock::now();
    UndoCommand(rows);
    const double undo = Seconds(start);
    std::printf("over %d rows: find all %.3f s (%d rows), replace all %.3f s, its undo %.3f s\n", Million, findAll,
                found, replaceAll, undo);
    return differing ? 1 : 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/name_index.h"

#include <algorithm>
#include <map>

#include "search/case_fold.h"

namespace wayloom {

namespace {

// The character of a suffix at `depth`, -1 past its end.
template <typename Suffix>
int CharAt(const Suffix& s, int depth) {
    return depth < s.size ? s.text[depth] : -1;
}

// Multikey quicksort: three-way partitions on one character at a time, so that a comparison never
// goes over characters already known equal.
template <typename Suffix>
void SortSuffixes(Suffix* a, int n, int depth) {
    while (n > 1) {
        if (n < 12) {
            for (int i = 1; i < n; ++i)
                for (int j = i; j > 0; --j) {
                    const std::u16string_view x(a[j - 1].text + depth, static_cast<std::size_t>(a[j - 1].size - depth));
                    const std::u16string_view y(a[j].text + depth, static_cast<std::size_t>(a[j].size - depth));
                    if (x <= y) break;
                    std::swap(a[j - 1], a[j]);
                }
            return;
        }
        std::swap(a[0], a[n / 2]);
        const int pivot = CharAt(a[0], depth);
        int lt = 0, i = 1, gt = n;
        while (i < gt) {
            const int c = CharAt(a[i], depth);
            if (c < pivot) std::swap(a[lt++], a[i++]);
            else if (c > pivot) std::swap(a[i], a[--gt]);
            else ++i;
        }
        SortSuffixes(a, lt, depth);
        if (pivot >= 0) SortSuffixes(a + lt, gt - lt, depth + 1);
        a += gt;
        n -= gt;
    }
}

std::u16string_view ViewOf(const char16_t* text, int size) { return {text, static_cast<std::size_t>(size)}; }

}  // namespace

NameIndex::NameIndex(const std::vector<std::u16string>& names, const NameCollator& loose) {
    const int count = static_cast<int>(names.size());
    start_.reserve(static_cast<std::size_t>(count) + 1);
    std::u16string foldedName;
    for (const std::u16string& name : names) {
        start_.push_back(static_cast<int>(text_.size()));
        FoldCaseInto(name, foldedName);
        text_ += foldedName;
    }
    start_.push_back(static_cast<int>(text_.size()));

    suffixes_.reserve(text_.size());
    for (int position = 0; position < count; ++position)
        for (int at = start_[position]; at < start_[position + 1]; ++at)
            suffixes_.push_back({text_.data() + at, start_[position + 1] - at, position});
    SortSuffixes(suffixes_.data(), static_cast<int>(suffixes_.size()), 0);
    while (leaves_ < static_cast<int>(suffixes_.size())) leaves_ *= 2;
    latest_.assign(2 * static_cast<std::size_t>(leaves_), -1);
    for (std::size_t k = 0; k < suffixes_.size(); ++k) latest_[leaves_ + k] = suffixes_[k].position;
    for (int node = leaves_ - 1; node > 0; --node) latest_[node] = std::max(latest_[2 * node], latest_[2 * node + 1]);

    std::map<std::u16string_view, std::vector<int>> byName;
    for (int position = 0; position < count; ++position) byName[folded(position)].push_back(position);
    distinct_.reserve(byName.size());
    std::vector<int> open;  // the chain of distinct names that begin the current one
    for (auto& [name, positions] : byName) {
        while (!open.empty() && !name.starts_with(distinct_[open.back()].name)) open.pop_back();
        distinct_.push_back({name, open.empty() ? -1 : open.back(), std::move(positions)});
        open.push_back(static_cast<int>(distinct_.size()) - 1);
    }

    keys_.reserve(names.size());
    for (int position = 0; position < count; ++position) {
        keys_.push_back(loose.sortKey(names[position]));
        byKey_[keys_.back()].push_back(position);
    }
}

// Positions after `position` among the suffixes lo..hi-1, by the tree of latest positions.
void NameIndex::laterThan(int node, int low, int high, int lo, int hi, int position, std::vector<int>& out) const {
    if (high <= lo || hi <= low || latest_[node] <= position) return;
    if (high - low == 1) {
        out.push_back(latest_[node]);
        return;
    }
    const int middle = (low + high) / 2;
    laterThan(2 * node, low, middle, lo, hi, position, out);
    laterThan(2 * node + 1, middle, high, lo, hi, position, out);
}

void NameIndex::namesContaining(std::u16string_view name, int position, std::vector<int>& out) const {
    const auto begins = [&](const Suffix& s) { return ViewOf(s.text, std::min<int>(s.size, name.size())); };
    const auto first = std::partition_point(suffixes_.begin(), suffixes_.end(),
                                            [&](const Suffix& s) { return begins(s) < name; });
    const auto last = std::partition_point(first, suffixes_.end(), [&](const Suffix& s) { return begins(s) == name; });
    laterThan(1, 0, leaves_, static_cast<int>(first - suffixes_.begin()), static_cast<int>(last - suffixes_.begin()),
              position, out);
}

void NameIndex::namesWithin(std::u16string_view name, int position, std::vector<int>& out) const {
    for (std::size_t at = 0; at <= name.size(); ++at) {
        const std::u16string_view rest = name.substr(at);
        // The last distinct name not after `rest`: every name that begins `rest` begins it too.
        const auto after = std::partition_point(distinct_.begin(), distinct_.end(),
                                                [&](const Distinct& d) { return d.name <= rest; });
        if (after == distinct_.begin()) continue;
        int node = static_cast<int>(after - distinct_.begin()) - 1;
        const std::size_t common = static_cast<std::size_t>(
            std::mismatch(rest.begin(), rest.end(), distinct_[node].name.begin(), distinct_[node].name.end()).first -
            rest.begin());
        for (; node >= 0; node = distinct_[node].parent) {
            const Distinct& d = distinct_[node];
            if (d.name.size() > common) continue;
            for (auto p = std::upper_bound(d.positions.begin(), d.positions.end(), position); p != d.positions.end(); ++p)
                out.push_back(*p);
        }
        // The empty name is a suffix of every name once: at its end.
        if (rest.empty()) break;
    }
}

std::vector<GroupMember> NameIndex::members(int position) const {
    std::vector<int> later;
    const std::u16string_view name = folded(position);
    namesContaining(name, position, later);
    namesWithin(name, position, later);
    const std::vector<int>& sameKey = byKey_.at(keys_[position]);
    later.insert(later.end(), std::upper_bound(sameKey.begin(), sameKey.end(), position), sameKey.end());
    std::sort(later.begin(), later.end());
    later.erase(std::unique(later.begin(), later.end()), later.end());
    std::vector<GroupMember> members;
    members.reserve(later.size());
    for (const int j : later) members.push_back({j});
    return members;
}

}  // namespace wayloom

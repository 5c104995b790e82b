// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/version_check.h"

#include <vector>

#include "base/text_codec.h"

namespace wayloom {

namespace {

// Subtracting this value moves Unix seconds to the profile's 2001 epoch.
constexpr std::int64_t Unix2001 = 978307200;  // 2001-01-01T00:00:00Z

// The numbers of "v1.2.3"; nullopt for any other form.
std::optional<std::vector<std::uint64_t>> VersionNumbers(std::u16string_view text) {
    // A value of at least 1e9 before another digit aborts, keeping each number below 1e10. The
    // `digit` flag rejects empty places: "v1..2", "v.1" and "v1." all fail.
    if (text.size() < 2 || text.front() != u'v') return std::nullopt;
    std::vector<std::uint64_t> numbers{0};
    bool digit = false;
    for (const char16_t c : text.substr(1)) {
        if (c >= u'0' && c <= u'9') {
            if (numbers.back() > 1'000'000'000) return std::nullopt;
            numbers.back() = numbers.back() * 10 + (c - u'0');
            digit = true;
        } else if (c == u'.' && digit) {
            numbers.push_back(0);
            digit = false;
        } else {
            return std::nullopt;
        }
    }
    if (!digit) return std::nullopt;
    return numbers;
}

}  // namespace

std::uint32_t VersionTimeStamp(std::chrono::system_clock::time_point now) {
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return static_cast<std::uint32_t>(seconds - Unix2001);
}

bool VersionCheckDue(std::uint32_t now, std::uint32_t lastNotify) {
    // Unsigned subtraction wraps, so a lastNotify later than now gives a huge difference and the
    // check is due. Exactly seven days (604800 s) is not yet due.
    return static_cast<std::uint32_t>(now - lastNotify) > VersionCheckPause;
}

std::optional<int> CompareVersions(std::u16string_view a, std::u16string_view b) {
    const auto left = VersionNumbers(a);
    const auto right = VersionNumbers(b);
    if (!left || !right) return std::nullopt;
    // Missing places count as 0, so v1.2 equals v1.2.0.
    const std::size_t count = std::max(left->size(), right->size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t x = i < left->size() ? (*left)[i] : 0;
        const std::uint64_t y = i < right->size() ? (*right)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<std::u16string> NewerVersionNotice(std::string_view body, std::u16string_view program) {
    // A body reaching the limit is rejected because a full 256-byte read may have been cut short.
    if (body.empty() || body.size() >= VersionBodyLimit || body.front() != 'v') return std::nullopt;
    std::u16string text = DecodeAnsi(body);
    const std::size_t space = text.find(u' ');
    // The version must be followed by a space, so a bare "v2.1.6" gives nothing.
    if (space == std::u16string::npos) return std::nullopt;
    // The program's own text may carry words after its version too ("v2.1.5.1 Español").
    const std::u16string_view own = program.substr(0, program.find(u' '));
    const std::optional<int> order = CompareVersions(own, std::u16string_view(text).substr(0, space));
    // A notice is given only when the program's version is strictly lower. An unparsable version
    // on either side also gives nothing.
    if (!order || *order >= 0) return std::nullopt;
    return text;
}

std::optional<std::u16string> CheckForNewerVersion(WebFetch& web, const std::string& url, std::u16string_view program) {
    FetchRequest request;
    request.url = url;
    request.limit = VersionBodyLimit;
    request.noCache = true;
    request.cancellable = false;
    const FetchResult result = web.fetch(request);
    // Any status other than Ok, including an empty body, means no notice.
    if (result.status != FetchStatus::Ok) return std::nullopt;
    return NewerVersionNotice(result.body, program);
}

}  // namespace wayloom

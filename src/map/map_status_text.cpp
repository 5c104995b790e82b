// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/map_status_text.h"

#include "base/string_table.h"

namespace wayloom {

namespace {

struct LinkHint {
    std::u16string_view name;
    TextId hint;
};

// The page's link functions, in the order they are tried; "void" shows nothing.
constexpr LinkHint LinkHints[] = {
    {u"OnAdd", TextId::MapHintAdd},
    {u"OnInsert", TextId::MapHintInsert},
    {u"OnRemove", TextId::MapHintRemove},
    {u"OnUpdate", TextId::MapHintUpdate},
    {u"OnUndo", TextId::MapHintUndo},
    {u"OnDelete", TextId::MapHintDelete},
    {u"OnShowPrev", TextId::MapHintShowPrev},
    {u"OnShowNext", TextId::MapHintShowNext},
    {u"OnShowSection", TextId::MapHintShowSection},
    {u"OnSearch", TextId::MapHintSearch},
    {u"OnClose", TextId::MapHintClose},
    {u"OnStart", TextId::MapHintStart},
    {u"OnFinish", TextId::MapHintFinish},
    {u"OnLsMore", TextId::MapHintLsMore},
    {u"OnIqrStart", TextId::MapHintIqrStart},
    {u"OnIqrFinish", TextId::MapHintIqrFinish},
    {u"OnIqrRoute", TextId::MapHintIqrRoute},
    {u"OnIqrDirection", TextId::MapHintIqrDirection},
    {u"OnIqrReverse", TextId::MapHintIqrReverse},
    {u"OnIqrRemove", TextId::MapHintIqrRemove},
    {u"OnIqrShowPrev", TextId::MapHintIqrShowPrev},
    {u"OnIqrShowNext", TextId::MapHintIqrShowNext},
    {u"OnIqrClose", TextId::MapHintIqrClose},
    {u"OnLsAdd", TextId::MapHintAdd},
    {u"OnLsInsert", TextId::MapHintInsert},
    {u"OnIqrAdd", TextId::MapHintAdd},
};

constexpr std::u16string_view LinkPrefix = u"javascript:";

}  // namespace

std::optional<std::u16string> MapStatusText(std::u16string_view text, unsigned& readyCount) {
    if (text.empty()) return std::nullopt;
    if (text == Text(TextId::StatusReady)) {
        // Every eighth "Listo" reminds the user of the map's keys; the others leave the bar alone.
        if (++readyCount % 8 == 0) return std::u16string(Text(TextId::MapReadyShiftHint));
        return std::nullopt;
    }
    if (text.starts_with(LinkPrefix)) {
        const std::u16string_view call = text.substr(LinkPrefix.size());
        for (const LinkHint& link : LinkHints)
            if (call.starts_with(link.name) && call.substr(link.name.size()).starts_with(u"("))
                return std::u16string(Text(link.hint));
        if (call.starts_with(u"void(")) return std::nullopt;
    }
    return std::u16string(text);
}

}  // namespace wayloom

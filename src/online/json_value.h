// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small reader of JSON answers (Nominatim, OSRM): whole documents only, so a cut body is refused.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wayloom {

struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // UTF-8
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    // The member of that name of an object, or null.
    const JsonValue* find(std::string_view name) const;
};

std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace wayloom

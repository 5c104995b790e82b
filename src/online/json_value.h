// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small reader of JSON answers (Nominatim, OSRM): whole documents only, so a cut body is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wayloom {

struct JsonMember;

struct JsonValue {
    enum class Type { Null, Boolean, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // UTF-8
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;  // a vector may hold a type complete only later; a pair may not

    // The member of that name of an object, or null.
    const JsonValue* find(std::string_view name) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace wayloom

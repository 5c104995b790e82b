// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/address_answer.h"

#include "base/string_table.h"
#include "base/text_codec.h"
#include "model/entry_name.h"
#include "online/json_value.h"

namespace wayloom {

namespace {

char16_t Lower(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 0x20);
    return c;
}

// The text between the first `open` and the first `close` after it; nullopt when `open` is
// missing, an empty optional text when the close is.
struct Between {
    bool opened = false;
    bool closed = false;
    std::u16string text;
};
Between FindBetween(std::u16string_view body, std::u16string_view open, std::u16string_view close) {
    Between found;
    const std::size_t start = FindNoCase(body, open);
    if (start == std::u16string_view::npos) return found;
    found.opened = true;
    const std::size_t from = start + open.size();
    const std::size_t end = FindNoCase(body, close, from);
    if (end == std::u16string_view::npos) return found;
    found.closed = true;
    found.text = body.substr(from, end - from);
    return found;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && FindNoCase(a, b) == 0;
}

// ", " + country ends the address.
bool CutCountry(std::u16string& address, std::u16string_view country) {
    const std::u16string suffix = u", " + std::u16string(country);
    const std::size_t at = FindNoCase(address, suffix);
    if (at == std::u16string::npos || at + suffix.size() != address.size()) return false;
    address.resize(at);
    return true;
}

}  // namespace

std::size_t FindNoCase(std::u16string_view text, std::u16string_view what, std::size_t from) {
    if (what.empty()) return from <= text.size() ? from : std::u16string_view::npos;
    for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && Lower(text[i + k]) == Lower(what[k])) ++k;
        if (k == what.size()) return i;
    }
    return std::u16string_view::npos;
}

std::u16string TidyAddress(std::u16string address) {
    TrimText(address);
    if (!address.starts_with(u"No. ")) {
        if (!CutCountry(address, Text(TextId::CountrySpainLocal))) CutCountry(address, Text(TextId::CountrySpainEnglish));
        TrimText(address);
    }
    return address;
}

GeocodeAnswer ReadGoogleGeocode(std::string_view bytes) {
    const std::u16string body = FromUtf8(bytes);
    const Between address = FindBetween(body, u"<formatted_address>", u"</formatted_address>");
    if (address.closed) return {GeocodeOutcome::Address, TidyAddress(address.text)};
    if (address.opened) return {GeocodeOutcome::NoAddress, {}};
    const Between status = FindBetween(body, u"<status>", u"</status>");
    if (!status.closed) return {};
    if (EqualsNoCase(status.text, u"OVER_QUERY_LIMIT")) return {GeocodeOutcome::AskAgain, {}};
    if (EqualsNoCase(status.text, u"REQUEST_DENIED")) return {GeocodeOutcome::Denied, {}};
    if (EqualsNoCase(status.text, u"ZERO_RESULTS")) return {GeocodeOutcome::NoAddress, {}};
    return {};
}

GeocodeAnswer ReadNominatimReverse(std::string_view body) {
    const std::optional<JsonValue> answer = ParseJson(body);
    if (!answer || answer->type != JsonValue::Type::Object) return {};
    if (const JsonValue* name = answer->find("display_name"); name && name->type == JsonValue::Type::String) {
        std::u16string address = TidyAddress(FromUtf8(name->text));
        if (address.empty()) return {GeocodeOutcome::NoAddress, {}};
        return {GeocodeOutcome::Address, std::move(address)};
    }
    if (answer->find("error")) return {GeocodeOutcome::NoAddress, {}};
    return {};
}

std::u16string WithAddress(std::u16string_view name, std::u16string_view address) {
    std::u16string result(name);
    std::size_t at = result.rfind(u'@');
    if (at == std::u16string::npos) {
        at = result.size();
        result += u'@';
    }
    result.resize(at + 1);
    if (result.size() < MaxNameLength) result += address.substr(0, MaxNameLength - result.size());
    return result;
}

std::u16string WithoutAddress(std::u16string_view name) {
    const std::size_t at = name.rfind(u'@');
    if (at == std::u16string_view::npos || name.size() <= 1) return std::u16string(name);
    return std::u16string(name.substr(0, at));
}

}  // namespace wayloom

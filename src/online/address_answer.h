// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answers of the two reverse-geocoding services turned into an address text, and the address
// part of an entry name: the text after its last "@".
#include <string>
#include <string_view>

namespace wayloom {

enum class GeocodeOutcome {
    Address,    // `address` holds it
    NoAddress,  // nothing at this point: the name loses its address part
    AskAgain,   // too many requests: wait and ask for the same point again
    Denied,     // the service refuses
    Failed,     // an answer that cannot be read
};

struct GeocodeAnswer {
    GeocodeOutcome outcome = GeocodeOutcome::Failed;
    std::u16string address;  // tidied
};

// The XML answer of the Google-style service, searched as text: the first formatted address, else
// the status.
GeocodeAnswer ReadGoogleGeocode(std::string_view body);
// Nominatim's JSON "reverse" answer: its display_name, or its "error" for a point without address.
GeocodeAnswer ReadNominatimReverse(std::string_view body);

// Trimmed, without control and formatting characters and, unless it begins with "No. ", without a
// final ", España" or ", Spain".
std::u16string TidyAddress(std::u16string address);

// The name with its address part replaced by `address` ("@" added when missing), cut to 255
// characters.
std::u16string WithAddress(std::u16string_view name, std::u16string_view address);
// The name cut at its last "@"; unchanged (nullopt-like: same text) when it has none or is "@" alone.
std::u16string WithoutAddress(std::u16string_view name);

// Case-insensitive search (ASCII and Latin-1 letters), from `from`; npos when absent.
std::size_t FindNoCase(std::u16string_view text, std::u16string_view what, std::size_t from = 0);

}  // namespace wayloom

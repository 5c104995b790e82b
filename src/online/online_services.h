// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the online commands send their requests. Every address comes from the profile's section
// "Services", so a user can switch a host that changes its terms without a new program, and tests
// point them at a local server.
#include <filesystem>
#include <string>
#include <string_view>

#include "map/map_services.h"

namespace wayloom {

enum class AddressProvider { Nominatim, Google };
enum class RouteProvider { Osrm, Google };

struct OnlineServices {
    AddressProvider addressProvider = AddressProvider::Nominatim;
    std::string nominatim = "https://nominatim.openstreetmap.org/";
    std::string google = "https://maps.googleapis.com/";  // geocoding and the distance matrix
    std::string googleKey;                                 // appended as "&key=" when set
    RouteProvider routeProvider = RouteProvider::Osrm;
    std::string routeOsrm{DefaultRoutingHost};  // the OSRM server of road distances
    // Host of /download/Ephemeris.cab, over https; a configured http host is used as it is.
    std::string ephemeris = "https://home.tomtom.com/";
    std::string versionFile = "https://wayloom.example.org/WayloomEd/VersionEs.inf";
    // Nominatim's answers kept between runs, beside the profile; empty: not kept.
    std::filesystem::path addressCache;
};

// "http://host/" + "path": exactly one slash between them.
std::string JoinAddress(const std::string& host, const std::string& path);

// "Wayloom/VERSION (+https://...)", the agent every request of the program names (the window's web
// and the converter's).
std::string ProgramUserAgent(std::string_view version);

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The open web services the map page uses. Their addresses come from the profile's section
// "Services", so a user can switch a host that changes its policy, and tests use a local server.
#include <array>
#include <string>
#include <string_view>

namespace wayloom {

// The routing service of openstreetmap.org's own directions (FOSSGIS): its policy allows light use
// by a program that names itself in its User-Agent, at most one request a second, with
// OpenStreetMap credited. The map's routes and nearest road and "Auto Ruta..." all ask it.
inline constexpr std::string_view DefaultRoutingHost = "https://routing.openstreetmap.de/routed-car/";

struct MapServices {
    // Leaflet tile templates: OpenStreetMap, OpenTopoMap, CyclOSM.
    std::array<std::u16string, 3> tiles{u"https://tile.openstreetmap.org/{z}/{x}/{y}.png",
                                        u"https://{s}.tile.opentopomap.org/{z}/{x}/{y}.png",
                                        u"https://{s}.tile-cyclosm.openstreetmap.fr/cyclosm/{z}/{x}/{y}.png"};
    std::u16string nominatim = u"https://nominatim.openstreetmap.org/";  // reverse geocoding and search
    std::u16string osrm{DefaultRoutingHost.begin(), DefaultRoutingHost.end()};  // routes and the nearest road
    std::u16string wikipedia = u"https://{lang}.wikipedia.org/w/api.php";
    std::u16string elevation;  // none by default: the elevation box is left out
};

}  // namespace wayloom

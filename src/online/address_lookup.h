// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Consultar Direcciones": the street address of each entry's point appended to its name after an
// "@", asked of the chosen reverse-geocoding service (Nominatim by default).
#include <string>

#include "online/address_cache.h"
#include "online/online_services.h"
#include "online/service_wait.h"
#include "online/web_fetch.h"
#include "table/document.h"

namespace wayloom {

struct AddressLookup {
    WebFetch& web;
    const OnlineServices& services;
    AddressCache& cache;       // Nominatim's answers
    RequestSpacing& spacing;   // Nominatim: one request a second
};

// The selected rows, or all rows when none is selected (then rows whose name has an "@" are left
// alone). All changes form one undo step; an error or Escape keeps those made before it.
void LookUpAddresses(Document& document, const AddressLookup& lookup);

// "LAT,LNG" in five decimals: the request's point and the cache's key.
std::string PointKey(double lat, double lng);

}  // namespace wayloom

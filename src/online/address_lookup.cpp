// SPDX-License-Identifier: GPL-3.0-or-later
#include "online/address_lookup.h"

#include <optional>
#include <vector>

#include "base/string_table.h"
#include "base/text_codec.h"
#include "model/coordinate_text.h"
#include "model/entry_name.h"
#include "online/address_answer.h"
#include "table/edit_step.h"
#include "table/table_wrappers.h"

namespace wayloom {

namespace {

constexpr int AskAgainWait = 500;  // milliseconds after OVER_QUERY_LIMIT

struct Point {
    double lat = 0;
    double lng = 0;
};

std::optional<Point> RowPoint(const Document& document, int row) {
    const WorkTable& table = document.table;
    if (!table.hasBothCoordinates(row)) return std::nullopt;
    return Point{ReadDisplayedCoordinate(table.text(row, ColumnLat), document.display()),
                 ReadDisplayedCoordinate(table.text(row, ColumnLng), document.display())};
}

std::string Decimals(double value) { return ToUtf8(FormatFiveDecimals(value)); }

std::string RequestAddress(const OnlineServices& services, const Point& point) {
    const std::string lat = Decimals(point.lat), lng = Decimals(point.lng);
    if (services.addressProvider == AddressProvider::Google) {
        std::string url = JoinAddress(services.google, "maps/api/geocode/xml?latlng=" + lat + "," + lng + "&sensor=false");
        if (!services.googleKey.empty()) url += "&key=" + services.googleKey;
        return url;
    }
    return JoinAddress(services.nominatim,
                       "reverse?format=jsonv2&zoom=18&addressdetails=0&accept-language=es&lat=" + lat + "&lon=" + lng);
}

// One point asked: the answer, or the message that ends the lookup (empty for Escape).
struct Asked {
    std::optional<GeocodeAnswer> answer;
    std::optional<TextId> failure;
};

Asked Ask(Document& document, const AddressLookup& lookup, const Point& point) {
    const bool nominatim = lookup.services.addressProvider == AddressProvider::Nominatim;
    const std::string key = PointKey(point.lat, point.lng);
    if (nominatim) {
        if (std::optional<std::u16string> kept = lookup.cache.find(key))
            return {GeocodeAnswer{kept->empty() ? GeocodeOutcome::NoAddress : GeocodeOutcome::Address, *kept}, {}};
        lookup.spacing.waitTurn(*document.ui());
    }
    const FetchResult fetched = lookup.web.fetch({.url = RequestAddress(lookup.services, point)});
    if (nominatim) lookup.spacing.answered();
    switch (fetched.status) {
    case FetchStatus::Ok: break;
    case FetchStatus::Cancelled: return {};
    case FetchStatus::Empty: return {{}, TextId::LookupNoInformation};
    default: return {{}, nominatim ? TextId::LookupNoConnectionNominatim : TextId::LookupNoConnection};
    }
    GeocodeAnswer answer = nominatim ? ReadNominatimReverse(fetched.body) : ReadGoogleGeocode(fetched.body);
    if (nominatim && (answer.outcome == GeocodeOutcome::Address || answer.outcome == GeocodeOutcome::NoAddress))
        lookup.cache.put(key, answer.address);
    return {std::move(answer), {}};
}

}  // namespace

std::string PointKey(double lat, double lng) { return Decimals(lat) + "," + Decimals(lng); }

void LookUpAddresses(Document& document, const AddressLookup& lookup) {
    WorkTable& table = document.table;
    UiPort& ui = *document.ui();
    const bool allRows = table.selectedCount() == 0;
    std::vector<int> rows;
    for (int row = allRows ? 0 : table.nextSelected(-1); row >= 0 && row < table.rowCount();
         row = allRows ? row + 1 : table.nextSelected(row))
        rows.push_back(row);
    const std::u16string total = NumberText(static_cast<long long>(rows.size()));

    std::optional<TextId> failure;
    {
        EditStep step(document, {.busy = true});
        bool changedOne = false;
        const auto write = [&](int row, const std::u16string& before, std::u16string name) {
            CleanEntryName(name);
            if (name == before) return;
            document.view()->ensureRowVisible(row);
            SetCellText(document, row, ColumnName, name);
            step.changed(row);
            if (!changedOne && rows.size() > 1) document.view()->fitColumnWidths(ColumnName, false, false);
            changedOne = true;
        };
        for (std::size_t i = 0; i < rows.size();) {
            ui.showStatus(FormatText(TextId::LookupProgress, {NumberText(static_cast<long long>(i)), total}));
            if (ui.pumpMessages(true)) break;
            const int row = rows[i];
            const std::u16string name = table.text(row, ColumnName).substr(0, MaxNameLength);
            if (allRows && name.find(u'@') != std::u16string::npos) {
                ++i;
                continue;
            }
            const std::optional<Point> point = RowPoint(document, row);
            if (!point) {
                write(row, name, WithoutAddress(name));
                ++i;
                continue;
            }
            const Asked asked = Ask(document, lookup, *point);
            if (!asked.answer) {
                failure = asked.failure;
                break;
            }
            const GeocodeOutcome outcome = asked.answer->outcome;
            if (outcome == GeocodeOutcome::AskAgain) {
                WaitMilliseconds(ui, AskAgainWait);
                continue;
            }
            if (outcome == GeocodeOutcome::Denied || outcome == GeocodeOutcome::Failed) {
                failure = outcome == GeocodeOutcome::Denied ? TextId::LookupDenied : TextId::LookupNoInformation;
                break;
            }
            write(row, name, outcome == GeocodeOutcome::Address ? WithAddress(name, asked.answer->address) : WithoutAddress(name));
            ++i;
        }
        document.view()->fitColumnWidths(ColumnName, false, false);
    }
    if (failure) ui.showMessage(Text(*failure), MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
}

}  // namespace wayloom

// SPDX-License-Identifier: GPL-3.0-or-later
// ITN against a real peer, GPSBabel 1.8 (its last release that reads and writes ITN): what we write
// it reads with the same names and coordinates, and what it writes we read the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "format_test_support.h"
#include "support/temp_folder.h"
#include "base/text_codec.h"

namespace wayloom {
namespace {

using test::AddRow;
using test::TempFolder;

// Coordinates as five-decimal texts: what we write and read, and a peer's values rounded to them.
struct Place {
    std::string name;  // UTF-8
    // Compared as texts, so gpsbabel's coordinates are rounded with test::FiveDecimals first.
    std::string lng;
    std::string lat;
};

bool GpsbabelReadsItn() {
    // Lists gpsbabel's formats with -^3 and looks for a tab-delimited tomtom_itn entry; both a
    // zero exit status and that entry are needed.
    FILE* pipe = popen("gpsbabel -^3 2>/dev/null", "r");
    if (!pipe) return false;
    std::string formats;
    char buffer[4096];
    while (const std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) formats.append(buffer, got);
    return pclose(pipe) == 0 && formats.find("\ttomtom_itn\t") != std::string::npos;
}

std::string Unescape(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), character);
    return text;
}

class ItnInterop : public testing::Test {
protected:
    void SetUp() override {
        if (!GpsbabelReadsItn()) GTEST_SKIP() << "gpsbabel with tomtom_itn is not installed";
    }
    void Gpsbabel(const std::string& arguments) {
        // Running from inside the folder lets the arguments use bare file names; gpsbabel's errors
        // go to gpsbabel.log there and are shown on failure.
        const std::string command = "cd '" + folder.path().string() + "' && gpsbabel " + arguments + " 2> gpsbabel.log";
        // A failed ASSERT_EQ returns only from this helper, so the calling test goes on.
        ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << folder.read("gpsbabel.log");
    }
    // The route points of a GPX file gpsbabel wrote: <rtept lat="..." lon="..."> <name>...</name>.
    std::vector<Place> RoutePoints(const std::string& gpxName) {
        const std::string gpx = folder.read(gpxName);
        // Finds the text after open, starting from position at, and stops at close, leaving at on
        // close so that the next search, and the next <rtept, starts after it.
        auto between = [&](const std::string& open, const std::string& close, std::size_t& at) {
            const std::size_t start = gpx.find(open, at) + open.size();
            at = gpx.find(close, start);
            return gpx.substr(start, at - start);
        };
        std::vector<Place> places;
        // Plain text scanning: each point is taken as lat, then lon, then its name, in that order
        // within the file.
        for (std::size_t at = gpx.find("<rtept "); at != std::string::npos; at = gpx.find("<rtept ", at)) {
            const std::string lat = between("lat=\"", "\"", at);
            const std::string lng = between("lon=\"", "\"", at);
            const std::string name = between("<name>", "</name>", at);
            // Names come back with their XML entities undone.
            places.push_back({Unescape(name), test::FiveDecimals(lng), test::FiveDecimals(lat)});
        }
        return places;
    }
    static void ExpectSamePlaces(const std::vector<Place>& actual, const std::vector<Place>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].name, expected[i].name);
            EXPECT_EQ(actual[i].lng, expected[i].lng) << expected[i].name;
            EXPECT_EQ(actual[i].lat, expected[i].lat) << expected[i].name;
        }
    }

    TempFolder folder;
};

// Names gpsbabel writes back unchanged: Latin-1 only, and no commas (gpsbabel drops them).
const std::vector<Place> Latin1Places = {
    {"Amsterdam", "4.89355", "52.37187"},
    {"\xC3\x81vila", "-4.70000", "40.65000"},
    {"K\xC3\xB6ln Hbf", "6.95833", "50.94278"},
    {"Plaza Mayor 1 & \"Real\"", "-3.70738", "40.41553"},
    {"Zero", "0.00000", "0.00000"},
    {"Tiny west", "-0.00001", "-0.00001"},
    {"Edge east", "180.00000", "90.00000"},
    {"Edge west", "-179.99999", "-89.99999"},
};

// Adds a name outside Latin-1, which makes our writer produce the UTF-8 form of ITN.
std::vector<Place> WithCjk() {
    std::vector<Place> places = Latin1Places;
    places.push_back({"\xE5\x8C\x97\xE4\xBA\xAC", "116.39723", "39.90750"});
    return places;
}

TEST_F(ItnInterop, GpsbabelReadsWhatWeWrite) {
    // Each set is written, converted and compared in turn, overwriting the same files.
    for (const std::vector<Place>& places : {Latin1Places, WithCjk()}) {
        HeldEntries list;
        for (const Place& place : places)
            AddRow(list, FromUtf8(place.name), FromUtf8(place.lng), FromUtf8(place.lat));
        folder.write("ours.itn", test::WriteOut(list, FileKind::Itn));
        Gpsbabel("-i tomtom_itn -f ours.itn -o gpx -F theirs.gpx");
        ExpectSamePlaces(RoutePoints("theirs.gpx"), places);
    }
}

TEST_F(ItnInterop, WeReadWhatGpsbabelWrites) {
    std::string csv = "Name,Latitude,Longitude\n";
    for (const Place& place : Latin1Places) {
        std::string quoted;
        for (char c : place.name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        // Example: Plaza Mayor 1 & "Real" becomes "Plaza Mayor 1 & ""Real""",40.41553,-3.70738
        // with the name first.
        csv += "\"" + quoted + "\"," + place.lat + "," + place.lng + "\n";
    }
    folder.write("source.csv", csv);
    // gpsbabel writes routes as ITN: the points become one route first.
    Gpsbabel("-i unicsv -f source.csv -x transform,rte=wpt -o tomtom_itn -F theirs.itn");
    HeldEntries list;
    ASSERT_EQ(test::ReadInto(list, FileKind::Itn, folder.read("theirs.itn")), std::nullopt);
    std::vector<Place> read;
    for (const ListedEntry& entry : list.entries)
        read.push_back({ToUtf8(entry.name), ToUtf8(entry.lng), ToUtf8(entry.lat)});
    // Our reader must give back the table in order, names and five-decimal coordinates alike.
    ExpectSamePlaces(read, Latin1Places);
}

}  // namespace
}  // namespace wayloom

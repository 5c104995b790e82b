// SPDX-License-Identifier: GPL-3.0-or-later
// GPX, KML and GPI against a real peer, GPSBabel: what we write it reads with the same names and
// coordinates, and what it writes we read the same way. Skipped where gpsbabel is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/format_test_support.h"
#include "model/coordinate_text.h"
#include "base/text_codec.h"

namespace wayloom {
namespace {

namespace fs = std::filesystem;

// Coordinates as five-decimal texts: what we write and read, and a peer's values rounded to them.
struct Place {
    std::string name;  // UTF-8
    // Kept as texts and compared as texts, so a peer's values go through test::FiveDecimals before
    // any comparison.
    std::string lng;
    std::string lat;
};

// Names that exercise escaping and encodings (never '>': the table holds no such name).
const std::vector<Place> Places = {
    {"Fish & Chips", "4.89355", "52.37187"},
    {"<b \"Quoted\" 'single' &amp;", "-3.70380", "40.41680"},
    {"北京 天安门", "116.39723", "39.90750"},
    {"Emoji 😀 point", "151.20930", "-33.86880"},
    {"Zero", "0.00000", "0.00000"},
    {"Edge west", "-179.99999", "-89.99999"},
    {"Edge east", "180.00000", "90.00000"},
    {"Café España ñ", "2.05432", "41.38925"},
    {"Plaza  Mayor, 1", "-0.00001", "0.00001"},
};

// Runs gpsbabel -V through the shell with all output discarded; any nonzero status counts as not
// installed.
bool HaveGpsbabel() { return std::system("gpsbabel -V > /dev/null 2>&1") == 0; }

class GpsbabelInterop : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp before dir_ is set, so TearDown of a skipped test deletes
        // nothing.
        if (!HaveGpsbabel()) GTEST_SKIP() << "gpsbabel is not installed";
        // The test's name keeps each test's directory apart, since the tests write files with the
        // same names, such as places.csv.
        dir_ = fs::temp_directory_path() /
               ("wayloom-interop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a cleanup failure from throwing out of TearDown.
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    static void WriteFile(const fs::path& path, const std::string& bytes) {
        // Binary mode keeps the bytes as given; the temporary stream is closed at the end of the
        // statement, so gpsbabel sees the whole file.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // Runs gpsbabel from one format to another; false when it fails.
    bool Convert(const std::string& from, const fs::path& in, const std::string& to, const fs::path& out) const {
        // Paths are single-quoted for the shell; each run's stdout and stderr overwrite the one
        // gpsbabel.log that a failure reports.
        const std::string command = "gpsbabel -i " + from + " -f '" + in.string() + "' -o " + to + " -F '" +
                                    out.string() + "' > '" + Path("gpsbabel.log").string() + "' 2>&1";
        const bool converted = std::system(command.c_str()) == 0;
        // The failure is non-fatal, so callers wrap the call in ASSERT_TRUE where the test must
        // stop.
        if (!converted) ADD_FAILURE() << command << "\n" << ReadFile(Path("gpsbabel.log"));
        return converted;
    }

    fs::path dir_;
};

// The fields of one line of gpsbabel's unicsv output (comma separated, "" inside quotes).
std::vector<std::string> SplitCsvLine(const std::string& line) {
    // Starting with one empty field makes a trailing comma give an empty last field: a,"x ""y""",
    // splits into a, x "y" and an empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            // Quotes are never kept; they only switch whether commas split.
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

std::vector<Place> ReadUnicsv(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    // Columns are found by header name, so the order in which gpsbabel writes its columns does not
    // matter.
    const std::vector<std::string> header = SplitCsvLine(line);
    const auto column = [&](const std::string& name) {
        // A name missing from the header gives header.size(), so every data line as wide as the
        // header is then reported as short.
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const std::size_t name = column("Name"), lat = column("Latitude"), lng = column("Longitude");
    std::vector<Place> places;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        const std::vector<std::string> fields = SplitCsvLine(line);
        if (std::max({name, lat, lng}) >= fields.size()) {
            ADD_FAILURE() << "short unicsv line: " << line;
            continue;
        }
        // Rounding to five-decimal texts lets gpsbabel's precision differ from the table's.
        places.push_back({fields[name], test::FiveDecimals(fields[lng]), test::FiveDecimals(fields[lat])});
    }
    return places;
}

std::string UnicsvOf(const std::vector<Place>& places) {
    // The first place becomes 1,52.37187,4.89355,"Fish & Chips": latitude comes before longitude,
    // and quotes in names are doubled.
    std::string csv = "No,Latitude,Longitude,Name\n";
    int number = 0;
    for (const Place& place : places) {
        std::string quoted;
        for (const char c : place.name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        csv += std::to_string(++number) + "," + place.lat + "," + place.lng + ",\"" + quoted + "\"\n";
    }
    return csv;
}

std::vector<Place> PlacesOf(const HeldEntries& list) {
    std::vector<Place> places;
    for (const ListedEntry& entry : list.entries)
        places.push_back({ToUtf8(entry.name), ToUtf8(entry.lng), ToUtf8(entry.lat)});
    return places;
}

// Both vectors are taken by value, so sorting by name for a set comparison leaves the callers'
// vectors untouched.
void ExpectSamePlaces(std::vector<Place> actual, std::vector<Place> expected, bool asSets) {
    if (asSets) {
        const auto byName = [](const Place& a, const Place& b) { return a.name < b.name; };
        std::sort(actual.begin(), actual.end(), byName);
        std::sort(expected.begin(), expected.end(), byName);
    }
    // On a size mismatch this returns only from the helper, before any index goes out of range.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].name, expected[i].name);
        EXPECT_EQ(actual[i].lng, expected[i].lng) << expected[i].name;
        EXPECT_EQ(actual[i].lat, expected[i].lat) << expected[i].name;
    }
}

void AddPlaces(HeldEntries& list, const std::vector<Place>& places) {
    for (const Place& place : places)
        test::AddRow(list, FromUtf8(place.name), FromUtf8(place.lng), FromUtf8(place.lat));
}

// Our GPX and KML go through gpsbabel to unicsv and must give back the table in the same order.
TEST_F(GpsbabelInterop, ReadsTheGpxAndKmlWeWrite) {
    HeldEntries list;
    AddPlaces(list, Places);
    for (const auto& [kind, format] : {std::pair{FileKind::Gpx, "gpx"}, std::pair{FileKind::Kml, "kml"}}) {
        SCOPED_TRACE(format);
        const fs::path ours = Path(std::string("ours.") + format);
        WriteFile(ours, test::WriteOut(list, kind));
        const fs::path csv = Path(std::string("ours-") + format + ".csv");
        // A failure ends the whole test, so a failed GPX conversion also skips the KML run.
        ASSERT_TRUE(Convert(format, ours, "unicsv", csv));
        ExpectSamePlaces(ReadUnicsv(ReadFile(csv)), Places, false);
    }
}

TEST_F(GpsbabelInterop, WeReadTheGpxAndKmlItWrites) {
    const fs::path csv = Path("places.csv");
    // One unicsv source is turned into each format in turn for our reader.
    WriteFile(csv, UnicsvOf(Places));
    for (const auto& [kind, format] : {std::pair{FileKind::Gpx, "gpx"}, std::pair{FileKind::Kml, "kml"}}) {
        SCOPED_TRACE(format);
        const fs::path theirs = Path(std::string("theirs.") + format);
        ASSERT_TRUE(Convert("unicsv", csv, format, theirs));
        HeldEntries list;
        ASSERT_EQ(test::ReadInto(list, kind, ReadFile(theirs)), std::nullopt);
        ExpectSamePlaces(PlacesOf(list), Places, false);
    }
}

TEST_F(GpsbabelInterop, WeReadTheGpiItWritesAsASet) {
    // gpsbabel writes GPI names in Windows-1252 with runs of blanks collapsed, orders the points its
    // own way and drops exact duplicates, so one is given twice.
    const std::vector<Place> places = {
        {"Café España ñ & <x", "2.05432", "41.38925"},
        {"Plaza Mayor, 1", "-0.00001", "0.00001"},
        {"Otro sitio", "-70.66667", "-33.45000"},
        {"Ávila", "-4.70000", "40.65000"},
        {"Edge", "179.99999", "-90.00000"},  // +180 is -180 in the signed units of the format
    };
    // The first place is given twice but expected once, so the size check shows that gpsbabel kept
    // one copy.
    std::vector<Place> withDuplicate = places;
    withDuplicate.push_back(places.front());
    const fs::path csv = Path("places.csv");
    WriteFile(csv, UnicsvOf(withDuplicate));
    const fs::path gpi = Path("theirs.gpi");
    ASSERT_TRUE(Convert("unicsv", csv, "garmin_gpi", gpi));
    HeldEntries list;
    ASSERT_EQ(test::ReadInto(list, FileKind::Gpi, ReadFile(gpi)), std::nullopt);
    ExpectSamePlaces(PlacesOf(list), places, true);
    // Every point read from a GPI file comes back as a destination.
    for (const ListedEntry& entry : list.entries) EXPECT_EQ(entry.mark, MarkDestination);
}

}  // namespace
}  // namespace wayloom

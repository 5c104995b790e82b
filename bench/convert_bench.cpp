// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion figures: a million waypoints converted by wayloom-convert, by GPSBabel and by GDAL's
// ogr2ogr side by side (GPX -> ITN, GPX -> KML, GPX -> CSV, KML -> ITN (the KML written before), ITN -> GPX, CSV UTF-8 -> GPX; each peer
// where it reads and writes the kinds). Each conversion runs as a child process; wall time,
// processor time (user + system) and peak resident memory come from wait4.
//
//   convert_bench [COUNT] [--runs N] [--convert PATH] [--gpsbabel PATH] [--ogr2ogr PATH] [--keep]
//
// COUNT waypoints (default 1,000,000) are written to a temporary folder as GPX, and as the CSV UTF-8
// file Wayloom reads; GPSBabel's unicsv reader gets the same lines after its field-name line. The ITN
// input of ITN -> GPX is the file wayloom-convert wrote in GPX -> ITN. With --runs N each command runs
// N times and the fastest run counts. --keep leaves the folder in place.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_run.h"

#ifndef WAYLOOM_CONVERT_PATH
#define WAYLOOM_CONVERT_PATH ""
#endif

namespace {

namespace fs = std::filesystem;

using Measure = ChildRun;

Measure RunOnce(const std::vector<std::string>& command) { return RunChild(command); }

// The fastest of `runs` runs (by wall time); a failed run ends the series.
Measure Run(const std::vector<std::string>& command, int runs) {
    Measure best;
    for (int i = 0; i < runs; ++i) {
        const Measure m = RunOnce(command);
        if (!m.ok) return m;
        if (!best.ok || m.wall < best.wall) best = m;
    }
    return best;
}

// Entries in an output file, counted by a marker that starts each one. The file is read a piece at a
// time: the next child is forked from this process, and its peak memory counts the pages this one
// holds then.
long CountOccurrences(const fs::path& file, std::string_view marker) {
    std::ifstream in(file, std::ios::binary);
    std::string data;
    std::vector<char> piece(1 << 20);
    long count = 0;
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        data.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        std::size_t at = data.find(marker);
        std::size_t searched = 0;  // markers that start before it were counted
        for (; at != std::string::npos; at = data.find(marker, at + marker.size())) {
            ++count;
            searched = at + marker.size();
        }
        // A marker may begin in the last bytes and end in the next piece.
        const std::size_t keep = std::min(data.size() - searched, marker.size() - 1);
        data.erase(0, data.size() - keep);
    }
    return count;
}

void AppendFixed(std::string& out, double value, int decimals) {
    char buffer[64];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr);
}

// Distinct names, about one in five with accented letters (all within Windows-1252).
void AppendName(std::string& out, int i, bool forMarkup) {
    static constexpr std::string_view Prefixes[] = {
        "Gasolinera ", "Caf\xC3\xA9 Mar\xC3\xADn ", "Parking ", "Hotel ", "Restaurante ", "Plaza ",
        "Mirador ", "Puente ", "Estaci\xC3\xB3n ", "A\xC3\xB1o Nuevo ",
    };
    const std::string_view prefix = Prefixes[i % 7 == 3 ? 1 + (i / 7) % 2 * 7 : (i / 3) % 10];
    out += prefix;
    if (i % 11 == 0) out += forMarkup ? "Smith &amp; Co " : "Smith & Co ";
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, i).ptr);
}

// Points spread over the Iberian peninsula, six decimals like a device's export.
void Coordinates(int i, double& lng, double& lat) {
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    lng = -9.3 + (h % 12000000) * 1e-6;
    lat = 36.0 + ((h >> 7) % 7800000) * 1e-6;
}

bool WriteInputs(const fs::path& folder, int count) {
    std::ofstream gpx(folder / "points.gpx", std::ios::binary);
    std::ofstream csv(folder / "points.csv", std::ios::binary);
    std::ofstream unicsv(folder / "points-unicsv.csv", std::ios::binary);
    gpx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"convert_bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    csv << "\xEF\xBB\xBF";
    unicsv << "\xEF\xBB\xBFlon,lat,name\r\n";
    std::string gpxChunk, csvChunk;
    for (int i = 0; i < count; ++i) {
        double lng, lat;
        Coordinates(i, lng, lat);
        gpxChunk += "  <wpt lat=\"";
        AppendFixed(gpxChunk, lat, 6);
        gpxChunk += "\" lon=\"";
        AppendFixed(gpxChunk, lng, 6);
        gpxChunk += "\">\n    <name>";
        AppendName(gpxChunk, i, true);
        gpxChunk += "</name>\n  </wpt>\n";
        AppendFixed(csvChunk, lng, 6);
        csvChunk += ',';
        AppendFixed(csvChunk, lat, 6);
        csvChunk += ',';
        AppendName(csvChunk, i, false);
        csvChunk += "\r\n";
        if (gpxChunk.size() > (1 << 20) || i + 1 == count) {
            gpx << gpxChunk;
            csv << csvChunk;
            unicsv << csvChunk;
            gpxChunk.clear();
            csvChunk.clear();
        }
    }
    gpx << "</gpx>\n";
    return gpx.good() && csv.good() && unicsv.good();
}

// The machine's load averages: figures taken while other work runs are slower and noisier.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

bool IsExecutable(const std::string& path) { return !path.empty() && access(path.c_str(), X_OK) == 0; }

// Output formats gpsbabel 1.8 offers (its -^3 listing), or nothing when it cannot be run.
std::string GpsbabelFormats(const std::string& gpsbabel) {
    if (!IsExecutable(gpsbabel)) return {};
    const std::string command = "'" + gpsbabel + "' -^3 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string listing;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) listing.append(buffer, got);
    pclose(pipe);
    return listing;
}

bool GpsbabelHas(const std::string& listing, std::string_view format) {
    std::string needle = "\t";
    needle.append(format);
    needle += '\t';
    for (std::size_t at = listing.find("file\t"); at != std::string::npos; at = listing.find("\nfile\t", at + 1)) {
        const std::size_t end = listing.find('\n', at + 1);
        if (listing.substr(at, end - at).find(needle) != std::string::npos) return true;
    }
    return false;
}

// A peer's command: the words before the input, the input, the words before the output, the output.
struct PeerCommand {
    std::vector<std::string> beforeInput;
    std::string input;
    std::vector<std::string> beforeOutput;
    bool outputFirst = false;  // ogr2ogr names its output before its input
    std::vector<std::string> afterInput;  // ogr2ogr: the layer read
};

struct Conversion {
    const char* title;
    std::string input;   // ours
    std::string output;  // file name; the extension picks our writer
    std::optional<PeerCommand> babel;
    std::vector<const char*> babelFormats;
    std::optional<PeerCommand> ogr;
    std::string_view marker;  // what starts an entry in the output
};

void PrintMeasure(const char* tool, const Measure& m, long entries) {
    std::printf("  %-10s %8.2f s wall %8.2f s cpu %9.1f MB peak  %9ld entries\n", tool, m.wall, m.cpu(),
                m.peakKiB / 1024.0, entries);
}


// Runs a peer's command into `output`; prints and returns its measure (not ok when it failed).
Measure RunPeer(const char* tool, const std::string& program, const PeerCommand& peer, const fs::path& output,
                std::string_view marker, int runs) {
    std::vector<std::string> command{program};
    if (peer.outputFirst) {
        command.insert(command.end(), peer.beforeOutput.begin(), peer.beforeOutput.end());
        command.push_back(output.string());
        command.insert(command.end(), peer.beforeInput.begin(), peer.beforeInput.end());
        command.push_back(peer.input);
        command.insert(command.end(), peer.afterInput.begin(), peer.afterInput.end());
    } else {
        command.insert(command.end(), peer.beforeInput.begin(), peer.beforeInput.end());
        command.push_back(peer.input);
        command.insert(command.end(), peer.beforeOutput.begin(), peer.beforeOutput.end());
        command.push_back(output.string());
    }
    fs::remove(output);
    const Measure m = Run(command, runs);
    if (m.ok)
        PrintMeasure(tool, m, CountOccurrences(output, marker));
    else
        std::printf("  %s failed\n", tool);
    return m;
}

std::string Ratio(double theirs, double ours) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1fx", theirs / ours);
    return buffer;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 1000000;
    int runs = 1;
    bool keep = false;
    std::string convert = WAYLOOM_CONVERT_PATH;
    std::string gpsbabel = "/usr/bin/gpsbabel";
    std::string ogr2ogr = "/usr/bin/ogr2ogr";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--convert" && i + 1 < argc) convert = argv[++i];
        else if (argument == "--gpsbabel" && i + 1 < argc) gpsbabel = argv[++i];
        else if (argument == "--ogr2ogr" && i + 1 < argc) ogr2ogr = argv[++i];
        else if (argument == "--keep") keep = true;
        else if (!argument.starts_with("--") && std::atoi(argv[i]) > 0) count = std::atoi(argv[i]);
        else {
            std::fprintf(stderr,
                         "usage: %s [COUNT] [--runs N] [--convert PATH] [--gpsbabel PATH] [--ogr2ogr PATH] [--keep]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!IsExecutable(convert)) {
        std::fprintf(stderr, "wayloom-convert not found (%s); pass --convert PATH\n", convert.c_str());
        return 1;
    }
    const std::string listing = GpsbabelFormats(gpsbabel);
    if (listing.empty()) std::printf("gpsbabel (%s) cannot be run: its columns stay empty\n", gpsbabel.c_str());
    const bool haveOgr = IsExecutable(ogr2ogr);
    if (!haveOgr) std::printf("ogr2ogr (%s) cannot be run: its columns stay empty\n", ogr2ogr.c_str());

    std::string pattern = (fs::temp_directory_path() / "convert_bench.XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;
    std::printf("%d waypoints in %s, best of %d run%s, load average %s\n", count, folder.c_str(), runs,
                runs > 1 ? "s" : "", LoadAverage().c_str());
    if (!WriteInputs(folder, count)) {
        std::fprintf(stderr, "cannot write the input files\n");
        return 1;
    }
    auto at = [&](const char* name) { return (folder / name).string(); };

    // gpsbabel reads and writes ITN as a route only, so waypoints become a route on the way there.
    // ogr2ogr reads the GPX file's waypoints layer; it has no ITN driver.
    const Conversion conversions[] = {
        {"GPX -> ITN", at("points.gpx"), "gpx-to.itn",
         PeerCommand{{"-i", "gpx", "-f"}, at("points.gpx"), {"-x", "transform,rte=wpt,del", "-o", "tomtom_itn", "-F"}},
         {"gpx", "tomtom_itn"}, std::nullopt, "\n"},
        {"GPX -> KML", at("points.gpx"), "gpx-to.kml",
         PeerCommand{{"-i", "gpx", "-f"}, at("points.gpx"), {"-o", "kml", "-F"}}, {"gpx", "kml"},
         PeerCommand{{}, at("points.gpx"), {"-f", "KML"}, true, {"waypoints"}}, "<Placemark"},
        {"GPX -> CSV", at("points.gpx"), "gpx-to.csv",
         PeerCommand{{"-i", "gpx", "-f"}, at("points.gpx"), {"-o", "unicsv", "-F"}}, {"gpx", "unicsv"},
         PeerCommand{{}, at("points.gpx"), {"-f", "CSV", "-lco", "GEOMETRY=AS_XY"}, true, {"waypoints"}}, "\n"},
        {"KML -> ITN", at("gpx-to.kml"), "kml-to.itn",
         PeerCommand{{"-i", "kml", "-f"}, at("gpx-to.kml"), {"-x", "transform,rte=wpt,del", "-o", "tomtom_itn", "-F"}},
         {"kml", "tomtom_itn"}, std::nullopt, "\n"},
        {"ITN -> GPX", at("gpx-to.itn"), "itn-to.gpx",
         PeerCommand{{"-i", "tomtom_itn", "-f"}, at("gpx-to.itn"), {"-o", "gpx", "-F"}}, {"tomtom_itn", "gpx"},
         std::nullopt, "pt lat="},
        {"CSV -> GPX", at("points.csv"), "csv-to.gpx",
         PeerCommand{{"-i", "unicsv", "-f"}, at("points-unicsv.csv"), {"-o", "gpx", "-F"}}, {"unicsv", "gpx"},
         std::nullopt, "<wpt lat="},
    };

    struct Row {
        const char* title;
        Measure ours, babel, ogr;
        double inputMB = 0;  // the size of the input read
    };
    std::vector<Row> table;
    bool allOk = true;
    for (const Conversion& c : conversions) {
        std::printf("%s\n", c.title);
        const fs::path ourOutput = folder / c.output;
        const Measure ours = Run({convert, c.input, ourOutput.string()}, runs);
        if (!ours.ok) {
            std::printf("  wayloom-convert failed\n");
            allOk = false;
            continue;
        }
        PrintMeasure("wayloom", ours, CountOccurrences(ourOutput, c.marker));
        std::error_code sizeError;
        Row row{c.title, ours, {}, {}, static_cast<double>(fs::file_size(c.input, sizeError)) / 1e6};
        bool babelCan = !listing.empty() && c.babel;
        for (const char* format : c.babelFormats) {
            if (babelCan && !GpsbabelHas(listing, format)) {
                std::printf("  gpsbabel lacks the %s format\n", format);
                babelCan = false;
            }
        }
        if (babelCan) row.babel = RunPeer("gpsbabel", gpsbabel, *c.babel, folder / ("babel-" + c.output), c.marker, runs);
        if (haveOgr && c.ogr) row.ogr = RunPeer("ogr2ogr", ogr2ogr, *c.ogr, folder / ("ogr-" + c.output), c.marker, runs);
        std::fflush(stdout);
        table.push_back(row);
    }

    std::printf("\n%-11s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "conversion", "ours s", "babel s", "ogr s",
                "faster", "ours cpu", "peer cpu", "in MB/s", "ours MB", "babel MB", "ogr MB");
    for (const Row& row : table) {
        const auto seconds = [](const Measure& m) { return m.ok ? std::to_string(m.wall).substr(0, 5) : std::string("-"); };
        const auto megabytes = [](const Measure& m) {
            return m.ok ? std::to_string(m.peakKiB / 1024.0).substr(0, 6) : std::string("-");
        };
        // The faster peer of the row, by wall time.
        const Measure* peer = nullptr;
        for (const Measure* m : {&row.babel, &row.ogr})
            if (m->ok && (!peer || m->wall < peer->wall)) peer = m;
        std::printf("%-11s %8.3f %8s %8s %8s %8.3f %8s %8.0f %8.1f %8s %8s\n", row.title, row.ours.wall,
                    seconds(row.babel).c_str(), seconds(row.ogr).c_str(),
                    peer ? Ratio(peer->wall, row.ours.wall).c_str() : "-", row.ours.cpu(),
                    peer ? std::to_string(peer->cpu()).substr(0, 5).c_str() : "-", row.inputMB / row.ours.wall,
                    row.ours.peakKiB / 1024.0, megabytes(row.babel).c_str(), megabytes(row.ogr).c_str());
    }
    std::printf("faster: the faster peer's wall time / ours (goal >= 30); in MB/s: the input read per second of ours\n"
                "(goal for GPX -> ITN: >= 650, a million waypoints in 0.1 s); peak memory goal: 16 MB\n");
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
    if (keep)
        std::printf("files kept in %s\n", folder.c_str());
    else
        fs::remove_all(folder);
    return allOk ? 0 : 1;
}

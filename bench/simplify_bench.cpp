// SPDX-License-Identifier: GPL-3.0-or-later
// Track simplification against GPSBabel's: real-shaped tracks (a mountain road with hairpins, a
// motorway with long gentle curves, a city loop of right-angle turns back to its start) with a
// GPS's noise, thinned to N points by SimplifyTrack and by `gpsbabel -x simplify,count=N`, and the
// greatest deviation of each answer measured the same way (GreatestDeviation).
//   simplify_bench [--gpsbabel PATH] [--keep] [--largest COUNT]
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/distance.h"
#include "model/track_simplify.h"

namespace {

using namespace wayloom;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double MetresPerDegree = SphereRadius * DegreesToRadians;

// A walker on a flat plane around a start, turned into latitude and longitude.
struct Walker {
    double lat0, lon0;
    double x = 0, y = 0, heading = 0;  // metres east and north; radians from east
    std::vector<LatLon> points;

    void step(double metres, double turn) {
        heading += turn;
        x += metres * std::cos(heading);
        y += metres * std::sin(heading);
        points.push_back(at(x, y));
    }
    LatLon at(double east, double north) const {
        return {lat0 + north / MetresPerDegree, lon0 + east / (MetresPerDegree * std::cos(lat0 * DegreesToRadians))};
    }
};

// Switchbacks: 250..450 m legs with a gentle wiggle, then a hairpin of about 12 m radius, left and
// right in turn; 8 m a point (a car at 1 Hz).
std::vector<LatLon> MountainRoad(std::size_t count, std::mt19937& random) {
    Walker walker{42.6, 0.7};
    walker.heading = 0.3;
    std::uniform_real_distribution<double> leg(250, 450), wiggle(-0.004, 0.004);
    const double step = 8;
    int side = 1;
    while (walker.points.size() < count) {
        for (double done = 0, length = leg(random); done < length && walker.points.size() < count; done += step)
            walker.step(step, wiggle(random));
        const int turnSteps = 5;  // pi radians over 5 steps of 8 m: radius about 13 m
        for (int i = 0; i < turnSteps && walker.points.size() < count; ++i) walker.step(step, side * M_PI / turnSteps);
        side = -side;
    }
    return walker.points;
}

// Long gentle curves (radius 1.5 km and more), 30 m a point.
std::vector<LatLon> Motorway(std::size_t count, std::mt19937& random) {
    Walker walker{40.4, -3.7};
    std::uniform_real_distribution<double> curvature(-1 / 1500.0, 1 / 1500.0), length(800, 4000);
    const double step = 30;
    while (walker.points.size() < count) {
        const double k = curvature(random);
        for (double done = 0, l = length(random); done < l && walker.points.size() < count; done += step)
            walker.step(step, k * step);
    }
    return walker.points;
}

// Blocks of 100 m: a staircase out, two blocks north, the same staircase back, two blocks south to
// the start; 10 m a point. The loop is as long as the count asks.
std::vector<LatLon> CityLoop(std::size_t count, std::mt19937& random) {
    std::uniform_int_distribution<int> blocks(1, 4);
    std::vector<std::pair<int, int>> out;  // blocks east, blocks north
    const std::size_t pointsPerBlock = 10;
    std::size_t planned = 4 * pointsPerBlock;
    while (planned < count) {
        out.push_back({blocks(random), blocks(random)});
        planned += 2 * pointsPerBlock * static_cast<std::size_t>(out.back().first + out.back().second);
    }
    std::vector<std::pair<double, double>> moves;  // metres east, north
    for (const auto& [east, north] : out) moves.push_back({east * 100.0, 0}), moves.push_back({0, north * 100.0});
    moves.push_back({0, 200});
    for (auto it = out.rbegin(); it != out.rend(); ++it) moves.push_back({0, -it->second * 100.0}), moves.push_back({-it->first * 100.0, 0});
    moves.push_back({0, -200});
    Walker walker{48.85, 2.35};
    walker.points.push_back(walker.at(0, 0));
    for (const auto& [east, north] : moves) {
        const double length = std::hypot(east, north);
        const int steps = static_cast<int>(std::lround(length / 10));
        for (int i = 1; i <= steps; ++i) {
            walker.x += east / steps;
            walker.y += north / steps;
            walker.points.push_back(walker.at(walker.x, walker.y));
        }
    }
    // Thinned evenly to the count, keeping the start and the return to it.
    std::vector<LatLon> points;
    for (std::size_t i = 0; i < count; ++i)
        points.push_back(walker.points[i * (walker.points.size() - 1) / (count - 1)]);
    return points;
}

// A GPS's error: a slow drift (a few metres, correlated from fix to fix) and a little jitter;
// coordinates then rounded to the 7 decimals the GPX is written with. The last point of a closed
// loop stays on its first.
void AddNoise(std::vector<LatLon>& points, std::mt19937& random, bool closed) {
    std::normal_distribution<double> drift(0, 0.6), jitter(0, 0.8);
    double dx = 0, dy = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        dx = 0.95 * dx + drift(random);
        dy = 0.95 * dy + drift(random);
        LatLon& p = points[i];
        p.lat += (dy + jitter(random)) / MetresPerDegree;
        p.lon += (dx + jitter(random)) / (MetresPerDegree * std::cos(p.lat * DegreesToRadians));
        p.lat = std::round(p.lat * 1e7) / 1e7;
        p.lon = std::round(p.lon * 1e7) / 1e7;
    }
    if (closed) points.back() = points.front();
}

void WriteGpx(const fs::path& file, const std::vector<LatLon>& points) {
    std::ofstream out(file);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><name>T</name><trkseg>\n";
    char line[96];
    for (const LatLon& p : points) {
        std::snprintf(line, sizeof line, "<trkpt lat=\"%.7f\" lon=\"%.7f\"></trkpt>\n", p.lat, p.lon);
        out << line;
    }
    out << "</trkseg></trk>\n</gpx>\n";
}

// The points gpsbabel kept, as indices of the original points: each matched, in order, to the next
// original point with the same coordinates. Empty when the output cannot be matched.
std::vector<std::size_t> KeptIndices(const fs::path& file, const std::vector<LatLon>& points) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string gpx = text.str();
    std::vector<std::size_t> kept;
    std::size_t next = 0;
    const auto attribute = [&](std::size_t tag, const char* name) {
        const std::size_t at = gpx.find(name, tag);
        return at == std::string::npos ? NAN : std::strtod(gpx.c_str() + at + std::strlen(name), nullptr);
    };
    for (std::size_t tag = gpx.find("<trkpt"); tag != std::string::npos; tag = gpx.find("<trkpt", tag + 1)) {
        const double lat = attribute(tag, "lat=\"");
        const double lon = attribute(tag, "lon=\"");
        while (next < points.size() && (std::fabs(points[next].lat - lat) > 5e-8 || std::fabs(points[next].lon - lon) > 5e-8))
            ++next;
        if (next == points.size()) return {};
        kept.push_back(next++);
    }
    return kept;
}

double Milliseconds(Clock::duration elapsed) { return std::chrono::duration<double, std::milli>(elapsed).count(); }

}  // namespace

int main(int argc, char** argv) {
    std::string gpsbabel = "/usr/bin/gpsbabel";
    bool keep = false;
    std::size_t largest = 100000;  // the largest track (gpsbabel takes most of a minute over 100,000 points)
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--gpsbabel" && i + 1 < argc) gpsbabel = argv[++i];
        else if (argument == "--keep") keep = true;
        else if (argument == "--largest" && i + 1 < argc) largest = std::strtoul(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: %s [--gpsbabel PATH] [--keep] [--largest COUNT]\n", argv[0]);
            return 2;
        }
    }
    const bool haveBabel = access(gpsbabel.c_str(), X_OK) == 0;
    if (!haveBabel) std::printf("gpsbabel was not found at %s: its columns stay empty\n", gpsbabel.c_str());
    std::string pattern = (fs::temp_directory_path() / "simplify-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path folder = pattern;

    struct Shape {
        const char* name;
        std::function<std::vector<LatLon>(std::size_t, std::mt19937&)> make;
        bool closed;
    };
    const Shape shapes[] = {{"mountain", MountainRoad, false}, {"motorway", Motorway, false}, {"city loop", CityLoop, true}};
    std::printf("%-10s %7s %4s %12s %12s %7s %9s %9s\n", "track", "points", "N", "ours (m)", "gpsbabel (m)", "ratio",
                "ours ms", "babel ms");
    bool worse = false;
    for (const Shape& shape : shapes) {
        for (const std::size_t count : {1000u, 10000u, 100000u}) {
            if (count > largest) continue;
            std::mt19937 random(static_cast<unsigned>(count) * 7 + static_cast<unsigned>(shape.name[0]));
            std::vector<LatLon> points = shape.make(count, random);
            AddNoise(points, random, shape.closed);
            const fs::path input = folder / "track.gpx";
            if (haveBabel) WriteGpx(input, points);
            for (const std::size_t n : {48u, 200u}) {
                const Clock::time_point start = Clock::now();
                const std::vector<std::size_t> ours = SimplifyTrack(points, n);
                const double ourMs = Milliseconds(Clock::now() - start);
                const double ourDeviation = GreatestDeviation(points, ours);
                std::string babel = "-", ratio = "-", babelTime = "-";
                if (haveBabel) {
                    const fs::path output = folder / "simplified.gpx";
                    const std::string command = "'" + gpsbabel + "' -i gpx -f '" + input.string() +
                                                "' -x simplify,count=" + std::to_string(n) + " -o gpx -F '" +
                                                output.string() + "' 2>/dev/null";
                    const Clock::time_point babelStart = Clock::now();
                    const int status = std::system(command.c_str());
                    const double babelMs = Milliseconds(Clock::now() - babelStart);
                    const std::vector<std::size_t> theirs = status == 0 ? KeptIndices(output, points) : std::vector<std::size_t>{};
                    if (theirs.empty()) {
                        babel = "unmatched";
                    } else {
                        const double babelDeviation = GreatestDeviation(points, theirs);
                        char text[32];
                        std::snprintf(text, sizeof text, "%.2f", babelDeviation);
                        babel = text;
                        std::snprintf(text, sizeof text, "%.3f", babelDeviation > 0 ? ourDeviation / babelDeviation : 1.0);
                        ratio = text;
                        std::snprintf(text, sizeof text, "%.1f", babelMs);
                        babelTime = text;
                        if (ourDeviation > babelDeviation + 1e-9) worse = true;
                        if (theirs.size() > n || theirs.front() != 0 || theirs.back() != points.size() - 1)
                            babel += "*";  // gpsbabel kept more, or dropped an end
                    }
                }
                std::printf("%-10s %7zu %4zu %12.2f %12s %7s %9.1f %9s\n", shape.name, points.size(), n, ourDeviation,
                            babel.c_str(), ratio.c_str(), ourMs, babelTime.c_str());
            }
        }
    }
    if (!keep) fs::remove_all(folder);
    else std::printf("files kept in %s\n", folder.c_str());
    if (worse) std::printf("ours deviates more than gpsbabel's somewhere\n");
    return 0;
}

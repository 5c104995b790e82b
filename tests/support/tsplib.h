// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TSPLIB instances (EUC_2D and GEO) as route matrices, for the route tests and benchmark.
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "online/route_order.h"

namespace wayloom::test {

// Returns nullopt if the file cannot be opened, has no positive DIMENSION, has fewer coordinates
// than DIMENSION, or has a weight type other than EUC_2D or GEO. Reading stops at the first
// NODE_COORD_SECTION.
inline std::optional<RouteMatrix> ReadTsplib(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    // Turning colons and carriage returns into blanks lets "DIMENSION: 52", "DIMENSION : 52" and
    // CRLF files all read as the same words.
    for (char& c : text)
        if (c == '\r' || c == ':') c = ' ';
    std::istringstream words(text);
    std::string word, type;
    int n = 0;
    std::vector<double> x, y;
    while (words >> word) {
        if (word == "DIMENSION") words >> n;
        else if (word == "EDGE_WEIGHT_TYPE") words >> type;
        else if (word == "NODE_COORD_SECTION") {
            for (int i = 0; i < n; ++i) {
                double id, a, b;
                words >> id >> a >> b;
                x.push_back(a);
                y.push_back(b);
            }
            break;
        }
    }
    if (n <= 0 || static_cast<int>(x.size()) != n || (type != "EUC_2D" && type != "GEO")) return std::nullopt;
    // This is TSPLIB's GEO conversion: the integer part is degrees and the fractional part is
    // minutes, hence 5/3 = 100/60. For example, 40.25 becomes 40 + 5 × 0.25 / 3 = 40.4167°, then
    // radians, using the format's truncated pi.
    const auto geo = [](double v) {
        constexpr double Pi = 3.141592;
        const double degrees = static_cast<int>(v);
        return Pi * (degrees + 5.0 * (v - degrees) / 3.0) / 180.0;
    };
    // The matrix is row-major with d[i*n + j] the cost from i to j. The diagonal stays 0.
    RouteMatrix matrix{n, std::vector<std::int32_t>(static_cast<std::size_t>(n) * n, 0)};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            if (i == j) continue;
            std::int32_t d;
            if (type == "EUC_2D") {
                d = static_cast<std::int32_t>(std::lround(std::hypot(x[i] - x[j], y[i] - y[j])));
            } else {
                constexpr double R = 6378.388;
                const double q1 = std::cos(geo(y[i]) - geo(y[j]));
                const double q2 = std::cos(geo(x[i]) - geo(x[j]));
                const double q3 = std::cos(geo(x[i]) + geo(x[j]));
                // TSPLIB's GEO distance: an arc on a sphere of radius 6378.388, where adding 1.0
                // before truncation is the format's rounding rule. As in that format, x is
                // latitude and y is longitude.
                d = static_cast<std::int32_t>(R * std::acos(0.5 * ((1.0 + q1) * q2 - (1.0 - q1) * q3)) + 1.0);
            }
            matrix.d[static_cast<std::size_t>(i) * n + j] = d;
        }
    return matrix;
}

struct TsplibInstance {
    const char* name;
    long long optimum;
};
// Each instance's name and its listed optimal tour length.
inline constexpr TsplibInstance TsplibInstances[] = {
    {"ulysses22", 7013}, {"berlin52", 7542}, {"eil76", 538},    {"gr96", 55209},  {"kroA100", 21282},
    {"ch150", 6528},     {"gr202", 40160},   {"a280", 2579},    {"lin318", 42029}, {"pcb442", 50778},
    {"gr666", 294358},   {"rat783", 8806},   {"pr1002", 259045},
};

}  // namespace wayloom::test

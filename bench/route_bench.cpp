// SPDX-License-Identifier: GPL-3.0-or-later
// Route ordering on the TSPLIB instances (closed loops from node 1): the swap passes as they always
// were (no time bound), "Auto Ruta" as it is now (the shortest of those passes, nearest neighbour and
// the given order, passes bounded to 1 s), and "Optimizar". Prints the length over the optimum and
// the time of each.
//   route_bench [TSPLIB_FOLDER]
#include <chrono>
#include <cstdio>
#include <string>

#include "online/route_optimizer.h"
#include "online/route_order.h"
#include "support/tsplib.h"

using namespace wayloom;

namespace {

using Clock = std::chrono::steady_clock;

struct Figure {
    double overOptimum;  // percent
    double milliseconds;
};

template <class Run>
Figure Measure(const RouteMatrix& matrix, long long optimum, Run run) {
    const Clock::time_point start = Clock::now();
    const RouteOrder order = run();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return {100.0 * (static_cast<double>(RouteLength(matrix, order, RouteShape::Loop)) / optimum - 1.0), ms};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : WAYLOOM_TSPLIB_FOLDER;
    std::printf("%-10s %5s | %-18s | %-18s | %-18s\n", "instance", "n", "described passes", "Auto Ruta", "Optimizar");
    for (const test::TsplibInstance& instance : test::TsplibInstances) {
        const std::optional<RouteMatrix> matrix = test::ReadTsplib(folder + "/" + instance.name + ".tsp");
        if (!matrix) {
            std::printf("%-10s cannot be read\n", instance.name);
            continue;
        }
        const Figure described = Measure(*matrix, instance.optimum, [&] {
            RouteOrder nearest = NearestNeighbourOrder(*matrix, RouteShape::Loop);
            return SwapPasses(*matrix, nearest, RouteShape::Loop, true, Clock::time_point::max()).order;
        });
        RouteOrder planned;
        const Figure command = Measure(*matrix, instance.optimum, [&] {
            planned = PlanRoute(*matrix, RouteShape::Loop, true, std::chrono::milliseconds(1000)).order;
            return planned;
        });
        const Figure optimised = Measure(*matrix, instance.optimum, [&] {
            return OptimiseRoute(*matrix, RouteShape::Loop, planned, OptimiserBudget(matrix->n));
        });
        std::printf("%-10s %5d | %+7.2f%% %7.1f ms | %+7.2f%% %7.1f ms | %+7.2f%% %7.1f ms\n", instance.name, matrix->n,
                    described.overOptimum, described.milliseconds, command.overOptimum, command.milliseconds,
                    optimised.overOptimum, optimised.milliseconds);
        std::fflush(stdout);
    }
    return 0;
}

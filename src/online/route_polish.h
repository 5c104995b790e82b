// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Road distances are not symmetric, and the tour search sums each pair's two directions: this
// finishes its route on the real, directed legs with moves that keep every leg's direction.
#include <chrono>

#include "online/route_order.h"

namespace wayloom {

bool IsSymmetric(const RouteMatrix& matrix);

// Takes the shorter way round a loop, then reverses stretches and moves segments of up to three rows (in their own direction) wherever that
// shortens the route on the directed legs, until none does or the deadline passes. The ends of the
// shape stay.
void PolishDirected(const RouteMatrix& matrix, RouteShape shape, RouteOrder& order,
                    std::chrono::steady_clock::time_point deadline);

}  // namespace wayloom

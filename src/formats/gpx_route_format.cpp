// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/gpx_route_format.h"

#include "formats/gpx_points.h"

namespace wayloom {

FileResult WriteGpxRoute(WriteContext& context) {
    // The rte tags end in CR LF, and true turns on the Garmin trip marks.
    return WriteGpxPoints(context, "rtept", "<rte>\r\n", "</rte>\r\n", true);
}

}  // namespace wayloom

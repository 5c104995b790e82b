#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot-trip-sheet.png: the trip sheet ("Hoja de ruta...") beside the main window
# with an itinerary through Castile made here, in a private temporary folder removed afterwards; and
# docs/screenshot-trip-sheet-pdf.png: the first page of the PDF the sheet's export writes, drawn by
# pdftoppm (Debian's poppler-utils).
# The routing host is a small local server that answers OSRM "route" requests with road figures
# (the straight line lengthened by a quarter, at 80 km/h) except for the leg into Cuenca, which it
# has no road for: that leg shows as an estimate. Nothing leaves the machine.
#
#   scripts/screenshots-trip-sheet.sh [PATH-TO-wayloom]   (default: build-release/src/ui/wayloom)
source "$(dirname "${BASH_SOURCE[0]}")/screenshot_common.sh"

cat > "$work/router.py" <<'PY'
import http.server, json, math, sys
def metres(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a[1], a[0], b[1], b[0]))
    c = math.sin(la1) * math.sin(la2) + math.cos(la1) * math.cos(la2) * math.cos(lo2 - lo1)
    return 6378137 * math.acos(max(-1, min(1, c)))
class Router(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        points = [tuple(map(float, p.split(","))) for p in self.path.split("/driving/")[1].split("?")[0].split(";")]
        legs = []
        for a, b in zip(points, points[1:]):
            d = metres(a, b) * 1.25
            legs.append(None if abs(b[0] + 2.13) < 0.01 else {"distance": d, "duration": d / (80 / 3.6)})
        body = json.dumps({"code": "Ok", "routes": [{"legs": legs}]}).encode()
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Router)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
python3 "$work/router.py" > "$work/port" &
router=$!
trap 'kill "$router"; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port="$(cat "$work/port")"

printf '%s\r\n' "-370380|4041680|Madrid, Puerta del Sol|2" "-367440|4042230|Retiro|0" "-402000|3986000|Toledo|2" \
    "-360680|3999920|Aranjuez|0" "-213000|4007000|Cuenca|2" "-316360|4063260|Guadalajara|2" \
    "-336360|4048160|Alcalá de Henares|2" > "$work/tmp/castilla"
printf '\xEF\xBB\xBF' | cat - "$work/tmp/castilla" > "$work/Castilla.itn"

nowhere="http://127.0.0.1:39999/"
cat > "$work/wayloom.ini" <<INI
[Services]
Map Tiles=${nowhere}{z}/{x}/{y}.png
Nominatim=${nowhere}
OSRM=http://127.0.0.1:${port}/
INI

cat > "$work/script.txt" <<'SCRIPT'
open Castilla.itn
screenshot tmp/window.png 1600 660
command 1066
sheet "2026-06-15 22:30"
select 2
screenshot sheet.png 1600 660
sheet export hoja.pdf
SCRIPT

cd "$work"
run_batch
[ -s sheet.png ] || { echo "no sheet.png made" >&2; exit 1; }
cp sheet.png "$root/docs/screenshot-trip-sheet.png"
echo "wrote docs/screenshot-trip-sheet.png"
[ -s hoja.pdf ] || { echo "no hoja.pdf made" >&2; exit 1; }
pdftoppm -png -r 80 -singlefile -f 1 hoja.pdf sheet-pdf
cp sheet-pdf.png "$root/docs/screenshot-trip-sheet-pdf.png"
echo "wrote docs/screenshot-trip-sheet-pdf.png"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot-import-track.png (the "Importar ruta o track" dialog over the window) and
# docs/screenshot-import-track-map.png (the map pane with the entries taken from the track) with the
# program's batch mode. The GPX file is made here: a winding mountain road, a few thousand track
# points, generated into a private temporary folder that is removed afterwards. The map services
# point at a port where nothing answers, so nothing leaves the machine and the map pane shows its
# built-in world map.
#
#   scripts/screenshots-import-track.sh [PATH-TO-wayloom]   (default: build-release/src/ui/wayloom)
source "$(dirname "${BASH_SOURCE[0]}")/screenshot_common.sh"

# A road up a mountain pass: bends wandering about the way to the pass, a run of hairpins below it,
# bends again down the far side (a point every 10 m); and a valley road back. awk's own random
# numbers, seeded, so that every run draws the same roads.
awk -v out="$work/puerto.gpx" '
function tanh(x) { return (exp(2 * x) - 1) / (exp(2 * x) + 1) }
function bearing(lat, lon, tlat, tlon) { return atan2((tlon - lon) * cos(lat * pi / 180), tlat - lat) }
# n points from lat, lon through the pass (plat, plon) to (elat, elon); hairpins from point `hair` on
# (none when 0) until 2 km short of the pass.
function track(name, lat, lon, plat, plon, elat, elon, n, hair,    i, m, d, v, bend, h, tlat, tlon, swing, ele, j) {
    printf "<trk><name>%s</name><trkseg>\n", name > out
    tlat = plat; tlon = plon; m = bearing(lat, lon, tlat, tlon); v = 0; bend = 0; ele = 850; j = 0
    for (i = 0; i < n; ++i) {
        if (tlat == plat && (lat - plat) ^ 2 + ((lon - plon) * cos(lat * pi / 180)) ^ 2 < (300 / metres) ^ 2) {
            tlat = elat; tlon = elon
        }
        d = bearing(lat, lon, tlat, tlon) - m
        while (d > pi) d -= 2 * pi
        while (d < -pi) d += 2 * pi
        m += 0.006 * d
        v = 0.97 * v + (rand() - 0.5) * 0.01
        bend = 0.996 * bend + v
        swing = 0
        if (hair && i >= hair && tlat == plat && (lat - plat) ^ 2 > (2000 / metres) ^ 2 || j % 160 != 0 && j > 0) {
            swing = 1.4 * tanh(6 * sin(2 * pi * j / 160)); ++j   # whole turns only: j ends on a multiple of 160
        }
        h = m + bend + swing
        lat += 10 * cos(h) / metres
        lon += 10 * sin(h) / (metres * cos(lat * pi / 180))
        ele += tlat == plat ? (swing != 0 ? 0.9 : 0.35) : -0.45
        printf "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele></trkpt>\n", lat, lon, ele > out
    }
    printf "</trkseg></trk>\n" > out
}
BEGIN {
    pi = atan2(0, -1); metres = 111320; srand(11)
    printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"screenshots-import-track.sh\">\n" > out
    # The plan drawn before the drive: a route of a few points.
    printf "<rte><name>Plan del puerto</name>\n" > out
    split("42.5480 0.5120 Salida|42.5790 0.5480 Puente|42.6110 0.5630 Curvas|42.6420 0.5840 Collado|42.6690 0.6290 Bajada|42.6930 0.6650 Llegada", stops, "|")
    for (s = 1; s <= 6; ++s) { split(stops[s], f, " "); printf "<rtept lat=\"%s\" lon=\"%s\"><name>%s</name></rtept>\n", f[1], f[2], f[3] > out }
    printf "</rte>\n" > out
    track("Puerto - ida", 42.5480, 0.5120, 42.6420, 0.5840, 42.6930, 0.6650, 3200, 900)
    track("Vuelta por el valle", 42.6930, 0.6650, 42.6150, 0.6150, 42.5480, 0.5120, 3000, 0)
    printf "</gpx>\n" > out
}'

nowhere="http://127.0.0.1:39999/"
cat > "$work/wayloom.ini" <<INI
[Services]
Map Tiles=${nowhere}{z}/{x}/{y}.png
Topo Tiles=${nowhere}{z}/{x}/{y}.png
Cycle Tiles=${nowhere}{z}/{x}/{y}.png
Nominatim=${nowhere}
OSRM=${nowhere}
Wikipedia=${nowhere}
INI

# Paths relative to the work folder, where the run starts.
cat > "$work/script.txt" <<SCRIPT
# The window shown at its size, then the dialog over it with the first track chosen.
screenshot tmp/window.png 1200 700
fill 6011 5450=1 5451=24 screenshot=dialog.png press=1
command 1063 puerto.gpx
select none
map show
map-wait
wait 6
map-wait
screenshot map.png 1200 700
SCRIPT

cd "$work"
run_batch
cp dialog.png "$root/docs/screenshot-import-track.png"
cp map.png "$root/docs/screenshot-import-track-map.png"
echo "wrote docs/screenshot-import-track.png and docs/screenshot-import-track-map.png"

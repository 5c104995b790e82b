#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot-device-options.png (the options dialog with its "Dispositivo" group),
# docs/screenshot-split.png ("Dividir en itinerarios" choosing the folder of the legs) and
# docs/screenshot-export-question.png (what a save into Windows-1252 text would change) with the
# program's batch mode, over the window with an itinerary across Central Europe made here, in a
# private temporary folder removed afterwards. The map services point at a port where nothing
# answers, so nothing leaves the machine.
#
#   scripts/screenshots-device.sh [PATH-TO-wayloom]   (default: build-release/src/ui/wayloom)
source "$(dirname "${BASH_SOURCE[0]}")/screenshot_common.sh"
mkdir -p "$work/Viajes/Europa central/etapas"

# Sixty stops from Berlin to Budapest: more than an older device takes, and names that
# Windows-1252 cannot write.
awk -v out="$work/Europa central.itn" 'BEGIN {
    n = split("Berlin|Potsdam|Cottbus|Görlitz|Zgorzelec|Bolesławiec|Legnica|Wrocław|Oława|Brzeg|Opole|" \
              "Strzelce Opolskie|Gliwice|Zabrze|Bytom|Katowice|Tychy|Bielsko-Biała|Żywiec|Zwardoń|Čadca|" \
              "Žilina|Martin|Ružomberok|Liptovský Mikuláš|Poprad|Levoča|Prešov|Košice|Rožňava|Plešivec|" \
              "Tornaľa|Lučenec|Zvolen|Banská Bystrica|Kremnica|Žiar nad Hronom|Nitra|Trnava|Bratislava|" \
              "Mosonmagyaróvár|Győr|Tata|Tatabánya|Esztergom|Visegrád|Szentendre|Vác|Gödöllő|Budapest|" \
              "Érd|Százhalombatta|Ráckeve|Kecskemét|Cegléd|Szolnok|Jászberény|Hatvan|Gyöngyös|Eger", names, "|")
    for (i = 1; i <= n; ++i) {
        lon = 1340000 + i * 9000 + (i % 7) * 3100
        lat = 5250000 - i * 9500 + (i % 5) * 4200
        printf "%d|%d|%s|%d\r\n", lon, lat, names[i], (i % 6 == 0 || i == n) ? 2 : 0 > out
    }
}'
# The names above are UTF-8: the file says so with its byte-order mark.
printf '\xEF\xBB\xBF' | cat - "$work/Europa central.itn" > "$work/tmp/itn" && mv "$work/tmp/itn" "$work/Europa central.itn"

nowhere="http://127.0.0.1:39999/"
cat > "$work/wayloom.ini" <<INI
[Services]
Map Tiles=${nowhere}{z}/{x}/{y}.png
Nominatim=${nowhere}
OSRM=${nowhere}
INI

cat > "$work/script.txt" <<'SCRIPT'
open "Europa central.itn"
screenshot tmp/window.png 1100 640
fill 6012 5476=100 screenshot=options.png press=2
command 1057
fill 6022 "folder=Viajes/Europa central/etapas" press=2
command 1064
fill 6022 "folder=Viajes/Europa central/etapas" screenshot=split.png press=2
command 1064
answer 7 screenshot=question.png
save-as "tmp/Europa central.csv"
SCRIPT

cd "$work"
# The script's last line fails (the question is answered No): that is the picture's purpose.
run_batch || true
for picture in options split question; do [ -s "$picture.png" ] || { echo "no $picture.png made" >&2; exit 1; }; done
cp options.png "$root/docs/screenshot-device-options.png"
cp split.png "$root/docs/screenshot-split.png"
cp question.png "$root/docs/screenshot-export-question.png"
echo "wrote docs/screenshot-device-options.png, docs/screenshot-split.png and docs/screenshot-export-question.png"

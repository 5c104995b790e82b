#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A TomTom memory mounted for real: a scratch folder bind-mounted under /media is found in the
# system's own mount table, and "Guardar en el dispositivo" writes the itinerary into its itn folder.
# Needs root and a kernel that lets it mount (skipped otherwise, exit 77).
set -eu
wayloom=$1
[ "$(id -u)" = 0 ] || exit 77
scratch=$(mktemp -d)
point=/media/wayloom-device-test-$$
mkdir -p "$scratch/memory/itn" "$point"
if ! mount --bind "$scratch/memory" "$point" 2>/dev/null; then
    rmdir "$point"
    rm -rf "$scratch"
    exit 77
fi
trap 'umount "$point"; rmdir "$point"; rm -rf "$scratch"' EXIT
printf '%s\r\n' '-370380|4041680|Madrid|2' '217340|4138510|Barcelona|2' > "$scratch/viaje.itn"
printf '%s\n' "open $scratch/viaje.itn" "command 1065" > "$scratch/script"
QT_QPA_PLATFORM=offscreen "$wayloom" --batch "$scratch/script" > "$scratch/out" 2>&1 || {
    cat "$scratch/out"
    exit 1
}
if ! cmp -s "$scratch/viaje.itn" "$scratch/memory/itn/viaje.itn"; then
    echo "the itinerary did not reach the mounted device's itn folder:"
    cat "$scratch/out"
    ls -la "$scratch/memory/itn"
    exit 1
fi
# Unmounted, the device is gone and the command with it.
umount "$point"
trap 'rmdir "$point"; rm -rf "$scratch"' EXIT
rm "$scratch/memory/itn/viaje.itn"
if QT_QPA_PLATFORM=offscreen "$wayloom" --batch "$scratch/script" > "$scratch/out" 2>&1; then
    echo "command 1065 ran without a device:"
    cat "$scratch/out"
    exit 1
fi
[ ! -e "$scratch/memory/itn/viaje.itn" ] || { echo "written without a device"; exit 1; }
echo "ok"

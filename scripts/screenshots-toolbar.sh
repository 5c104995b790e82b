#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot-toolbar-light.png and docs/screenshot-toolbar-dark.png: the menu bar and the
# toolbar over the example route, in the style's light theme and in a dark one, with the program's
# batch mode.
#
#   scripts/screenshots-toolbar.sh [PATH-TO-wayloom]   (default: build-release/src/ui/wayloom)
source "$(dirname "${BASH_SOURCE[0]}")/screenshot_common.sh"

cp "$root/examples/ruta-ejemplo.itn" "$work/ruta.itn"
cat > "$work/script.txt" <<'SCRIPT'
open ruta.itn
screenshot light.png 1100 110
palette dark
screenshot dark.png 1100 110
SCRIPT

cd "$work"
run_batch
for picture in light dark; do [ -s "$picture.png" ] || { echo "no $picture.png made" >&2; exit 1; }; done
cp light.png "$root/docs/screenshot-toolbar-light.png"
cp dark.png "$root/docs/screenshot-toolbar-dark.png"
echo "wrote docs/screenshot-toolbar-light.png and docs/screenshot-toolbar-dark.png"

#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# readme_install.sh SOURCE: the README's Install steps, as a new user runs them, in a fresh clone of
# SOURCE: the commands of its first block up to the package tree's configuration, then the build of
# the map page's folders, the first thing the build does and where a clone without the map page's
# libraries stops. The rest of the Release build and cpack are what the suite builds and packs
# already (install_package_control); repeating them from a clone would double the suite's time.
# Exit 77 (skipped) without git or outside a git checkout.
set -eu
command -v git >/dev/null 2>&1 || { echo "git missing: skipped"; exit 77; }
git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout: skipped"; exit 77; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
git clone -q --no-hardlinks "$1" "$scratch/wayloom"
cd "$scratch/wayloom"
awk '/^## Install/ { section = 1 } section && /^```sh/ { block = 1; next } block && /^```/ { exit } block' README.md > steps
grep -q '^cmake -S' steps || { echo "the README's Install block has no configure step"; cat steps; exit 1; }
awk '{ print } /^cmake -S/ { exit }' steps > run
echo 'cmake --build build-package --target wayloom_map_folder wayloom_map_page_resources' >> run
cat run
if ! bash -e ./run > log 2>&1; then
    tail -20 log
    exit 1
fi
[ -f build-package/src/map/map_folder.stamp ] || { echo "the map page's folder was not filled"; tail -20 log; exit 1; }
echo "ok"

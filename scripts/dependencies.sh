#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs, asking apt only for the missing ones.
# Sourced by start.sh and test.sh; run as a program by the README's Install steps.
WAYLOOM_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  qt6-webengine-dev          # the map pane's browser
  libgtest-dev libgmock-dev
  libicu-dev                 # name collation
  qt6-translations-l10n      # Qt's own dialogs in Spanish
  librsvg2-bin               # the icon's PNG sizes, drawn from its SVG
  libmspack-dev              # QuickGPSfix unpacks the ephemeris cabinet in process
  libcurl4-openssl-dev       # wayloom-convert's web (the trip sheet's road legs)
)
# bench/convert_bench also runs GDAL's ogr2ogr when Debian's gdal-bin is installed; the tests do not.
WAYLOOM_TEST_PACKAGES=(
  clang libclang-rt-14-dev   # libFuzzer targets
  lld                        # the linker of the test build (scripts/test.sh)
  gpsbabel                   # an independent reader and writer for file interop tests
  python3                    # compares the readers with GPSBabel on real files (tests/formats/read_real_files.py)
  xvfb xauth                 # screenshots of the window
  poppler-utils              # pdftoppm: the trip sheet's PDF as a picture (scripts/screenshots-trip-sheet.sh)
  desktop-file-utils appstream libxml2-utils  # the install test's validators
  chromium                   # the map page's script tests
  gcab                       # cabinets for the ephemeris unpacking tests
  dpkg-dev                   # the Debian package's library dependencies (the README's Install steps)
)

install_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# The map page's libraries and test tools, pinned in package-lock.json, into node_modules of the
# source folder $1, unless they are there already from that lock file (npm ci would install them
# all again, and needs the registry). Debian's npm (with Node.js 18, which the pinned versions
# accept) is installed only when there is no npm at all: it conflicts with NodeSource's nodejs.
install_npm_packages() {
  [ "$1/node_modules/.package-lock.json" -nt "$1/package-lock.json" ] && return 0
  command -v npm >/dev/null || install_packages npm
  (cd "$1" && npm ci --no-audit --no-fund)
}

# Run as a program rather than sourced: what a build of the program needs (the Debian packages,
# dpkg-dev for the Debian package, the map page's libraries), as the README's Install steps ask.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  install_packages "${WAYLOOM_PACKAGES[@]}" dpkg-dev
  install_npm_packages "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fi
